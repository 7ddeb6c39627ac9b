# cmake -DSOURCE_DIR=<checkout> -DVERSION=<project version> -DOUTPUT=<file.cpp> -P BuildVersion.cmake
# Writes the build's version into OUTPUT: the project's version and, in a git checkout, the commit,
# with ".dirty" when tracked files differ from it ("0.1.0+c74172e831d6.dirty"). Run at every
# build, so a commit made since configuring is a new version; the file is rewritten only when the
# text changes, so an unchanged version rebuilds nothing.
set(version "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND commit)
    set(version "${version}+${commit}")
    execute_process(COMMAND "${GIT_EXECUTABLE}" --no-optional-locks -C "${SOURCE_DIR}" status --porcelain
                            --untracked-files=no
                    OUTPUT_VARIABLE changes RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND changes)
      set(version "${version}.dirty")
    endif()
  endif()
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "#include \"app/BuildVersion.h\"\n\nconst char* app::BuildVersion() {\n    return \"${version}\";\n}\n")

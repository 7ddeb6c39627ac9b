# The browser build's libraries: what scripts/web-deps built with Emscripten into
# TOLLRACE_WEB_PREFIX, under the target names the native build finds on the system, and the
# clang 14 shims of web/shims before the compiler's own C++ headers.
set(TOLLRACE_WEB_PREFIX "" CACHE PATH "The prefix scripts/web-deps installed the browser build's libraries into")
if(NOT EXISTS ${TOLLRACE_WEB_PREFIX}/.complete-2)
  message(FATAL_ERROR "No libraries for the browser build in '${TOLLRACE_WEB_PREFIX}': run scripts/web-deps (scripts/web-build does)")
endif()
set(web_include ${TOLLRACE_WEB_PREFIX}/include)
set(web_lib ${TOLLRACE_WEB_PREFIX}/lib)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/shims)
# C++ exceptions are on, as natively (Emscripten leaves them out unless told).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

function(tollrace_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${target} INTERFACE ${ARG_LIBS})
endfunction()

tollrace_web_library(glm::glm INCLUDES ${web_include})
tollrace_web_library(Threads::Threads)
tollrace_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
tollrace_web_library(Freetype::Freetype INCLUDES ${web_include}/freetype2 LIBS ${web_lib}/libfreetype.a)
tollrace_web_library(tollrace_bullet INCLUDES ${web_include}/bullet LIBS ${web_lib}/libbullet.a)
tollrace_web_library(tollrace_sdl INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
tollrace_web_library(tollrace_gles)
tollrace_web_library(tollrace_stb INCLUDES ${web_include}/stb)
tollrace_web_library(tollrace_imgui INCLUDES ${web_include}/imgui ${web_include}/imgui/backends
                     LIBS ${web_lib}/libimgui.a)

# The game for the page (`<target>`: its .js, .wasm and the .data of content/, which the browser
# caches) and for node (`<target>_node`: headless, on node's own file system, for the tests that
# compare its reports with the native build's).
function(tollrace_web_executables target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(libs ${target} LINK_LIBRARIES)
  add_executable(${target}_node ${sources})
  target_link_libraries(${target}_node PRIVATE ${libs})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set_target_properties(${target}_node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
  set(common -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8])
  target_link_options(${target}_node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  # SDL's audio calls two of Emscripten's library functions without asking for them.
  target_link_options(${target} PRIVATE ${common} -sENVIRONMENT=web
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/link/library-functions.json
    --preload-file ${PROJECT_SOURCE_DIR}/content@/content
    --exclude-file ${PROJECT_SOURCE_DIR}/content/fonts/cjk)
endfunction()

# Coroutines compile to tail calls, which WebAssembly has as a feature of its own. It is turned on
# only for the files that hold coroutines: on every file it miscompiles other code (a whole-vector
# tween ended with a heap address in z).
function(tollrace_web_tail_calls)
  foreach(source ${ARGN})
    file(READ ${source} text)
    if(text MATCHES "co_await|co_return|co_yield")
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS -mtail-call)
    endif()
  endforeach()
endfunction()

# Writes the service worker into the build folder: the list of the build's files it caches and
# their digest as its version. Run after every build of the page (cmake -DBUILD=<folder> -DSOURCE=<sw.js> -P).
set(files index.html page.js manifest.webmanifest icon-192.png icon-512.png tollrace.js tollrace.wasm tollrace.data)
set(digests "")
set(quoted "'./'")
foreach(name ${files})
  file(SHA256 ${BUILD}/${name} digest)
  string(APPEND digests ${digest})
  string(APPEND quoted ", '${name}'")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 TOLLRACE_BUILD_DIGEST)
set(TOLLRACE_BUILD_FILES ${quoted})
configure_file(${SOURCE} ${BUILD}/sw.js @ONLY)

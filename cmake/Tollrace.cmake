# tollrace_library(<target> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds every .cpp of the calling folder into one static library; headers are included as
# "engine/<facility>/Header.h" or "game/<subsystem>/Header.h" from the project root.
function(tollrace_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(EMSCRIPTEN)
      tollrace_web_tail_calls(${sources})
    endif()
  else()
    # A facility of headers only (or one just begun) still configures.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY TOLLRACE_LIBRARIES ${target})
  set_target_properties(${target} PROPERTIES TOLLRACE_FOLDER ${folder})
  tollrace_header_checks(${target})
endfunction()

# Each header of a library's folder gets a translation unit of its own that includes it twice,
# compiled with the library's settings by the normal build: a header that needs an include it
# does not make, or lacks its include guard, fails the build at that header.
function(tollrace_header_checks target)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # The native builds check the headers; the browser build compiles only what it links.
  if(NOT headers OR EMSCRIPTEN)
    return()
  endif()
  set(units)
  foreach(header ${headers})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${header})
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/header_checks/${rel}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${rel}\"\n#include \"${rel}\"\n")
    list(APPEND units ${unit})
  endforeach()
  add_library(${target}_headers OBJECT ${units})
  # With what the library links privately too, including links its folder adds after this call.
  target_link_libraries(${target}_headers PRIVATE ${target} $<TARGET_PROPERTY:${target},LINK_LIBRARIES>)
  set_property(GLOBAL APPEND PROPERTY TOLLRACE_HEADER_CHECKS ${target}_headers)
endfunction()

# tollrace_test(<name> DEPS <targets>... [LABELS <labels>...])
# One GoogleTest executable from the .cpp files of the calling folder, its cases registered with CTest
# (with the labels, for the presets that leave some out).
function(tollrace_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder just begun
  endif()
  add_executable(test_${name} ${sources})
  # tests_main points the tests at content/ and the offscreen video driver.
  target_link_libraries(test_${name} PRIVATE tests_main tests_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(ARG_LABELS)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

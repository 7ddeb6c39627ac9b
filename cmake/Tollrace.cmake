# tollrace_library(<target> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds every .cpp of the calling folder into one static library; headers are included as
# "engine/<facility>/Header.h" or "game/<subsystem>/Header.h" from the project root.
function(tollrace_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A facility of headers only (or one just begun) still configures.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# tollrace_test(<name> DEPS <targets>...)
# One GoogleTest executable from the .cpp files of the calling folder, its cases registered with CTest.
function(tollrace_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder just begun
  endif()
  add_executable(test_${name} ${sources})
  # tests_main points the tests at content/ and the offscreen video driver.
  target_link_libraries(test_${name} PRIVATE tests_main tests_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST)
endfunction()

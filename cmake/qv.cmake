# Each <name>_test.cpp beside the code becomes its own test program, so a
# broken test file stops only its own target.
function(qv_add_tests prefix)
  if(NOT QV_TESTS)
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(source IN LISTS test_sources)
    get_filename_component(name "${source}" NAME_WE)
    set(target "${prefix}_${name}")
    add_executable(${target} "${source}")
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# The library sources of a folder: every .cpp that is not a test, a fuzz
# target or a benchmark.
function(qv_library_sources out)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "(_test|_fuzz|_bench)\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

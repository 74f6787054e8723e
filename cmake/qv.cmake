# Each <name>_test.cpp beside the code becomes its own test program, so a
# broken test file stops only its own target.
function(qv_add_tests prefix)
  qv_add_tests_in("${CMAKE_CURRENT_SOURCE_DIR}" ${prefix} ${ARGN})
endfunction()

# The same for the tests of a folder below the current one (a library built
# from several folders), with the target names qv_add_tests would give.
function(qv_add_tests_in folder prefix)
  if(NOT QV_TESTS)
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS "${folder}/*_test.cpp")
  foreach(source IN LISTS test_sources)
    get_filename_component(name "${source}" NAME_WE)
    set(target "${prefix}_${name}")
    add_executable(${target} "${source}")
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# The library sources of a folder: every .cpp that is not a test, a fuzz
# target or a benchmark; of the folders named after out, under the current
# one, when there are any.
function(qv_library_sources out)
  set(folders ${ARGN})
  if(NOT folders)
    set(folders ".")
  endif()
  set(sources)
  foreach(folder IN LISTS folders)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "(_test|_fuzz|_bench)\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Each <name>_fuzz.cpp beside the code is a libFuzzer target fuzz_<prefix>_<name>,
# built only in the fuzzing configuration (clang, QV_FUZZ=ON) into one folder,
# from which scripts/fuzz.sh runs them all with the seeds in
# fuzz-seeds/<target>/.
function(qv_add_fuzzers prefix)
  qv_add_fuzzers_in("${CMAKE_CURRENT_SOURCE_DIR}" ${prefix} ${ARGN})
endfunction()

# The same for the fuzz targets of a folder below the current one, with the
# target names qv_add_fuzzers would give, which name their seed folders.
function(qv_add_fuzzers_in folder prefix)
  if(NOT QV_FUZZ)
    return()
  endif()
  file(GLOB fuzz_sources CONFIGURE_DEPENDS "${folder}/*_fuzz.cpp")
  foreach(source IN LISTS fuzz_sources)
    get_filename_component(name "${source}" NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" name "${name}")
    set(target "fuzz_${prefix}_${name}")
    add_executable(${target} "${source}")
    target_link_libraries(${target} PRIVATE ${ARGN})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/fuzzers")
  endforeach()
endfunction()

# The folder a built game runs from: the programs and every asset they look
# up beside them, as an install lays them out.
set(QV_GAME_DIR "${PROJECT_BINARY_DIR}/game")

# Where `cmake --install` puts a game: the programs, the assets and the
# marker that sends settings, keys, replays, scores and screenshots to the
# per-user folder, all in one folder under the prefix.
set(QV_INSTALL_DIR "games/qv" CACHE STRING "Folder under the install prefix that holds the installed game")

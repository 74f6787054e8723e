# The libraries of a folder's tests or fuzz targets, as qv_add_tests and
# qv_add_fuzzers take them: those named before the first `keyword` go to
# every target; `<keyword> <name> <libraries...>` adds those that only
# <name>'s file (with its test helpers) includes, so each target links
# what it includes. Sets `common` and `only_<name>` in the caller.
macro(qv_parse_links keyword suffix)
  set(common "")
  set(qv_current "")
  set(qv_expect_name FALSE)
  foreach(arg IN ITEMS ${ARGN})
    if(arg STREQUAL "${keyword}")
      set(qv_expect_name TRUE)
    elseif(qv_expect_name)
      set(qv_current "${arg}")
      set(only_${arg} "")
      set(qv_expect_name FALSE)
      # A library built from several folders names every folder's files.
      if(NOT qv_links_folders)
        set(qv_links_folders "${CMAKE_CURRENT_SOURCE_DIR}")
      endif()
      set(qv_found FALSE)
      foreach(qv_folder IN LISTS qv_links_folders)
        if(EXISTS "${qv_folder}/${arg}${suffix}")
          set(qv_found TRUE)
        endif()
      endforeach()
      if(NOT qv_found)
        message(FATAL_ERROR "no ${arg}${suffix} in ${qv_links_folders}")
      endif()
    elseif(qv_current)
      list(APPEND only_${qv_current} "${arg}")
    else()
      list(APPEND common "${arg}")
    endif()
  endforeach()
endmacro()

# Each <name>_test.cpp beside the code becomes its own test program, so a
# broken test file stops only its own target: qv_add_tests(prefix
# libraries... [TEST <name> libraries...]...), as qv_parse_links reads them.
function(qv_add_tests prefix)
  qv_add_tests_in("${CMAKE_CURRENT_SOURCE_DIR}" ${prefix} ${ARGN})
endfunction()

# The same for the tests of a folder below the current one (a library built
# from several folders), with the target names qv_add_tests would give.
function(qv_add_tests_in folder prefix)
  if(NOT QV_TESTS)
    return()
  endif()
  qv_parse_links(TEST _test.cpp ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS "${folder}/*_test.cpp")
  foreach(source IN LISTS test_sources)
    get_filename_component(name "${source}" NAME_WE)
    string(REGEX REPLACE "_test$" "" short "${name}")
    set(target "${prefix}_${name}")
    add_executable(${target} "${source}")
    target_link_libraries(${target} PRIVATE ${common} ${only_${short}} GTest::gtest GTest::gtest_main GTest::gmock)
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
# fuzz-seeds/<target>/: qv_add_fuzzers(prefix libraries... [FUZZ <name>
# libraries...]...), as qv_parse_links reads them.
function(qv_add_fuzzers prefix)
  qv_add_fuzzers_in("${CMAKE_CURRENT_SOURCE_DIR}" ${prefix} ${ARGN})
endfunction()

# The same for the fuzz targets of a folder below the current one, with the
# target names qv_add_fuzzers would give, which name their seed folders.
function(qv_add_fuzzers_in folder prefix)
  if(NOT QV_FUZZ)
    return()
  endif()
  qv_parse_links(FUZZ _fuzz.cpp ${ARGN})
  file(GLOB fuzz_sources CONFIGURE_DEPENDS "${folder}/*_fuzz.cpp")
  foreach(source IN LISTS fuzz_sources)
    get_filename_component(name "${source}" NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" name "${name}")
    set(target "fuzz_${prefix}_${name}")
    add_executable(${target} "${source}")
    target_link_libraries(${target} PRIVATE ${common} ${only_${name}})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/fuzzers")
  endforeach()
endfunction()

# A program built beside the assets in the game folder, where it runs from,
# and installed with them: qv_add_program(name SOURCES ... LIBRARIES ...).
function(qv_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QV_GAME_DIR}")
  add_dependencies(${name} qv_assets)
  install(TARGETS ${name} RUNTIME DESTINATION "${QV_INSTALL_DIR}")
endfunction()

# The folder a built game runs from: the programs and every asset they look
# up beside them, as an install lays them out.
set(QV_GAME_DIR "${PROJECT_BINARY_DIR}/game")

# Where `cmake --install` puts a game: the programs, the assets and the
# marker that sends settings, keys, replays, scores and screenshots to the
# per-user folder, all in one folder under the prefix.
set(QV_INSTALL_DIR "games/qv" CACHE STRING "Folder under the install prefix that holds the installed game")

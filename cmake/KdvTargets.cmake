# Target helpers: one static library per source folder, one test program per test folder,
# one benchmark program per bench file, one fuzz program per fuzz file.

add_library(kdv_options INTERFACE)
target_compile_options(kdv_options INTERFACE -Wall -Wextra -Wshadow)
target_compile_definitions(kdv_options INTERFACE KDV_SETTINGS_FILE="${KDV_SETTINGS_FILE}")
# The house rules a compiler checks: warnings as errors where the tests build (KDV_WERROR).
option(KDV_WERROR "Treat warnings as errors" OFF)
if(KDV_WERROR)
  target_compile_options(kdv_options INTERFACE -Werror)
endif()
# Invariants (KDV_CHECK) are checked in the sanitizer builds.
if(KDV_SANITIZE)
  target_compile_definitions(kdv_options INTERFACE KDV_CHECKS=1)
endif()

# lld links the many test and tool programs several times faster than the default linker.
find_program(KDV_LLD ld.lld)
if(KDV_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Thin archives: a library's archive names its objects instead of holding a second copy of them.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# Line tables only: reports and backtraces still name function, file and line, while the full
# type and variable information was nearly a quarter of each unit's compile time and would be carried
# again by each of the forty test programs. The sanitizer builds and the Makefile's folders keep
# line tables; a folder configured by hand keeps full information (KDV_FULL_DEBUG_INFO, on by
# default) for the debugger.
option(KDV_FULL_DEBUG_INFO "Full debug information (off: line tables only)" ON)
if(KDV_SANITIZE OR NOT KDV_FULL_DEBUG_INFO)
  add_compile_options(-g1)
endif()

if(KDV_SANITIZE STREQUAL "address")
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
  # Fixed-address programs: the checks' static data needs no load-time relocations, which were
  # a third of each test program.
  add_link_options(-no-pie)
elseif(KDV_SANITIZE STREQUAL "thread")
  set(_san -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()
if(KDV_FUZZ)
  # -fno-sanitize=function: clang 14 cannot emit coroutines under fuzzer coverage with it.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Debug sections compressed: each test program links the same libraries again, and the debug
# builds' folders would otherwise take tens of gigabytes. Debuggers and sanitizer reports read
# the compressed sections as they are.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

# The ASan build's libraries are shared: its forty test programs would otherwise each carry their
# own copy of the instrumented code and its checks' data.
if(KDV_SANITIZE STREQUAL "address")
  set(KDV_LIBRARY_KIND SHARED)
else()
  set(KDV_LIBRARY_KIND STATIC)
endif()

# kdv_library(name LINKS <public libs...>): every .cpp below the current folder.
function(kdv_library name)
  cmake_parse_arguments(A "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    # A folder whose classes are still to come links as an empty library.
    set(empty "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${empty}" "")
    set(srcs "${empty}")
  endif()
  add_library(${name} ${KDV_LIBRARY_KIND} ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC kdv_options ${A_LINKS})
  kdv_reuse_pch(${name} LIBRARY)
endfunction()

# The test programs' own code is not optimised: they call the optimised libraries, and optimising
# the expansions of their thousands of checks was over a quarter of the test programs' compile time.
set(KDV_TEST_COMPILE_OPTIONS -O0)

# kdv_add_tests(LIBS <libs...> [DEPENDS <targets...>] [INCLUDES <dirs...>] [DEFINITIONS <defs...>]):
# the *_test.cpp files of the current folder make one test program, t_<folder>; each test is still
# its own ctest entry, run in a process of its own. Files named *_mt_test.cpp exercise threads:
# the only ones the ThreadSanitizer build compiles.
function(kdv_add_tests)
  cmake_parse_arguments(A "" "" "LIBS;DEPENDS;INCLUDES;DEFINITIONS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  if(KDV_SANITIZE STREQUAL "thread")
    list(FILTER files INCLUDE REGEX "_mt_test\\.cpp$")
  endif()
  if(NOT files)
    return()
  endif()
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(target "t_${folder}")
  add_executable(${target} ${files})
  target_link_libraries(${target} PRIVATE ${A_LIBS} kdv_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${target} PRIVATE ${KDV_TEST_COMPILE_OPTIONS})
  kdv_reuse_pch(${target} TESTS)
  if(A_DEPENDS)
    add_dependencies(${target} ${A_DEPENDS})
  endif()
  if(A_INCLUDES)
    target_include_directories(${target} PRIVATE ${A_INCLUDES})
  endif()
  if(A_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${A_DEFINITIONS})
  endif()
  # One label only: a list does not survive the discovery script.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${folder}")
endfunction()

# kdv_add_bench(LIBS <libs...>): each bench_*.cpp of the current folder is one program.
function(kdv_add_bench)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench_*.cpp")
  foreach(file ${files})
    get_filename_component(stem "${file}" NAME_WE)
    add_executable(${stem} "${file}")
    target_link_libraries(${stem} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
    target_include_directories(${stem} PRIVATE "${PROJECT_SOURCE_DIR}/bench/support")
  endforeach()
endfunction()

# kdv_add_fuzz(NAME name SOURCE file LIBS <libs...>): a libFuzzer program in the fuzz build;
# in the test build the same entry point replays the kept seeds and crash inputs as a test.
function(kdv_add_fuzz)
  cmake_parse_arguments(A "" "NAME;SOURCE" "LIBS" ${ARGN})
  if(KDV_FUZZ)
    add_executable(fuzz_${A_NAME} "${A_SOURCE}")
    target_link_libraries(fuzz_${A_NAME} PRIVATE ${A_LIBS})
    target_link_options(fuzz_${A_NAME} PRIVATE -fsanitize=fuzzer)
  elseif(KDV_TESTS AND NOT KDV_SANITIZE STREQUAL "thread")
    add_executable(replay_${A_NAME} "${A_SOURCE}" "${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp")
    target_link_libraries(replay_${A_NAME} PRIVATE ${A_LIBS})
    add_test(NAME fuzz_replay_${A_NAME}
      COMMAND replay_${A_NAME} "${PROJECT_SOURCE_DIR}/fuzz/seeds/${A_NAME}" "${PROJECT_SOURCE_DIR}/fuzz/crashes/${A_NAME}")
    set_tests_properties(fuzz_replay_${A_NAME} PROPERTIES LABELS fuzz)
  endif()
endfunction()

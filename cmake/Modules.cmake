# One library per source folder, one test binary per test folder.
#
#   game_module(NAME name DIR src/dir DEPS ...)  every .cpp under DIR (recursive)
#   game_tests(NAME name DIR tests/dir DEPS ...) every .cpp under DIR, with gtest_main
#   game_benchmark(NAME name DIR benchmarks/dir DEPS ...)

function(game_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp)
  if(NOT sources)
    # A folder with headers only (or one just started) is an interface library.
    add_library(${M_NAME} INTERFACE)
    target_link_libraries(${M_NAME} INTERFACE project_options ${M_DEPS})
    return()
  endif()
  add_library(${M_NAME} STATIC ${sources})
  target_link_libraries(${M_NAME} PUBLIC project_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

function(game_tests)
  cmake_parse_arguments(T "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE project_options ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    GAME_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    GAME_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 900)
endfunction()

function(game_benchmark)
  cmake_parse_arguments(B "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${B_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${B_NAME} ${sources})
  target_link_libraries(${B_NAME} PRIVATE project_options ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Flags every target of the project shares.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE
  -Wall -Wextra
  # Money and door arithmetic is single precision, rounded at every operation.
  -ffp-contract=off)
target_compile_definitions(project_options INTERFACE
  GAME_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
  GAME_STREAMING_ASSETS_DIR="${CMAKE_SOURCE_DIR}/streaming_assets")
target_include_directories(project_options INTERFACE ${CMAKE_SOURCE_DIR}/src)

if(GAME_SANITIZE)
  target_compile_options(project_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    # The instrumentation makes GCC report uninitialised reads inside the standard
    # library's own headers (std::regex, std::function) that the plain build does not;
    # the plain build keeps the warning.
    -Wno-maybe-uninitialized)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
  target_compile_definitions(project_options INTERFACE GAME_SANITIZE_BUILD=1)
endif()

# The fuzz targets' libraries carry libFuzzer's coverage hooks and the sanitizers; the
# targets themselves link libFuzzer (fuzz/CMakeLists.txt).
if(GAME_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GAME_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Clang 14 cannot emit the function-type check in coroutines compiled with coverage
  # ("Cannot represent a difference across sections"): that one check is left out.
  target_compile_options(project_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

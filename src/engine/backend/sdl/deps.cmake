# The windowed backend: SDL2 window and audio, OpenGL through libepoxy, PNG/JPEG images.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
game_module(NAME engine_backend_sdl DIR src/engine/backend/sdl
  DEPS engine PkgConfig::SDL2 PkgConfig::EPOXY
  PRIVATE_DEPS PNG::PNG JPEG::JPEG)

/*
 * Hands the command line to app::RunGame and returns its exit status.
 */
#include "app/GameApp.h"
#include "app/KeepLoadedLibraries.h"

int main(int argc, char** argv) { return app::RunGame(argc, argv); }

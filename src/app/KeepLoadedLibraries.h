#pragma once

// In sanitizer builds the system libraries that SDL and the GL driver load at run time must
// stay loaded until exit, or LeakSanitizer cannot name them (their leaks would show as
// "unknown module" and could not be told apart from ours). Include this in exactly one
// source file of an executable.
#ifdef GAME_SANITIZE_BUILD
extern "C" int dlclose(void*) { return 0; }
#endif

// SPDX-License-Identifier: GPL-3.0-or-later
// Leaks inside system libraries that a sanitized build cannot fix, built into
// every sanitized program (the engine's CMake file makes the linker keep this
// object), so the player, the tests and the tools all run clean without a
// suppression file in their environment.
//
// fontconfig keeps its configuration and caches until FcFini, which a
// program that may look up fonts until it exits never calls; the fallback
// through it when the font alias file is missing leaves 288 bytes of its own.
// Our lookups free every pattern they make (see Fonts.cpp).
//
// libdbus keeps a read buffer of the session bus connection SDL opens for
// a window on X11 until dbus_shutdown, which SDL_Quit leaves alone on
// purpose (other users of the library in the process may still need it).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOBBOLO_ADDRESS_SANITIZER 1  // clang's way of saying it
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TOBBOLO_ADDRESS_SANITIZER)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
#endif

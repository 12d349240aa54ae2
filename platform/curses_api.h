// The wide-character curses API, for the terminal front-end's implementation files only.
// Include it after every other header: curses.h defines short macro names.
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1  // whatever the feature-test macros of the includer say
#endif
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS  // real functions, so clear() or erase() elsewhere stay untouched
#endif
#include <curses.h>

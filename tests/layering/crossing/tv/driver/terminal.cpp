#include <ncursesw/ncurses.h>
#include "tv/driver/terminal.h"

#include <ncurses.h>
#include "tv/core/view.h"

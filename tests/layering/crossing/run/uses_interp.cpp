#include "interp/interpreter.h"
#include "run/run_selection.h"

#include "interp/value.h"
#include "run/report_error.h"

#include "local.h"
#include "run/program_dir.h"
#include "ide/program_dir.h"

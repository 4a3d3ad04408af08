#include "features/c/C.h"

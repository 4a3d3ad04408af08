#include "features/b/B.h"
#include "features/c/C.h"

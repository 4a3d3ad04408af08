#include "features/b/B.h"
#include "features/a/A.h"

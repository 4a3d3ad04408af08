#include "features/a/A.h"
#include "features/b/B.h"

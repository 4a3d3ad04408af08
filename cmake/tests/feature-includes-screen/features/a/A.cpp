#include "features/a/A.h"
#include "screens/a/UIA.h"

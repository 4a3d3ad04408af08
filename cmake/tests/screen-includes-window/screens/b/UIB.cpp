#include "features/a/AWinParams.h"
#include "screens/a/UIA.h"

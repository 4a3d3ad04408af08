#include "features/a/Public.h"
#include "features/a/Private.h"

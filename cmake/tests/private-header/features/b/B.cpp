// Public headers pass, a private one does not.
#include "features/a/Public.h"
#include "features/a/Private.h"

#include "features/a/A.h"

#include "features/base/Base.h"
#include "features/top/Top.h"

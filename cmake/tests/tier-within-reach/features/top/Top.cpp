#include "features/top/Top.h"

#include "features/base/Base.h"

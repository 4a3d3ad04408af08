#include "features/play/Play.h"
#include "features/base/Base.h"

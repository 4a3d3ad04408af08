#include "features/a/AWinParams.h"

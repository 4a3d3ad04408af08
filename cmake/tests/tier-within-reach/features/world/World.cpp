#include "features/world/World.h"

#pragma once
// Includes below its layer only.
#include "engine/Clock.h"

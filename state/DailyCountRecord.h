#pragma once
// The per-day counter moved to core (the player record keeps one); kept for includers.
#include "core/DailyCountRecord.h"

#pragma once
// Utils: the shared helpers of the game, one header per family.

#include "core/Utils.Collections.h"
#include "core/Utils.Money.h"
#include "core/Utils.Routines.h"
#include "core/Utils.Text.h"
#include "core/Utils.Time.h"

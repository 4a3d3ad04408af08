/*
 * Defines the empty struct Low and passes High.h on through a relative path.
 */
#pragma once
#include "../high/High.h"
struct Low {};

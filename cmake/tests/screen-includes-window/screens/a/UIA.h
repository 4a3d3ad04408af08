/*
 * Defines the empty struct UIA and passes AWinParams.h on to its includers.
 */
#pragma once
#include "features/a/AWinParams.h"
struct UIA {};

/*
 * Defines the empty struct UIA and passes the feature's A.h on to its includers.
 */
#pragma once
#include "features/a/A.h"
struct UIA {};

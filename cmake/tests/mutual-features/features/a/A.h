/*
 * Defines the empty struct A and passes the other feature's B.h on to its includers.
 */
#pragma once
#include "features/b/B.h"
struct A {};

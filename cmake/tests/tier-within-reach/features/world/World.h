/*
 * Defines World, which holds a Base by value and so needs its full definition here.
 */
#pragma once
#include "features/base/Base.h"
struct World {
    Base base;
};

/*
 * Defines Play, which holds a World by value and so needs its full definition here.
 */
#pragma once
#include "../world/World.h"
struct Play {
    World world;
};

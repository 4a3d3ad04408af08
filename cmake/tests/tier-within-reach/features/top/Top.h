/*
 * Defines Top, which holds a Play by value and so needs its full definition here.
 */
#pragma once
#include "features/play/Play.h"
struct Top {
    Play play;
};

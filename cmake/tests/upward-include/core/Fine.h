/*
 * Defines the empty struct Fine, included both by its rooted path and by a relative one.
 */
#pragma once
struct Fine {};

/*
 * Defines the empty struct C, guarded against being included twice.
 */
#pragma once
struct C {};

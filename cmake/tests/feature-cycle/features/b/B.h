/*
 * Defines the empty struct B, guarded against being included twice.
 */
#pragma once
struct B {};

/*
 * Defines the empty struct B without including anything; the include of A.h sits in B.cpp.
 */
#pragma once
struct B {};

/*
 * Defines the empty struct A, guarded against being included twice.
 */
#pragma once
struct A {};

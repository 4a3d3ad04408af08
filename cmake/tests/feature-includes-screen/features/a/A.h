/*
 * Defines the empty struct A, which the screen's header UIA.h includes.
 */
#pragma once
struct A {};

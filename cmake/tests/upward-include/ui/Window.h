/*
 * Defines the empty struct Window, which sources under core include.
 */
#pragma once
struct Window {};

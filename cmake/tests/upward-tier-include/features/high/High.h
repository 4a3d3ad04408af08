/*
 * Defines the empty struct High, which the low feature includes from its header and its source.
 */
#pragma once
struct High {};

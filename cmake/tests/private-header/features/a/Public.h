/*
 * Defines the empty struct Public, which sources in both feature folders include.
 */
#pragma once
struct Public {};

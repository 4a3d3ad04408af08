/*
 * Defines the empty struct Private, which sources in both feature folders include.
 */
#pragma once
struct Private {};

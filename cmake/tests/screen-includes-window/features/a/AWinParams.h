/*
 * Defines the empty struct AWinParams, included by its feature and by two screens.
 */
#pragma once
struct AWinParams {};

/*
 * Defines the empty struct Base, which World holds as a member.
 */
#pragma once
struct Base {};

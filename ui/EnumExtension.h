#pragma once
// Counting any sequence, including single-pass ones, by walking it once.

#include <iterator>
#include <ranges>

namespace game::EnumExtension {

template <std::ranges::input_range R>
int EnumCounter(R&& sequence) {
    int count = 0;
    for (auto it = std::ranges::begin(sequence); it != std::ranges::end(sequence); ++it) ++count;
    return count;
}

}  // namespace game::EnumExtension

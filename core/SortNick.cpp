#include "core/SortNick.h"

#include "core/Utf16.h"

namespace game {

namespace {

// UTF-16 position of `what` in the name with its ASCII letters lower-cased, or -1.
long long PositionIn(std::string_view name, std::string_view what) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Utf16::IndexOf(lower, what);
}

}  // namespace

int SortNick::Sort(std::string_view nick1, std::string_view nick2) {
    _index1 = PositionIn(nick1, _nick);
    _index2 = PositionIn(nick2, _nick);
    if (_index1 < _index2) return -1;
    if (_index2 < _index1) return 1;
    return 0;
}

}  // namespace game

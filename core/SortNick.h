#pragma once
// Orders friend-search results: names in which the search text stands earlier come
// first. The caller lower-cases the search text and keeps only the names that hold it.

#include <string>
#include <string_view>

namespace game {

class SortNick {
public:
    explicit SortNick(std::string nick) : _nick(std::move(nick)) {}
    // -1, 0 or 1 by the position of the search text in each name, case ignored (-1 for
    // a name without it).
    int Sort(std::string_view nick1, std::string_view nick2);

private:
    std::string _nick;
    long long _index1 = -1;
    long long _index2 = -1;
};

}  // namespace game

#pragma once
// The census's one table: each window, button and scene component known to fall short of
// what a player meets, with the reason. The census fails for a shortfall not listed here
// and for an entry that no longer falls short.

#include <string>
#include <vector>

namespace game::test {

enum class CensusKind { Window, Button, Component };

struct CensusEntry {
    CensusKind kind;
    // A window by its id's name; a button as "<window id>:<path under the window>"; a
    // component by its class name.
    std::string name;
    std::string reason;
    // A window the census does not open: opening it out of its place would end the run
    // the census stands on (a logout, a scene of its own).
    bool skip = false;
};

class CensusTable {
public:
    static const std::vector<CensusEntry>& Entries();
    // Whether the census leaves the window of this id name unopened.
    static bool Skips(const std::string& window);
};

}  // namespace game::test

#pragma once
// The census's one table: each window, button and scene component known to fall short of
// what a player meets, with the reason. The census fails for a shortfall not listed here
// and for an entry that no longer falls short.

#include <functional>
#include <set>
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
    // A window the census does not open, a button it does not press: opening or pressing
    // it out of its place would end the run the census stands on (a logout, a scene of
    // its own). A skipped button is still looked for where a player would press it.
    bool skip = false;
};

// What a census run found to fall short, named as the table names it.
struct CensusFound {
    CensusKind kind;
    std::string name;
    std::string detail;
};

class CensusTable {
public:
    static const std::vector<CensusEntry>& Entries();
    // Whether the census leaves the window of this id name unopened.
    static bool Skips(const std::string& window);
    // The paths of the skipped buttons of a window or screen, under its root.
    static std::set<std::string> PressSkips(const std::string& screen);
    // A run held against the table's window and button entries of the windows or
    // screens `counted` takes: the shortfalls the table does not list, and the entries
    // that no longer fall short (a skipped button that never showed among them), one per
    // line; empty when the table holds. `seenSkips` names the skipped buttons that showed.
    static std::pair<std::string, std::string> Hold(const std::vector<CensusFound>& found,
                                                    const std::function<bool(const std::string&)>& counted,
                                                    const std::set<std::string>& seenSkips);
};

}  // namespace game::test

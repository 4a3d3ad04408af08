#pragma once
// The attack signature's shared secrets: the digit substitution table and the salt. Their
// defaults come from the build configuration, a deployment sets its own; never logged.

#include <string>
#include <string_view>

namespace game::dungeon {

struct DungeonSettings {
    // Ten characters: the image of "0" to "9", a permutation of the ten digits.
    static std::string DigitTable;
    // Nine lower-case ASCII letters.
    static std::string Salt;

    static std::string_view BuildDigitTable();
    static std::string_view BuildSalt();
    // A table that is not a permutation of the ten digits is refused.
    static bool IsValidDigitTable(std::string_view table);
};

}  // namespace game::dungeon

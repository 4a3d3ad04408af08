#pragma once
// What the passage's end asks of the features above it: the novice guide's "passage
// seen" mark and the achievement gift bag's island offer (the client provides both).
// Unprovided, both are only logged.

#include <string_view>

namespace game::island {

class IPassagePrompts {
public:
    static constexpr std::string_view ServiceName = "IPassagePrompts";
    static IPassagePrompts& Null();
    virtual ~IPassagePrompts() = default;

    // NoviceGuideMgr.CompleteFindNewIsland = true.
    virtual void CompleteFindNewIsland() = 0;
    // AchieveGiftBagMgr.ShowAchieveGiftBagPanel(AchieveSceneOpenType.Island).
    virtual void ShowAchieveGiftBagPanel() = 0;
};

}  // namespace game::island

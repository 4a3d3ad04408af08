#pragma once
// What the passage's end asks of the features above it: the novice guide's "passage
// seen" mark, the star-rating prompt the server asks for and the achievement gift bag's
// island offer (the client provides all three). Unprovided, each is only logged.

#include <string_view>

namespace game::island {

class IPassagePrompts {
public:
    static constexpr std::string_view ServiceName = "IPassagePrompts";
    static IPassagePrompts& Null();
    virtual ~IPassagePrompts() = default;

    // NoviceGuideMgr.CompleteFindNewIsland = true.
    virtual void CompleteFindNewIsland() = 0;
    // RatingController.ShowRatePanel.
    virtual void ShowRatePanel() = 0;
    // AchieveGiftBagMgr.ShowAchieveGiftBagPanel(AchieveSceneOpenType.Island).
    virtual void ShowAchieveGiftBagPanel() = 0;
};

}  // namespace game::island

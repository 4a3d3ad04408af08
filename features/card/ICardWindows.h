#pragma once
// What the card manager asks of the card windows above it: the main window's universal-card
// selection, the group-completion animation, the upgrade window and the closing of the trade
// hub's friend list after a send. Until the card windows provide it, no selection holds the
// group reward, the animation ends at once, no upgrade window opens and the window manager
// closes the friend list by its id.

#include <memory>
#include <string_view>
#include <vector>

namespace game {

class RewardData;
struct GuardCardRewardAnimatData;

class ICardWindows {
public:
    static constexpr std::string_view ServiceName = "ICardWindows";
    static ICardWindows& Null();
    virtual ~ICardWindows() = default;

    // The main window is in universal-card selection; a group reward waits for its end.
    virtual bool IsInUseUniversalCard() = 0;
    // Plays the group-completion animation (window 154), then calls the data's callback.
    virtual void PlayGroupRewardAnimat(const GuardCardRewardAnimatData& data) = 0;
    // Opens the upgrade window with its reward and card ids.
    virtual void ShowUpgrade(std::shared_ptr<RewardData> reward, std::vector<int> cards) = 0;
    // The sent card cannot be sent again: the trade hub's friend list closes.
    virtual void CloseTradeFriendList() = 0;
};

}  // namespace game

#pragma once
// What the reward presentation asks of the features whose windows show special rewards
// (pets, guard and action cards, card boxes, the universal card) and of the spin
// button's auto-play. Those features sit beside or above this one, so they provide
// these at start-up; until then each window ends at once and auto-play is off.

#include <functional>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"

namespace game {

class IRewardPetWindows {
public:
    static constexpr std::string_view ServiceName = "IRewardPetWindows";
    static IRewardPetWindows& Null();
    virtual ~IRewardPetWindows() = default;

    // A pet won: its gain presentation; ends when the pet feature calls back.
    virtual engine::Routine OnPetRewardDisplay(RewardDetailPtr reward) = 0;
    // A pet trial card: its gain window; ends when the window has closed.
    virtual engine::Routine ShowPetTrialCard(RewardDetailPtr reward) = 0;
};

class IRewardCardWindows {
public:
    static constexpr std::string_view ServiceName = "IRewardCardWindows";
    static IRewardCardWindows& Null();
    virtual ~IRewardCardWindows() = default;

    // A guard or action card in the card gain window (no auto-close, no handlers);
    // ends when that window is no longer open.
    virtual engine::Routine ShowGainCard(RewardDetailPtr reward) = 0;
    // The same window, ending once it has opened (or could not): the window then waits
    // for the player's tap, which no input hold may keep from it.
    virtual engine::Routine OpenGainCard(RewardDetailPtr reward) = 0;
    // A guard-card or limited card box opening; ends when its window is no longer open.
    virtual engine::Routine ShowCardBox(RewardDetailPtr reward) = 0;
    // The universal card; ends when its window has called back.
    virtual engine::Routine ShowUniversalCard(RewardDetailPtr reward) = 0;

    // The player owns no copy of the card.
    virtual bool IsNewCard(const RewardDetailData& reward) = 0;
    // A new card presented big in the card gain window (auto close, any tap closes);
    // `storeCard` gets the big card's node and its parent's scale when it is to be
    // stored; ends when the window has closed.
    using StoreCard = std::function<void(engine::Transform& card, float parentScale)>;
    virtual engine::Routine ShowNewCard(RewardDetailPtr reward, StoreCard storeCard) = 0;
    // The card's face on a dealt card item; `addToOwned` counts it into the collection
    // (with the "OpenBox" sound).
    virtual engine::Routine ShowCardOnItem(engine::GameObject& item, RewardDetailPtr reward, bool addToOwned) = 0;
    // The main screen's guard-card button, where stored cards fly.
    virtual engine::Transform* GuardCardButton() = 0;
};

class IWheelAutoPlay {
public:
    static constexpr std::string_view ServiceName = "IWheelAutoPlay";
    static IWheelAutoPlay& Null();
    virtual ~IWheelAutoPlay() = default;

    // The spin button is in auto-play.
    virtual bool IsAutoPlay() = 0;
};

}  // namespace game

/*
 * Supplies the null versions of the pet window, card window and wheel auto-play services. Each
 * method passes its own name to Missing or MissingRoutine, together with a neutral answer where a
 * plain value is due, and the Null functions at the end hand these objects out through their
 * interfaces.
 */
#include "features/reward/SpecialRewardWindows.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPetWindows final : public NullService<IRewardPetWindows> {
public:
    // Still yields a routine, so the caller can await it like a real window's.
    engine::Routine OnPetRewardDisplay(RewardDetailPtr) override { return MissingRoutine("OnPetRewardDisplay"); }
    engine::Routine ShowPetTrialCard(RewardDetailPtr) override { return MissingRoutine("ShowPetTrialCard"); }
};

class NullCardWindows final : public NullService<IRewardCardWindows> {
public:
    engine::Routine ShowGainCard(RewardDetailPtr) override { return MissingRoutine("ShowGainCard"); }
    engine::Routine OpenGainCard(RewardDetailPtr) override { return MissingRoutine("OpenGainCard"); }
    engine::Routine ShowCardBox(RewardDetailPtr) override { return MissingRoutine("ShowCardBox"); }
    engine::Routine ShowUniversalCard(RewardDetailPtr) override { return MissingRoutine("ShowUniversalCard"); }
    bool IsNewCard(const RewardDetailData&) override { return Missing("IsNewCard", false); }
    engine::Routine ShowNewCard(RewardDetailPtr, StoreCard) override { return MissingRoutine("ShowNewCard"); }
    engine::Routine ShowCardOnItem(engine::GameObject&, RewardDetailPtr, bool) override {
        return MissingRoutine("ShowCardOnItem");
    }
    // The neutral answer is a null pointer, so callers have to test the button before using it.
    engine::Transform* GuardCardButton() override { return Missing("GuardCardButton", nullptr); }
};

class NullAutoPlay final : public NullService<IWheelAutoPlay> {
public:
    bool IsAutoPlay() override { return Missing("IsAutoPlay", false); }
};

}  // namespace

// Defined here because the null classes sit in an unnamed namespace, which no other source file
// can name.
IRewardPetWindows& IRewardPetWindows::Null() { return NullInstance<NullPetWindows>(); }
ISLAND_SERVICE(IRewardPetWindows);

IRewardCardWindows& IRewardCardWindows::Null() { return NullInstance<NullCardWindows>(); }
ISLAND_SERVICE(IRewardCardWindows);

IWheelAutoPlay& IWheelAutoPlay::Null() { return NullInstance<NullAutoPlay>(); }
ISLAND_SERVICE(IWheelAutoPlay);

}  // namespace game

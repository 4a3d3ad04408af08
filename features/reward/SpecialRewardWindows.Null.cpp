#include "features/reward/SpecialRewardWindows.h"

#include "core/Services.h"

namespace game {

namespace {

engine::Routine Nothing(std::string_view service, std::string_view method) {
    Services::LogMissing(service, method);
    co_return;
}

class NullPetWindows final : public IRewardPetWindows {
public:
    engine::Routine OnPetRewardDisplay(RewardDetailPtr) override { return Nothing(ServiceName, "OnPetRewardDisplay"); }
    engine::Routine ShowPetTrialCard(RewardDetailPtr) override { return Nothing(ServiceName, "ShowPetTrialCard"); }
};

class NullCardWindows final : public IRewardCardWindows {
public:
    engine::Routine ShowGainCard(RewardDetailPtr) override { return Nothing(ServiceName, "ShowGainCard"); }
    engine::Routine ShowCardBox(RewardDetailPtr) override { return Nothing(ServiceName, "ShowCardBox"); }
    engine::Routine ShowUniversalCard(RewardDetailPtr) override { return Nothing(ServiceName, "ShowUniversalCard"); }
    bool IsNewCard(const RewardDetailData&) override {
        Services::LogMissing(ServiceName, "IsNewCard");
        return false;
    }
    engine::Routine ShowNewCard(RewardDetailPtr, StoreCard) override { return Nothing(ServiceName, "ShowNewCard"); }
    engine::Routine ShowCardOnItem(engine::GameObject&, RewardDetailPtr, bool) override {
        return Nothing(ServiceName, "ShowCardOnItem");
    }
    engine::Transform* GuardCardButton() override {
        Services::LogMissing(ServiceName, "GuardCardButton");
        return nullptr;
    }
};

class NullAutoPlay final : public IWheelAutoPlay {
public:
    bool IsAutoPlay() override {
        Services::LogMissing(ServiceName, "IsAutoPlay");
        return false;
    }
};

}  // namespace

IRewardPetWindows& IRewardPetWindows::Null() {
    static NullPetWindows null;
    return null;
}
ISLAND_SERVICE(IRewardPetWindows);

IRewardCardWindows& IRewardCardWindows::Null() {
    static NullCardWindows null;
    return null;
}
ISLAND_SERVICE(IRewardCardWindows);

IWheelAutoPlay& IWheelAutoPlay::Null() {
    static NullAutoPlay null;
    return null;
}
ISLAND_SERVICE(IWheelAutoPlay);

}  // namespace game

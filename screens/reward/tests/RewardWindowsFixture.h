#pragma once
// Set-up for the reward windows: the asset layer's fixture with the reward windows
// packed in "assets/gainreward", the interface layer's state reset, the game states,
// the task queue, the window manager and a game canvas, the reward manager, and fakes
// for the page navigation (the wheel page unless told), the spin button's auto-play
// and the card windows (which record the cards they were asked to show).

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/tests/AssetsFixture.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardItem.h"
#include "features/reward/RewardMgr.h"
#include "features/reward/SpecialRewardWindows.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/RewardPrefabs.h"
#include "screens/reward/RewardWidgets.h"
#include "screens/reward/UIGainPushReward.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/SharedWindowPrefabs.h"
#include "ui/WindowManager.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/TestPages.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {


// The pager halfway through its pages.
class FakeNavigation final : public TestPages {
public:
    FakeNavigation() { progress = 0.5f; }
};

class FakeAutoPlay final : public IWheelAutoPlay {
public:
    bool IsAutoPlay() override { return autoPlay; }
    bool autoPlay = false;
};

class RecordingCardWindows final : public IRewardCardWindows {
public:
    // With `gainCardShows`, the gain window stays until the test clears it, as a window
    // waiting for the player's tap does.
    engine::Routine ShowGainCard(RewardDetailPtr reward) override { return Shown("gain", reward); }
    engine::Routine OpenGainCard(RewardDetailPtr reward) override { return Record("gain", reward); }
    engine::Routine ShowCardBox(RewardDetailPtr reward) override { return Record("box", reward); }
    engine::Routine ShowUniversalCard(RewardDetailPtr reward) override { return Record("universal", reward); }
    bool IsNewCard(const RewardDetailData& reward) override { return newCards.count(reward.SubKey()) > 0; }
    engine::Routine ShowNewCard(RewardDetailPtr reward, StoreCard storeCard) override {
        shown.push_back("new:" + std::to_string(reward->SubKey()));
        engine::GameObject* big = engine::GameObject::Create("BigCard");
        co_await engine::Seconds{0.5};
        storeCard(big->transform(), 1);
        co_await engine::Seconds{0.4};
        engine::Destroy(big);
    }
    engine::Routine ShowCardOnItem(engine::GameObject&, RewardDetailPtr reward, bool addToOwned) override {
        if (addToOwned) shown.push_back("owned:" + std::to_string(reward->SubKey()));
        co_return;
    }
    engine::Transform* GuardCardButton() override { return button; }
    std::vector<std::string> shown;
    bool gainCardShows = false;
    std::set<int> newCards;
    engine::Transform* button = nullptr;

private:
    engine::Routine Record(std::string kind, RewardDetailPtr reward) {
        shown.push_back(kind + ":" + reward->PropertyKey() + "/" + std::to_string(reward->SubKey()) + "x" +
                        std::to_string(reward->Num()));
        co_return;
    }
    engine::Routine Shown(std::string kind, RewardDetailPtr reward) {
        co_await Record(std::move(kind), std::move(reward));
        while (gainCardShows) co_await engine::NextFrame{};
    }
};

inline json RewardPrefabEntry(const std::string& name) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", "GainReward/" + name}};
}

// The reward windows, the collect effect and its models, as the shipped bundle has them.
inline json RewardEntries() {
    json entries = {RewardPrefabEntry("UIGainPushReward"), RewardPrefabEntry("UIGainHeadFrame"),
                    RewardPrefabEntry("UIDisplayReward3D"), RewardPrefabEntry("RewardCollectEffect"),
                    RewardPrefabEntry("UI_ActivityReward")};
    for (const char* key : {"money", "diamond", "tili", "contribution", "star", "petExp", "hammy", "redCoin"})
        entries.push_back(RewardPrefabEntry(std::string("rewardPref_") + key));
    return entries;
}

// An entry as a reply gives it, without the construction hooks.
inline RewardDetailPtr Entry(const std::string& key, std::int64_t num, int subKey = 0, const std::string& img = {}) {
    auto entry = std::make_shared<RewardDetailData>();
    entry->propertyItem = {key, subKey};
    entry->minNum = entry->maxNum = num;
    entry->set_SpecialImg(img);
    return entry;
}

class RewardWindowsTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterSharedWindowPrefabs();
        RegisterRewardPrefabs();
        InstallPopupCurves();
        Pack({Bundle("assets/common", json::array()),
              Bundle("assets/gainreward", Entries(), {"assets/common"})});
        LoadManifest();
        Global::gameStatus = GameStatus::Playing;
        Services::Provide<INavigation>(navigation_, this);
        Services::Provide<IWheelAutoPlay>(autoPlay_, this);
        Services::Provide<IRewardCardWindows>(cards_, this);

        manager_ = MakeWindowManager();
        controller_ = engine::GameObject::Create("GameController");
        AddGameStates(*controller_);
        tasks_ = controller_->AddComponent<TaskManager>();
        rewards_ = controller_->AddComponent<RewardMgr>();
        ProvideRewardWidgets(rewards_);

        MakeGameCanvas();
        EventCenter::AddListener(EventNames::OnGainPushReward, {this, &RewardWindowsTest::OnGained}, this);
    }

    void TearDown() override {
        EventCenter::RemoveListener(EventNames::OnGainPushReward, {this, &RewardWindowsTest::OnGained});
        RewardDataStageEventHandler::Instance().Clear();
        AssetsTest::TearDown();
    }

    // The packed reward bundle's entries.
    virtual json Entries() const { return RewardEntries(); }

    void OnGained(const PushRewardShowParamPtr& param) { gained_.push_back(param); }

    UIGainPushReward* PushWindow() const {
        auto* win = manager_->GetWinInstance<UIGainPushReward>(WinID::UIGainPushReward);
        return win && win->IsOpened() ? win : nullptr;
    }
    // Amounts shown by the open push window's items, in slot order.
    std::vector<std::string> ShownItems() const {
        std::vector<std::string> out;
        if (UIGainPushReward* win = PushWindow())
            for (const auto& item : win->Items())
                if (item) out.push_back(item->PropertyKey + "=" + item->numText->text());
        return out;
    }
    // Entries handed to the display action of `key`, recorded as "key=amount".
    void RecordDisplays(const std::string& key) {
        RewardDataStageEventHandler::Instance().RegisterRewardDisplayActionDict(
            key, [this](const RewardDetailData& r) { displayed_.push_back(r.PropertyKey() + "=" + std::to_string(r.Num())); },
            this);
    }

    FakeNavigation navigation_;
    FakeAutoPlay autoPlay_;
    RecordingCardWindows cards_;
    UIManager* manager_ = nullptr;
    engine::GameObject* controller_ = nullptr;
    TaskManager* tasks_ = nullptr;
    RewardMgr* rewards_ = nullptr;
    std::vector<PushRewardShowParamPtr> gained_;
    std::vector<std::string> displayed_;
};

}  // namespace game::test

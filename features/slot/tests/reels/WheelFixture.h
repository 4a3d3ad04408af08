/*
 * Gives the wheel tests a common base class and the small service objects it plugs in. A derived
 * fixture runs this SetUp first, sets its energy and then builds its own control with Ui and
 * UiText. The services are members with public flags, so a test steers the page or the guide by
 * changing a field. What the controls do comes back through the recorded lists and the count of
 * energy checks.
 */
#pragma once
// The wheel page's controls on the virtual clock against the devserver: a signed-in
// player on island 7, the slot and spin-button managers, game states and tasks, a
// wheel page that is shown, an open "bet" feature, and recorded sounds and texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/IFucUnlock.h"
#include "assets/tests/FeatureNetFixture.h"
#include "assets/tests/PlayedSounds.h"
#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/slot/BetData.h"
#include "features/slot/Slot.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/SlotPeers.h"
#include "features/slot/WheelButtonMgr.h"
#include "interface.pb.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/LongPressButton.h"

namespace game::slot::test {

// Only the wheel answer can be changed. The page index stays Wheel even while onWheel is false,
// and requests to jump or to show a page do nothing, so a test moves the page itself.
class WheelPage final : public INavigation {
public:
    bool onWheel = true;
    bool IsOnWheelPage() override { return onWheel; }
    bool IsOnBuildPage() override { return false; }
    NavigationPageIndex CurrentPageIndex() override { return NavigationPageIndex::Wheel; }
    float CurrentTotalProgress() override { return 0.5f; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
};

// One object serves both interfaces, so SetUp provides it once for each of them.
class OpenGuide final : public IGuide, public IFucUnlock {
public:
    bool guiding = false;
    bool betOpen = true;
    bool IsGuidingIncludeOptional() override { return guiding; }
    bool IsNotNoviceGuideing() override { return guiding; }
    bool IsForceGuideingById(int) override { return false; }
    int PetGuideId() override { return 0; }
    void SetPetEnterEffectShown() override {}
    // Targets are kept as plain numbers in the order they were set.
    void SetTarget(GuideTargetID id, engine::Transform*, GuideTargetType) override { targets.push_back(static_cast<int>(id)); }
    // Features other than "bet" are open whatever the flag says; "bet" follows betOpen.
    bool IsActOpen(std::string_view id, bool) override { return id != "bet" || betOpen; }
    std::vector<int> targets;
};

class WheelTest : public game::test::FeatureNetTest {
protected:
    WheelTest();
    ~WheelTest() override;
    void SetUp() override;
    void TearDown() override;
    void OnState(const WheelButtonState& s);
    void OnMultiple(const std::int32_t& m);

    // A rectangle object under `parent` (the canvas when null).
    engine::GameObject* Ui(const std::string& name, engine::GameObject* parent = nullptr);
    engine::ui::Text* UiText(const std::string& name, engine::GameObject* parent);
    // Writes the signed-in player's own value. Tests read the display right after it without
    // running a frame, so they rely on the change being passed on at once.
    void SetEnergy(std::int64_t energy) { user_->Energy()->set_Value(energy); }
    std::int64_t Energy() const { return user_->Energy()->Value(); }
    // Usable multiples 1, 2, 3, 5 from 0, 2, 3 and 5 energy.
    static void InitBets(std::int32_t energy);

    GameStatus savedStatus_ = GameStatus::Login;
    game::test::PlayedSounds sounds_;
    WheelPage page_;
    OpenGuide guide_;
    // Null until SetUp. The managers below are components of managers_, so they go with it in
    // TearDown and are not destroyed one by one.
    engine::GameObject* managers_ = nullptr;
    engine::GameObject* machine_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    GameStateMgr* states_ = nullptr;
    SlotMgr* slot_ = nullptr;
    WheelButtonMgr* mgr_ = nullptr;
    int energyChecks_ = 0;
    // Counts requests for an energy check and opens nothing. It holds a reference to the counter
    // declared just before it, so a test reads the count straight from the fixture.
    struct EnergyChecks final : IEnergyShortcut {
        explicit EnergyChecks(int& count) : count_(count) {}
        void CheckEnergy() override { ++count_; }
        bool IsExcuteProcess() override { return false; }
        int& count_;
    } energyShortcut_{energyChecks_};
    // Filled by the listeners that SetUp adds, so they cover everything from there to the end of
    // the test.
    std::vector<WheelButtonState> states;
    std::vector<std::int32_t> multiples;
};

}  // namespace game::slot::test

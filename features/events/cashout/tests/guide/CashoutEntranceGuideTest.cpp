// The cash-out entrance guide on the virtual clock: the finger on the event's entrance,
// ended by a tap or by a reward display, reported finished either way.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/events/cashout/EarningOnlineEntranceGuide.h"
#include "features/events/cashout/tests/CashoutFixture.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "features/reward/RewardMgr.h"

namespace game::test {
namespace {

using namespace cashout;

// The reward manager with its window answered here: a test says when a reward shows.
class WindowlessRewardMgr : public RewardMgr {
public:
    // Set by a test, or by the manager when it would open its window. Nothing here sets it back,
    // so from then on a reward counts as showing.
    bool windowOpen = false;

protected:
    bool IsAnyRewardWindowOpen() const override { return windowOpen; }
    void OpenDisplayWindow(const RewardDisplayInfoPtr&) override { windowOpen = true; }
};

class CashoutEntranceGuideTest : public CashoutTest {
protected:
    // The guide manager is started before the entrance guide is registered, and the event is
    // running before its entrance appears.
    void SetUp() override {
        CashoutTest::SetUp();
        rewards_ = managers_->AddComponent<WindowlessRewardMgr>();
        guides_ = &ServeGuides(overlay_);
        EarningOnlineEntranceGuide::Register();
        StartEvent();
        entrance_ = engine::GameObject::Create("Entrance");
        auto* rect = entrance_->AddComponent<engine::ui::RectTransform>();
        button_ = entrance_->AddComponent<engine::ui::Button>();
        // The same rect is registered twice, for separate uses: here as the event's top-left
        // entrance, and below as the target the finger points at. The last test withdraws only the
        // first.
        activity::ActivityCenterMgr::Instance()->RegisterEntrance("earningOnline", ActivityPosition::ActivityPositionMainTopLeft, rect);
        guides_->SetTarget(GuideTargetID::EarningOnlineEntranceIcon, rect, GuideTargetType::UI);
    }
    void TearDown() override {
        // The guides go before the entrance they point at, and a frame runs after both are
        // destroyed, before the base fixture comes down.
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        engine::Destroy(entrance_);
        engine().RunFrame();
        CashoutTest::TearDown();
    }
    int Reports() const {
        int n = 0;
        // The report carries the guide's number as decimal text in "pos". A call without that
        // field compares as empty and is not counted.
        for (const auto& call : api_->Calls(GuideMgr::ReportPath))
            if (call.Field("pos").value_or("") == std::to_string(static_cast<int>(GuideID::EarningOnlineEntrance))) ++n;
        return n;
    }
    bool Pointed() const {
        return std::count(overlay_.fingers.begin(), overlay_.fingers.end(), GuideTargetID::EarningOnlineEntranceIcon) > 0;
    }
    // Also true before a guide has started, so the tests pair it with the report count, and the
    // first two wait for the finger beforehand.
    bool Idle() const { return guides_->CurrentGuide() == nullptr; }

    // Lent to the guide manager by reference. TearDown destroys that manager while this member
    // still exists.
    RecordingGuideOverlay overlay_;
    GuideMgr* guides_ = nullptr;
    WindowlessRewardMgr* rewards_ = nullptr;
    engine::GameObject* entrance_ = nullptr;
    engine::ui::Button* button_ = nullptr;
};

TEST_F(CashoutEntranceGuideTest, ATapOnTheEntranceEndsAndReportsTheGuide) {
    guides_->ActiveGuide(GuideID::EarningOnlineEntrance);
    RunUntil([&] { return Pointed(); });
    EXPECT_FALSE(overlay_.maskOn) << "the finger shows without the dark mask";
    // Pressed only once the finger is out, so the tap meets a running guide.
    button_->Press();
    RunUntil([&] { return Idle() && Reports() == 1; });
}

TEST_F(CashoutEntranceGuideTest, ARewardDisplayEndsTheGuideAndReportsIt) {
    guides_->ActiveGuide(GuideID::EarningOnlineEntrance);
    RunUntil([&] { return Pointed(); });
    // No reward is granted: the flag alone makes the manager say that a reward window is open.
    rewards_->windowOpen = true;
    RunUntil([&] { return Idle() && Reports() == 1; });
}

TEST_F(CashoutEntranceGuideTest, WithoutATopEntranceTheGuideEndsAtOnce) {
    // A null rect takes the entrance away from the activity centre while the guide's target stays
    // set, so the missing entrance is what ends the guide. Pointed is not awaited here, since the
    // guide may end without showing a finger.
    activity::ActivityCenterMgr::Instance()->RegisterEntrance("earningOnline", ActivityPosition::ActivityPositionMainTopLeft, nullptr);
    guides_->ActiveGuide(GuideID::EarningOnlineEntrance);
    RunUntil([&] { return Idle() && Reports() == 1; });
}

}  // namespace
}  // namespace game::test

// The collection fly on the virtual clock: the icon cap, requests that only end, groups
// that share a run 0.42 s apart, a request during a run flying after it with one
// combined end, one while the end waits making the next run, the spin button held
// meanwhile, an end that waits on a hold, and a fly across a canvas that counts in
// pixels taking seconds, not minutes.

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "core/Services.h"
#include "features/activity/wheel/ICollectionEndHold.h"
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "features/activity/wheel/tests/WheelFixture.h"
#include "ui/GameCanvas.h"

namespace game::test {
namespace {

using activity::WheelCollectionAnimMgr;
using activity::WheelCollectionAnimParam;

// Param's callbacks keep a reference to one of these, so it must outlive the run it is passed to.
// endedAt stays at -1 until the end hook writes the engine time.
struct Hooks {
    int every = 0, first = 0, last = 0, ends = 0;
    bool flag = false;
    double endedAt = -1;
};

class WheelCollectionAnimTest : public WheelTest {
protected:
    // Only starComp and passMedal get rows, so any other id, such as the "guess" used below,
    // stands for an activity that is not showing. The rows have to be served before Load.
    void SetUp() override {
        WheelTest::SetUp();
        ServeRows({{.id = "starComp", .location = "1"}, {.id = "passMedal", .location = "2"}});
        Load();
        icon_ = engine::assets::Sprite::Create(nullptr, engine::Rect{0, 0, 10, 10}, engine::Vector2{0.5f, 0.5f});
    }
    void TearDown() override {
        WheelTest::TearDown();
    }
    // Builds a request whose hooks count into the given Hooks. The finish hook also records the
    // flag the manager hands back, which belongs to the whole run and can differ from the progress
    // value passed here. Without withIcon the Icon member stays unset.
    std::shared_ptr<WheelCollectionAnimParam> Param(const std::string& id, int count, Hooks& hooks,
                                                    bool progress = false, bool withIcon = true) {
        auto param = std::make_shared<WheelCollectionAnimParam>(id, progress, count);
        if (withIcon) param->Icon = icon_;
        param->CallBackEveryArrive = [&hooks] { ++hooks.every; };
        param->CallBack1stArrive = [&hooks] { ++hooks.first; };
        param->CallBackLastArrive = [&hooks] { ++hooks.last; };
        param->CallBackAllArriveFinish = [this, &hooks](bool flag) {
            ++hooks.ends;
            hooks.flag = flag;
            hooks.endedAt = engine::Time::time();
        };
        return param;
    }
    // Counts the icons in flight for one activity: direct children of the manager's root whose
    // object name equals the id. Each comparison adds 0 or 1. It relies on icons being named after
    // their activity.
    int Flying(const std::string& id) {
        engine::Transform& root = WheelCollectionAnimMgr::Instance()->Root();
        int n = 0;
        for (int i = 0; i < root.childCount(); ++i) n += root.GetChild(i)->gameObject().name() == id;
        return n;
    }
    bool SpinButton() { return GameStateMgr::Instance()->WheelButonEnabled().Value(); }
    // Waits until IsInvoke turns false. The 2000 bounds the wait, so a run that never ends cannot
    // hang the suite.
    void RunUntilIdle() {
        RunUntil([] { return !WheelCollectionAnimMgr::Instance()->IsInvoke(); }, 2000);
    }
    std::shared_ptr<engine::assets::Sprite> icon_;
};

// The every-arrival hook runs once per icon flown, so it reads 5 and not the 12 requested, while
// the first, last and end hooks run once each.
TEST_F(WheelCollectionAnimTest, ACountOfTwelveFliesFive) {
    Hooks hooks;
    WheelCollectionAnimMgr::Instance()->Show(Param("starComp", 12, hooks));
    // The button is already held when Show returns, before a frame has run.
    EXPECT_FALSE(SpinButton());
    RunUntilIdle();
    EXPECT_EQ(hooks.every, 5);
    EXPECT_EQ(hooks.first, 1);
    EXPECT_EQ(hooks.last, 1);
    EXPECT_EQ(hooks.ends, 1);
    EXPECT_FALSE(hooks.flag);
    EXPECT_TRUE(SpinButton());
    EXPECT_EQ(Flying("starComp"), 0);
}

// Both cases finish inside Show itself: the end hook has run before any frame, and the flag is
// false even though progress was asked for. Callers can therefore rely on the end hook when
// nothing flies.
TEST_F(WheelCollectionAnimTest, AHiddenActivityOrAMissingIconOnlyEnds) {
    const struct {
        const char* id;
        bool icon;
    } cases[] = {{"guess", true}, {"starComp", false}};
    for (const auto& c : cases) {
        Hooks hooks;
        WheelCollectionAnimMgr::Instance()->Show(Param(c.id, 3, hooks, true, c.icon));
        EXPECT_EQ(hooks.ends, 1) << c.id;
        EXPECT_FALSE(hooks.flag);
        EXPECT_FALSE(WheelCollectionAnimMgr::Instance()->IsInvoke());
        EXPECT_TRUE(SpinButton());
        // A second of running shows that no icon was queued to arrive late.
        engine().RunFor(1);
        EXPECT_EQ(hooks.every, 0);
    }
}

// With the camera away the requests only collect, which gives the second one time to join the
// first. Once the camera is back both fly in one run, each group keeping its own arrival hooks.
TEST_F(WheelCollectionAnimTest, RequestsBeforeTheRunStartsShareItAGroupGapApart) {
    page_->onWheel = false;
    Hooks a, b;
    // Five icons outlast the gap, so the run ends with the second group.
    WheelCollectionAnimMgr::Instance()->Show(Param("starComp", 5, a));
    WheelCollectionAnimMgr::Instance()->Show(Param("passMedal", 2, b));
    engine().RunFor(0.5);
    EXPECT_FALSE(WheelCollectionAnimMgr::Instance()->IsPlaying()) << "the camera is away";
    page_->onWheel = true;
    RunUntil([] { return WheelCollectionAnimMgr::Instance()->IsPlaying(); }, 10);
    engine().RunFrame();
    EXPECT_EQ(Flying("starComp"), 1);
    EXPECT_EQ(Flying("passMedal"), 0);
    // About 0.3 s into the run is still short of the 0.42 s gap; the next 0.2 s brings it to about
    // 0.5 s, past the gap.
    engine().RunFor(0.3);
    EXPECT_EQ(Flying("passMedal"), 0) << "the second group waits the gap";
    engine().RunFor(0.2);
    EXPECT_GE(Flying("passMedal"), 1);
    RunUntilIdle();
    EXPECT_EQ(a.every, 5);
    EXPECT_EQ(b.every, 2);
    EXPECT_EQ(a.ends, 1);
    EXPECT_EQ(b.ends, 1);
    // Exact equality holds because both end hooks read the same clock value, which needs them to
    // run in the same frame.
    EXPECT_DOUBLE_EQ(a.endedAt, b.endedAt) << "one end for the run";
}

// Only the second request asks for progress, yet both end hooks receive true: the flags of all
// requests flown before the end are combined.
TEST_F(WheelCollectionAnimTest, ARequestDuringARunFliesAfterItWithOneCombinedEnd) {
    Hooks a, b;
    WheelCollectionAnimMgr::Instance()->Show(Param("starComp", 5, a));
    RunUntil([] { return WheelCollectionAnimMgr::Instance()->IsPlaying(); }, 10);
    WheelCollectionAnimMgr::Instance()->Show(Param("passMedal", 2, b, true));
    // The first group's last arrival is the moment at which the end would come if nothing were
    // waiting, so a.ends must still be 0 here.
    RunUntil([&] { return a.last == 1; }, 2000);
    EXPECT_EQ(a.ends, 0) << "the waiting request flies before the end hooks";
    EXPECT_EQ(b.every, 0);
    RunUntil([&] { return b.last == 1; }, 2000);
    EXPECT_EQ(a.ends, 1);
    EXPECT_EQ(b.ends, 1);
    EXPECT_TRUE(a.flag) << "the combined finish flag";
    EXPECT_TRUE(b.flag);
    EXPECT_FALSE(SpinButton()) << "held while the callers' progress plays";
    // The button stays held after the end hooks while the progress wait runs, and 2.1 s is enough
    // to outlast it.
    engine().RunFor(2.1);
    EXPECT_TRUE(SpinButton());
    EXPECT_FALSE(WheelCollectionAnimMgr::Instance()->IsPlaying());
}

// Once the end hooks have run, a new request can no longer join the run, even though IsPlaying is
// still true. It gets a run and an end of its own, and the first request's end hook must not run
// again.
TEST_F(WheelCollectionAnimTest, ARequestWhileTheEndWaitsMakesTheNextRun) {
    Hooks a, b;
    WheelCollectionAnimMgr::Instance()->Show(Param("starComp", 2, a, true));
    RunUntil([&] { return a.ends == 1; }, 2000);
    EXPECT_TRUE(WheelCollectionAnimMgr::Instance()->IsPlaying()) << "the progress wait";
    WheelCollectionAnimMgr::Instance()->Show(Param("passMedal", 3, b));
    RunUntil([&] { return b.ends == 1; }, 2000);
    EXPECT_EQ(b.every, 3);
    EXPECT_EQ(a.ends, 1);
    RunUntilIdle();
    EXPECT_TRUE(SpinButton());
}

TEST_F(WheelCollectionAnimTest, TheEndWaitsWhileTheHoldHolds) {
    bool hold = true;
    struct Hold final : activity::ICollectionEndHold {
        // A local struct cannot use the test's local variables, so the flag is reached through a
        // pointer.
        bool* holding = nullptr;
        bool IsHolding() override { return *holding; }
    };
    static Hold scripted;
    scripted.holding = &hold;
    Services::Provide<activity::ICollectionEndHold>(scripted, this);
    Hooks a;
    WheelCollectionAnimMgr::Instance()->Show(Param("starComp", 1, a));
    RunUntil([&] { return a.ends == 1; }, 2000);
    // The end hook has already run; the hold delays only what follows it, the release of the
    // button and of IsPlaying.
    engine().RunFor(3);
    EXPECT_FALSE(SpinButton()) << "held while the hold holds";
    EXPECT_TRUE(WheelCollectionAnimMgr::Instance()->IsPlaying());
    hold = false;
    engine().RunFrames(2);
    EXPECT_TRUE(SpinButton());
    EXPECT_FALSE(WheelCollectionAnimMgr::Instance()->IsPlaying());
    // The scripted hold points at this test's local flag, so it has to leave Services before the
    // flag goes out of scope.
    Services::Remove<activity::ICollectionEndHold>();
}

TEST_F(WheelCollectionAnimTest, AFlyAcrossAPixelCanvasArrivesWithinSeconds) {
    // The phone's overlay canvas: 1080 x 1920 world units, one a pixel.
    engine::GameObject* canvas = engine::GameObject::Create("GameCanvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    popup->transform().SetParent(&canvas->transform(), false);
    popup->AddComponent<engine::ui::RectTransform>();
    popup->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<GameCanvas>();
    engine::ui::Canvas::ForceUpdateCanvases();
    // An entrance near the top right corner, some 970 pixels from the middle.
    engine::GameObject* entrance = engine::GameObject::Create("Entrance");
    entrance->AddComponent<engine::ui::RectTransform>();
    entrance->transform().SetParent(&popup->transform(), false);
    entrance->transform().set_localPosition({440, 860, 0});

    Hooks hooks;
    auto param = Param("starComp", 5, hooks);
    // Sends the icons to this transform, placed at a pixel-sized distance, so that a flight time
    // tied to world units would show.
    param->_transEnd = &entrance->transform();
    WheelCollectionAnimMgr::Instance()->Show(param);
    // Half a second in, icons are under way and none has landed; by 3 s in all, the five have
    // arrived and the run has ended.
    engine().RunFor(0.5);
    EXPECT_GE(Flying("starComp"), 1) << "the icons cross the screen";
    EXPECT_EQ(hooks.every, 0);
    engine().RunFor(2.5);
    EXPECT_EQ(hooks.every, 5);
    EXPECT_EQ(hooks.ends, 1);
    EXPECT_TRUE(SpinButton()) << "the input is back";
    EXPECT_FALSE(WheelCollectionAnimMgr::Instance()->IsInvoke());

    engine::Destroy(canvas);
    engine().RunFrame();
    // Clears the global canvas once the object is destroyed, so that no later test starts with
    // this one.
    Global::set_Canvas(nullptr);
}

}  // namespace
}  // namespace game::test

// The unlock windows made from the packed content: the lock window's texts and picture,
// the unlock window's picture fit, its button's guards, the failure and success paths
// (the flight and the feature's guide), and the unlock guide pointing at an entrance
// button the test registers, on the packed guide overlay.

#include "screens/unlock/tests/windows/UnlockWindowsFixture.h"

namespace game::test {
namespace {

TEST_F(UnlockWindowsTest, TheLockWindowShowsTheFeatureAndItsConditionAfterAMoment) {
    // A locked feature asked with the lock window opens it for that feature.
    EXPECT_FALSE(mgr_->IsActOpen("pet", true));
    RunUntil([&] { return manager_->IsWinOpened(WinID::UIFucUnlock) && manager_->GetWinInstance(WinID::UIFucUnlock); });
    auto* win = dynamic_cast<UIFucUnlock*>(manager_->GetWinInstance(WinID::UIFucUnlock));
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->Data(), nullptr);
    EXPECT_EQ(win->Data()->Id, "pet");
    EXPECT_EQ(win->NameText()->text(), "Pets");
    EXPECT_EQ(win->UnlockStar()->_txt0->text(), "from island 3");
    EXPECT_FALSE(win->UnlockStar()->_star->activeSelf());
    ASSERT_NE(win->Attacher()->Picture(UIFucUnlock::PictureSlot), nullptr);
    EXPECT_EQ(win->Attacher()->Picture(UIFucUnlock::PictureSlot)->name(), "FucUnlock_pet");
    EXPECT_FALSE(win->TextBlock()->gameObject().activeSelf());
    EXPECT_FALSE(win->CloseButton()->gameObject().activeSelf());
    Seconds(UIFucUnlock::TextDelay);
    EXPECT_TRUE(win->TextBlock()->gameObject().activeSelf());
    EXPECT_TRUE(win->CloseButton()->gameObject().activeSelf());
}

TEST_F(UnlockWindowsTest, TheLockWindowOfAMixedConditionAndOfAnUnlistedId) {
    auto* win = OpenNow<UIFucUnlock>(WinID::UIFucUnlock, FucUnlockWinParams{"bet"});
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->UnlockStar()->_txt0->text(), "island and energy");
    win->CloseWithoutParam();
    Seconds(1);
    // An id the table does not list closes the window at once.
    OpenNow<UIFucUnlock>(WinID::UIFucUnlock, FucUnlockWinParams{"unlisted"});
    Seconds(1);
    EXPECT_FALSE(manager_->IsWinOpened(WinID::UIFucUnlock));
    // Neither the empty id nor a locked feature without the window opens anything.
    EXPECT_FALSE(mgr_->IsActOpen("", true));
    EXPECT_FALSE(mgr_->IsActOpen("family", false));
    Seconds(1);
    EXPECT_FALSE(manager_->IsWinOpened(WinID::UIFucUnlock));
}

TEST_F(UnlockWindowsTest, ThePictureFitsItsBoxKeepingItsAspect) {
    struct Case {
        engine::Vector2 box, texture, size;
    };
    const std::vector<Case> cases = {
        {{310, 310}, {512, 256}, {310, 155}},
        {{256, 256}, {256, 256}, {256, 256}},
        {{225, 225}, {100, 200}, {112.5f, 225}},
    };
    for (const Case& c : cases) {
        const engine::Vector2 size = UIFucUnlockAni::FitSize(c.box, c.texture);
        EXPECT_FLOAT_EQ(size.x, c.size.x);
        EXPECT_FLOAT_EQ(size.y, c.size.y);
    }
    // The packed pictures in their windows.
    struct Packed {
        const char* id;
        engine::Vector2 size;
    };
    for (const Packed& p : std::vector<Packed>{{"pet", {310, 155}}, {"mineShell", {256, 256}}, {"family", {112.5f, 225}}}) {
        SCOPED_TRACE(p.id);
        auto* win = OpenNow<UIFucUnlockAni>(WinID::UIFucUnlockAni, FucUnlockWinParams{p.id});
        ASSERT_NE(win, nullptr);
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&win->Picture()->transform());
        ASSERT_NE(rect, nullptr);
        EXPECT_FLOAT_EQ(rect->sizeDelta().x, p.size.x);
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, p.size.y);
        win->Hide();
        Seconds(0.1f);
    }
}

TEST_F(UnlockWindowsTest, TheUnlockWindowOpensWithItsSoundAndFadesInItsButton) {
    auto* win = OpenNow<UIFucUnlockAni>(WinID::UIFucUnlockAni);
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->Data(), nullptr);
    EXPECT_EQ(win->Data()->Id, "bet");
    EXPECT_EQ(win->NameText()->text(), "Bets");
    EXPECT_EQ(sounds_.played(), std::vector<std::string>{UIFucUnlockAni::OpenSound});
    EXPECT_FALSE(win->ButtonGroup()->gameObject().activeSelf());
    Seconds(UIFucUnlockAni::ButtonDelay);
    EXPECT_TRUE(win->ButtonGroup()->gameObject().activeSelf());
    EXPECT_LT(win->ButtonGroup()->alpha(), 1);
    Seconds(UIFucUnlockAni::ButtonFadeSeconds);
    EXPECT_FLOAT_EQ(win->ButtonGroup()->alpha(), 1);
}

// A queued offer (a gift bag after the start) would cover the unlock button: the queue
// waits while the window shows and goes on once it has gone.
TEST_F(UnlockWindowsTest, TheQueueWaitsWhileTheUnlockWindowShows) {
    auto* win = OpenNow<UIFucUnlockAni>(WinID::UIFucUnlockAni);
    ASSERT_NE(win, nullptr);
    bool ran = false;
    auto task = GameTask::Create([&ran] { ran = true; }, {}, 0);
    ASSERT_NE(task, nullptr);
    task->Invoke();
    Seconds(1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(manager_->IsWinOpened(WinID::UIFucUnlockAni));
    win->Hide();
    Seconds(1);
    EXPECT_TRUE(ran);
}

TEST_F(UnlockWindowsTest, TappingAfterTheEnergyFellClosesWithTheTipAndSendsNothing) {
    mgr_->ActiveGuide();
    ASSERT_NE(mgr_->Task(), nullptr);
    auto* win = OpenNow<UIFucUnlockAni>(WinID::UIFucUnlockAni);
    ASSERT_NE(win, nullptr);
    Global::userData->Energy()->set_RealValue(29);
    win->UnlockBtnClick();
    Seconds(0.1f);
    EXPECT_FALSE(manager_->IsWinOpened(WinID::UIFucUnlockAni));
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"FucUnlock.starless"});
    EXPECT_EQ(mgr_->Task(), nullptr);
    EXPECT_FALSE(mgr_->GetFucUnlockStateById("bet"));
}

TEST_F(UnlockWindowsTest, AFailedUnlockClosesWithoutFlightAndASuccessFliesAndStartsTheGuide) {
    struct Case {
        bool success;
        std::size_t flights;
    };
    for (const Case& c : std::vector<Case>{{false, 0}, {true, 1}}) {
        SCOPED_TRACE(c.success);
        flights_.clear();
        auto* win = OpenNow<UIFucUnlockAni>(WinID::UIFucUnlockAni);
        ASSERT_NE(win, nullptr);
        mgr_->ActiveGuide();
        win->UnlockFucResultHandle(c.success);
        Seconds(0.1f);
        EXPECT_FALSE(manager_->IsWinOpened(WinID::UIFucUnlockAni));
        ASSERT_EQ(flights_.size(), c.flights);
        if (c.success) {
            EXPECT_EQ(flights_[0]->DestinationInfo.Destination, PushRewardInfo::PropFlyDestination::WheelRotate);
            // The bet feature's guide was asked for, and the unlock guide's task queued again.
            EXPECT_TRUE(GuideMgr::HasInstance());
            EXPECT_NE(mgr_->Task(), nullptr);
        } else {
            EXPECT_EQ(mgr_->Task(), nullptr);
        }
    }
}

TEST_F(UnlockWindowsTest, TheUnlockGuidePointsAtTheRegisteredEntranceUntilItIsTapped) {
    // The entrance's button, on a canvas of its own.
    engine::GameObject* canvas = engine::GameObject::Create("EntranceCanvas");
    canvas->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* button = engine::GameObject::Create("UnlockEntrance", &canvas->transform());
    button->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({120, 120});
    button->AddComponent<engine::ui::Image>();
    button->AddComponent<engine::ui::Button>();
    auto clicks = std::make_shared<int>(0);
    button->GetComponent<engine::ui::Button>()->onClick().AddListener([clicks] { ++*clicks; });

    // The activity centre's answer: whether the entrance stands in a top column.
    struct Entrance final : IUnlockEntrance {
        bool IsUnlockEntranceShown() override { return shown; }
        bool shown = false;
    } entrance;
    Services::Provide<IUnlockEntrance>(entrance, &entrance);

    mgr_->ActiveGuide();
    Seconds(1);
    // Without the entrance the task waits, even with its button registered.
    EXPECT_FALSE(GuideMgr::Instance().IsForceGuideingById(GuideID::FucUnlock));
    GuideMgr::Instance().SetTarget(GuideTargetID::ActivityUnlockBtn, &button->transform(), GuideTargetType::UI);
    Seconds(1);
    EXPECT_FALSE(GuideMgr::Instance().IsForceGuideingById(GuideID::FucUnlock));
    entrance.shown = true;
    RunUntil([&] { return UIGuide::Instance() && !UIGuide::Instance()->FingerHidden(); });
    EXPECT_TRUE(GuideMgr::Instance().IsForceGuideingById(GuideID::FucUnlock));
    EXPECT_EQ(UIGuide::Instance()->finger()->target, GuideTargetID::ActivityUnlockBtn);
    EXPECT_TRUE(engine::ui::Click(*button));
    RunUntil([&] { return !GuideMgr::Instance().IsForceGuideingById(GuideID::FucUnlock); });
    EXPECT_EQ(*clicks, 1);
    // Never reported finished: it can run again for the next feature.
    EXPECT_FALSE(GuideMgr::Instance().IsGuideFinish(GuideID::FucUnlock));
    Services::RemoveAllFor(&entrance);
    engine::Destroy(canvas);
}


TEST_F(UnlockWindowsTest, TappingTheEntranceOpensTheUnlockWindowOrTheLockWindow) {
    struct Case {
        const char* name;
        std::int64_t energy;
        WinID opened;
    };
    for (const Case& c : std::vector<Case>{{"bet can be unlocked", 50, WinID::UIFucUnlockAni},
                                           {"too little energy", 10, WinID::UIFucUnlock}}) {
        SCOPED_TRACE(c.name);
        Global::userData->Energy()->set_RealValue(c.energy);
        mgr_->ActiveGuide();
        const std::shared_ptr<GameTask> before = mgr_->Task();
        engine::RoutineHandle tap = mgr_->StartRoutine(mgr_->OnUnlockBtnClick());
        RunUntil([&] { return !tap.IsRunning(); });
        EXPECT_TRUE(manager_->IsWinOpened(c.opened));
        if (c.opened == WinID::UIFucUnlock) {
            // The lock window drops the guide's task and queues a new one.
            ASSERT_NE(mgr_->Task(), nullptr);
            EXPECT_NE(mgr_->Task(), before);
        } else {
            EXPECT_EQ(mgr_->Task(), before);
        }
        manager_->GetWinInstance(c.opened)->CloseWithoutParam();
        Seconds(1);
    }
}

}  // namespace
}  // namespace game::test

/*
 * Runs a real NavigationMgr on a game object and checks its page state, its per-tab records, and
 * what it passes to the event center, the service registry and a pager. Page checks combine the
 * index set on the manager with the status of a stub camera published through Global, so tests
 * move the two separately. The fixture logs three tab events in arrival order, and several tests
 * compare that whole log, so an extra event fails them as surely as a missing one. Pager and guide
 * are plugged in by the tests that need them.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "features/main/NavigationData.h"
#include "features/main/NavigationMgr.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "assets/IFucUnlock.h"
#include "state/IGuide.h"

namespace game::test {

namespace {

// A camera that only reports a status.
class StillCamera final : public GameCamera {
public:
    // The default agrees with the manager's start page 2, so a fresh fixture is already on the
    // wheel page; a test that wants another view has to change this as well as the page.
    CameraStatus status = CameraStatus::Wheel;
    CameraStatus Status() const override { return status; }
    CloudManage* Cloud() const override { return nullptr; }
    bool IsPlaying() const override { return false; }
    bool IsShaking() const override { return false; }
    engine::Camera* CameraComponent() const override { return nullptr; }
    engine::Camera* GetCamera(int) const override { return nullptr; }
    // The bare co_return makes this a coroutine that ends without waiting, so whoever awaits the
    // move goes straight on; status is left alone, and tests set it by hand.
    engine::Routine Play(CameraStatus, std::any, std::function<void()>) override { co_return; }
    engine::Routine Shake(float) override { co_return; }
    void SetScale(int, float, float) override {}
    void ResetScale(int, float) override {}
};

// Turns each call into a word, so order and count can be compared in one go. The second flag of
// ShowNaviationPage is not recorded, so no test here can tell its two values apart.
class RecordingPager final : public INavigationPager {
public:
    std::vector<std::string> calls;
    void HandleGestureResponse(bool on) override { calls.push_back(on ? "gesture on" : "gesture off"); }
    void ShowNaviationPage(bool isShow, bool) override { calls.push_back(isShow ? "show" : "hide"); }
};

// One object stands in for both interfaces. The two guide queries share the notNovice flag and the
// other answers are fixed, so a test row changes the outcome through that flag alone.
class GuideAnswer final : public IGuide, public IFucUnlock {
public:
    bool notNovice = false;
    bool IsGuidingIncludeOptional() override { return notNovice; }
    bool IsNotNoviceGuideing() override { return notNovice; }
    bool IsForceGuideingById(int) override { return false; }
    int PetGuideId() override { return 0; }
    void SetPetEnterEffectShown() override {}
    void SetTarget(GuideTargetID, engine::Transform*, GuideTargetType) override {}
    bool IsActOpen(std::string_view, bool) override { return true; }
};

// Builds the manager and the camera on separate objects, so a test can destroy either one and see
// how the rest behaves.
class NavigationMgrTest : public ServicesTest {
protected:
    // The base fixture and the reset fakes come first, since the manager registers itself as a
    // service when it is added. The camera is published through Global because that is where the
    // manager looks for it.
    void SetUp() override {
        ServicesTest::SetUp();
        test::ResetCoreFakes();
        go_ = engine::GameObject::Create("GameController");
        mgr_ = go_->AddComponent<NavigationMgr>();
        camGo_ = engine::GameObject::Create("Camera");
        camera_ = camGo_->AddComponent<StillCamera>();
        Global::set_Camera(camera_);
        // The lambda copies name: the reference ends with each turn of the loop, while the
        // listener lives on. An entry reads as event name, space, page id, for example
        // "ShowNavigationBubble wheel".
        for (const TypedEventName<std::string>& name : {EventNames::RefreshNavigationNoticeStatus,
                                                        EventNames::RefreshNavigationSpecialStatus,
                                                        EventNames::ShowNavigationBubble})
            EventCenter::AddListener(
                name, [this, name](const std::string& id) { events_.push_back(std::string(name.name()) + " " + id); },
                this);
    }
    // Undoes SetUp backwards. The global camera is cleared before its object is destroyed, so
    // nothing can reach a dead camera through Global.
    void TearDown() override {
        Global::set_Camera(nullptr);
        engine::Destroy(camGo_);
        engine::Destroy(go_);
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }

    // A test that destroys this object or the camera's must null the pointer, or TearDown would
    // destroy it a second time.
    engine::GameObject* go_ = nullptr;
    engine::GameObject* camGo_ = nullptr;
    NavigationMgr* mgr_ = nullptr;
    StillCamera* camera_ = nullptr;
    std::vector<std::string> events_;
};

// A page whose bubble is wanted, to see when it is reported.
class BubblePage final : public NavigationData {
public:
    // With the page's own wish fixed at true, IsBubble depends on page and camera alone.
    bool IsShowBubble() const override { return true; }
};

}  // namespace

// Page 2 is the wheel, and -1 means no page came before it. The service lives as long as the
// component: once the object is destroyed and a frame has run, the registry no longer has it.
TEST_F(NavigationMgrTest, StartsOnTheWheelAndProvidesTheService) {
    EXPECT_EQ(mgr_->CurrentPage(), 2);
    EXPECT_EQ(mgr_->LastPageIndex(), -1);
    EXPECT_EQ(mgr_->NavigationGroupCanvasLayerOrder(), 20);
    EXPECT_FALSE(mgr_->ForceHideNavitationBar());
    EXPECT_EQ(&Services::Get<INavigation>(), static_cast<INavigation*>(mgr_));
    engine::Destroy(go_);
    go_ = nullptr;
    engine().RunFrames(1);
    EXPECT_FALSE(Services::Has<INavigation>());
}

// Indexes 0 to 4 have records and both neighbours, -1 and 5, give null. Lookup by index and by
// name must return the same shared object, or counts set through one would not show through the
// other.
TEST_F(NavigationMgrTest, RecordsByIndexAndName) {
    struct Case {
        int index;
        const char* name;  // null: no record
        // The flags default to false, so the two rows without a record can leave them out.
        bool guardCard = false, build = false, unionPage = false, lockedInTutorial = false,
             hidesDotsWhenSelected = false;
    } cases[] = {
        {-1, nullptr},
        {0, "shop", false, false, false, false, true},
        {1, "guardCard", true, false, false, true, false},
        {2, "wheel", false, false, false, false, true},
        {3, "build", false, true, false, false, false},
        {4, "union", false, false, true, true, false},
        {5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        NavigationDataPtr data = mgr_->GetNavigationDataByIndex(c.index);
        if (!c.name) {
            EXPECT_EQ(data, nullptr);
            continue;
        }
        // An assert rather than an expect, because the lines after it dereference the record.
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->ID, c.name);
        EXPECT_EQ(mgr_->GetNavigationDataByName(c.name), data);
        // The casts are compared in both directions: each special type must sit in its own slot
        // and must not turn up in another.
        EXPECT_EQ(dynamic_cast<NavigationDataGuardCard*>(data.get()) != nullptr, c.guardCard);
        EXPECT_EQ(dynamic_cast<NavigationBuildData*>(data.get()) != nullptr, c.build);
        EXPECT_EQ(dynamic_cast<NavigationDataUnion*>(data.get()) != nullptr, c.unionPage);
        EXPECT_EQ(data->IsLockOnNoviceGuide(), c.lockedInTutorial);
        EXPECT_EQ(data->SelectedHideDotNotice(), c.hidesDotsWhenSelected);
        EXPECT_EQ(data->GetNoticeType(), NoticeType::None);
        EXPECT_FALSE(data->IsSpecial());
    }
    EXPECT_EQ(mgr_->GetNavigationDataByName("nope"), nullptr);
    // The factory makes a record for a name the manager does not know, while the manager's lookup
    // of an unknown name gives null.
    EXPECT_EQ(NavigationDataFactory::CreateNavigationData("other")->ID, "other");
}

// A page counts as shown when both the index and the camera have arrived. With page 2 and the
// camera on Build, neither the wheel nor the build check holds.
TEST_F(NavigationMgrTest, OnWheelAndBuildPageNeedPageAndCamera) {
    struct Case {
        int page;
        CameraStatus camera;
        bool wheel, build;
    } cases[] = {
        {2, CameraStatus::Wheel, true, false},
        {2, CameraStatus::Build, false, false},  // the camera is still moving
        {3, CameraStatus::Wheel, false, false},
        {3, CameraStatus::Build, false, true},
        {0, CameraStatus::Wheel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        mgr_->SetCurrentPage(c.page);
        camera_->status = c.camera;
        EXPECT_EQ(mgr_->IsOnWheelPage(), c.wheel);
        EXPECT_EQ(mgr_->IsOnBuildPage(), c.build);
        // This check looks at the index alone, so it is true even in the rows where the camera is
        // elsewhere.
        EXPECT_TRUE(mgr_->IsOnAssignPageByPageIndex(static_cast<NavigationPageIndex>(c.page)));
    }
    // Without a camera the wheel page is not reported, even at index 2. Global is cleared first,
    // and camGo_ is nulled for TearDown.
    Global::set_Camera(nullptr);
    engine::Destroy(camGo_);
    camGo_ = nullptr;
    engine().RunFrames(1);
    mgr_->SetCurrentPage(2);
    EXPECT_FALSE(mgr_->IsOnWheelPage());
}

// Empty text raises no event. Real text is stored in TipsWords and announced with the page's id.
TEST_F(NavigationMgrTest, BubbleNeedsTextAndTheSlotView) {
    NavigationDataPtr wheel = mgr_->GetNavigationDataByName("wheel");
    wheel->ShowBubble("");
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(wheel->TipsWords, "");
    wheel->ShowBubble("spin!");
    EXPECT_EQ(wheel->TipsWords, "spin!");
    EXPECT_EQ(events_, std::vector<std::string>{"ShowNavigationBubble wheel"});
    // Page 2 and the Wheel camera both hold at this point, so the false comes from the page itself
    // and not from the view.
    EXPECT_FALSE(wheel->IsBubble());  // the plain page never wants one

    BubblePage page;
    // The last row is a settled build page, yet the bubble stays off: it belongs to the wheel
    // view, whichever page owns it.
    struct Case {
        int page;
        CameraStatus camera;
        bool bubble;
    } cases[] = {{2, CameraStatus::Wheel, true}, {2, CameraStatus::Build, false}, {3, CameraStatus::Build, false}};
    for (const Case& c : cases) {
        mgr_->SetCurrentPage(c.page);
        camera_->status = c.camera;
        EXPECT_EQ(page.IsBubble(), c.bubble) << c.page;
    }
}

// Turning gestures off reaches the pager whatever the guide says. Turning them on gets through
// only when a guide is provided and it answers true to the not-novice question.
TEST_F(NavigationMgrTest, HandleGestureResponse) {
    auto guide = std::make_shared<GuideAnswer>();
    struct Case {
        bool response;
        bool guideProvided;
        bool forcedGuideOtherThanTutorial;
        std::vector<std::string> calls;
    } cases[] = {
        {false, false, false, {"gesture off"}},
        {false, true, true, {"gesture off"}},
        {true, false, false, {}},  // no guide runs
        {true, true, false, {}},   // the tutorial (or nothing forced) is the current guide
        {true, true, true, {"gesture on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.response << c.guideProvided << c.forcedGuideOtherThanTutorial);
        // Rows share one registry, so what the row before provided has to go first; otherwise the
        // rows without a guide would still find one.
        Services::Remove<IGuide>();
        Services::Remove<IFucUnlock>();
        if (c.guideProvided) Services::Provide<IGuide>(*guide, this);
        if (c.guideProvided) Services::Provide<IFucUnlock>(*guide, this);
        guide->notNovice = c.forcedGuideOtherThanTutorial;
        // A new pager for each row keeps the call lists apart. It dies at the end of the row, so
        // the next row must set its own before the manager is called again.
        RecordingPager pager;
        mgr_->SetPager(&pager);
        mgr_->HandleGestureResponse(c.response);
        EXPECT_EQ(pager.calls, c.calls);
    }
    // The last row's pager is already gone, so it is detached before the next call.
    mgr_->SetPager(nullptr);
    mgr_->HandleGestureResponse(false);  // no pager: dropped
}

// The scene type given to a jump is kept until the next page change, which carries it and then
// resets it to NavigaionTab. Here the 7 goes out with the change to page 3, and the change to page
// 0 is back at type 0.
TEST_F(NavigationMgrTest, PageChangeCarriesTheJumpsSceneTypeOnce) {
    std::vector<std::string> seen;
    EventCenter::AddListener(
        EventNames::OnSelectedPageChange,
        [&](const SelectPageChangeParam& p) {
            seen.push_back("change " + std::to_string(static_cast<int>(p.SelectedPage)) + " type " +
                           std::to_string(static_cast<int>(p.SceneType)));
        },
        this);
    EventCenter::AddListener(
        EventNames::JumpToAssignedPage,
        [&](NavigationPageIndex index) { seen.push_back("jump " + std::to_string(static_cast<int>(index))); }, this);
    EventCenter::AddListener(
        EventNames::PlayNavigationIconHitAni,
        [&](std::int32_t index) { seen.push_back("hit " + std::to_string(index)); }, this);
    const auto other = static_cast<SelectPageChangeSceneType>(7);
    // A jump posts its own event and does not change the page: "jump 2" is logged without a
    // "change 2".
    mgr_->JumpToAssignedPage(NavigationPageIndex::Wheel, other);  // the page already shown
    EXPECT_EQ(mgr_->ChangeSceneType(), other);
    mgr_->SetCurrentPage(3);
    EXPECT_EQ(mgr_->ChangeSceneType(), SelectPageChangeSceneType::NavigaionTab);
    mgr_->SetCurrentPage(0);
    // Playing the hit animation posts an event for icon 1, while the current page stays 0.
    mgr_->PlayNavigationIconHitAni(NavigationPageIndex::GuardCard);
    EXPECT_EQ(seen, (std::vector<std::string>{"jump 2", "change 3 type 7", "change 0 type 0", "hit 1"}));
    // The pages went 2, 3, 0, so the last page is the one just left, not the one the test began
    // on.
    EXPECT_EQ(mgr_->LastPageIndex(), 3);
    EXPECT_EQ(mgr_->CurrentPageIndex(), NavigationPageIndex::Shop);
}

TEST_F(NavigationMgrTest, ProgressReachesItsListeners) {
    std::vector<float> progress;
    auto listener = [&](float p) { progress.push_back(p); };
    // The listener list is static and so outlives this test. It must be cleared before progress
    // goes out of scope, or a later change would write to a dead vector.
    INavigation::OnProgressValueChanged.Add(listener);
    // 0.25 and 1 are exact in binary floating point, so comparing with equality is sound.
    mgr_->SetCurrentTotalProgress(0.25f);
    mgr_->SetCurrentTotalProgress(1.0f);
    INavigation::OnProgressValueChanged.Clear();
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(mgr_->CurrentTotalProgress(), 1.0f);
}

// The two counts are not added up: 2 universal cards and 4 messages give a red number of 2.
// Messages count when there are no universal cards, and universal cards alone make the tab
// special.
TEST_F(NavigationMgrTest, CardTabCounts) {
    auto card = std::dynamic_pointer_cast<NavigationDataGuardCard>(mgr_->GetNavigationDataByName("guardCard"));
    ASSERT_NE(card, nullptr);
    struct Case {
        int universal, messages;
        int red;
        bool special;
        NoticeType type;
    } cases[] = {
        {0, 0, 0, false, NoticeType::None},
        {0, 4, 4, false, NoticeType::RedDot},
        {2, 4, 2, true, NoticeType::RedDot},  // universal cards win over message notices
        {1, 0, 1, true, NoticeType::RedDot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.universal << "/" << c.messages);
        card->SetCardNums(c.universal, c.messages);
        EXPECT_EQ(card->RedNum(), c.red);
        EXPECT_EQ(card->IsRedNotice(), c.red > 0);
        EXPECT_EQ(card->IsSpecial(), c.special);
        EXPECT_EQ(card->GetNoticeType(), c.type);
        EXPECT_EQ(card->GreenNum(), 0);
    }
    card->TriggerGreenNotice();
    EXPECT_TRUE(card->GreenNoticeFlag());
    EXPECT_FALSE(card->IsGreenNotice());  // the flag never makes a green dot
    card->ClearNotice();
    EXPECT_FALSE(card->GreenNoticeFlag());
    card->TriggerRedNotice();
    // The log covers everything since SetUp, the SetCardNums calls included: three status
    // refreshes, then a single special refresh at the end.
    EXPECT_EQ(events_, (std::vector<std::string>{"RefreshNavigationNoticeStatus guardCard",
                                                 "RefreshNavigationNoticeStatus guardCard",
                                                 "RefreshNavigationNoticeStatus guardCard",
                                                 "RefreshNavigationSpecialStatus guardCard"}));
}

// An application counts as red, while task and sign rewards each add one green. With all three set
// the counts are 1 and 2, and the type shown is red.
TEST_F(NavigationMgrTest, UnionAndBuildTabCounts) {
    auto unionPage = std::dynamic_pointer_cast<NavigationDataUnion>(mgr_->GetNavigationDataByName("union"));
    ASSERT_NE(unionPage, nullptr);
    struct Case {
        bool apply, task, sign;
        int red, green;
        NoticeType type;
    } cases[] = {
        {false, false, false, 0, 0, NoticeType::None},
        {true, false, false, 1, 0, NoticeType::RedDot},
        {false, true, false, 0, 1, NoticeType::GreenDot},
        {false, true, true, 0, 2, NoticeType::GreenDot},
        {true, true, true, 1, 2, NoticeType::RedDot},  // red wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.apply << c.task << c.sign);
        // All three are written in each row, false as well as true, because the same record
        // carries over from the row before.
        unionPage->SetUnionRed(NavigationDataUnion::ApplyMessage, c.apply);
        unionPage->SetUnionRed(NavigationDataUnion::TaskReward, c.task);
        unionPage->SetUnionRed(NavigationDataUnion::SignReward, c.sign);
        EXPECT_EQ(unionPage->RedNum(), c.red);
        EXPECT_EQ(unionPage->GreenNum(), c.green);
        EXPECT_EQ(unionPage->IsNotice(), c.red + c.green > 0);
        EXPECT_EQ(unionPage->GetNoticeType(), c.type);
    }

    auto build = std::dynamic_pointer_cast<NavigationBuildData>(mgr_->GetNavigationDataByName("build"));
    ASSERT_NE(build, nullptr);
    // Zero has to clear the notice, not show a green dot with a 0.
    for (int n : {0, 3}) {
        build->SetCanBuildNum(n);
        EXPECT_EQ(build->GreenNum(), n);
        EXPECT_EQ(build->GetNoticeType(), n ? NoticeType::GreenDot : NoticeType::None);
    }
    mgr_->RefreshNotice("union");
    mgr_->RefreshNotice("build");
    // After all the setter calls above, the log holds just these two entries, one for each tab
    // refreshed.
    EXPECT_EQ(events_, (std::vector<std::string>{"RefreshNavigationNoticeStatus union",
                                                 "RefreshNavigationNoticeStatus build"}));
}

// Step 0 leaves every page open. At step 3, pages 1 and 4 are locked, the same two whose records
// say they lock during the tutorial.
TEST_F(NavigationMgrTest, LockedPagesOpenOnlyOutsideTheTutorial) {
    auto user = std::make_shared<UserData>();
    Global::userData = user;
    struct Case {
        int guideStep;
        std::vector<bool> unlocked;  // by page index
    } cases[] = {
        {0, {true, true, true, true, true}},
        {3, {true, false, true, true, false}},  // the shop's own record comes with the shop
    };
    for (const Case& c : cases) {
        // The same records answer both rows, so the lock follows the user's current step and is
        // not fixed when a record is made.
        user->set_GuideStep(c.guideStep);
        std::vector<bool> unlocked;
        for (int i = 0; i < 5; ++i) unlocked.push_back(mgr_->GetNavigationDataByIndex(i)->IsUnlock());
        EXPECT_EQ(unlocked, c.unlocked) << c.guideStep;
    }
}

// A request made with no pager is lost, not queued: had it been kept, the list would begin with
// two "hide" entries.
TEST_F(NavigationMgrTest, PagerRequestsWaitForThePager) {
    RecordingPager pager;
    mgr_->ShowNaviationPage(false, true);  // dropped
    mgr_->SetPager(&pager);
    // Goes through the registered interface to show that it leads to the same manager, and so to
    // the same pager.
    Services::Get<INavigation>().ShowNaviationPage(false, true);
    Services::Get<INavigation>().ShowNaviationPage(true, false);
    // Detached while the pager is still alive, because the manager outlives this local until
    // TearDown.
    mgr_->SetPager(nullptr);
    EXPECT_EQ(pager.calls, (std::vector<std::string>{"hide", "show"}));
}

}  // namespace game::test

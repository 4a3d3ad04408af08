/*
 * Checks how writes to a player's property values wait while a reward is on display and are
 * applied once it ends. A test hands a record to a reward manager living on a game object, then
 * lowers the static window flag and calls Finish on the record, in that order. The manager's
 * window seams are answered by static members that the tests read and set. Listeners note the
 * before and after events of a property change as text, so both the values and their order can be
 * compared. The manager also provides three services, which are expected to go away with its
 * object.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/Global.h"
#include "core/Services.h"
#include "core/tests/CoreFakes.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IFeatureQueries.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "enum.pb.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardMgr.h"
#include "ui/IRewards.h"

namespace game::test {

namespace {

// The reward manager with its window seams answered here, the windows' library not
// being part of this test.
class WindowlessRewardMgr : public RewardMgr {
public:
    // Static, so a test can set it without reaching the component. It outlives a single test for
    // the same reason, and SetUp has to put it back to false.
    static inline bool windowOpen = false;
    static inline std::vector<RewardDisplayInfoPtr> opened;

protected:
    bool IsAnyRewardWindowOpen() const override { return windowOpen; }
    // Records the info instead of building a window. Nothing here closes it again: a test sets
    // windowOpen to false itself before it calls Finish.
    void OpenDisplayWindow(const RewardDisplayInfoPtr& info) override {
        windowOpen = true;  // counts as open from the moment its creation starts
        opened.push_back(info);
    }
};

class PropertyDeferralTest : public ServicesTest {
protected:
    // The shared tables and the static members are cleared before the manager is added, so it
    // starts with no waiting value, no open window and no recorded info from an earlier test.
    void SetUp() override {
        ServicesTest::SetUp();
        test::ResetCoreFakes();
        RewardDataStageEventHandler::Instance().Clear();
        WindowlessRewardMgr::windowOpen = false;
        WindowlessRewardMgr::opened.clear();
        go_ = engine::GameObject::Create("GameController");
        mgr_ = go_->AddComponent<WindowlessRewardMgr>();
        // This listener and the next write to one list, so the tests compare the order across the
        // two events as well as the values.
        EventCenter::AddListener(
            EventNames::BeforePropertyChanged,
            [this](const ValueChangedInfo& info) {
                events_.push_back("before " + std::to_string(info.OriginValue) + "->" +
                                  std::to_string(info.TargetValue));
            },
            this);
        EventCenter::AddListener(
            EventNames::AfterPropertyChanged.With("money"),
            [this](std::int64_t shown) { events_.push_back("after " + std::to_string(shown)); }, this);
    }
    void TearDown() override {
        engine::Destroy(go_);
        WindowlessRewardMgr::opened.clear();
        RewardDataStageEventHandler::Instance().Clear();
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }

    // Set to null by the test that destroys the object itself, so TearDown does not pass on a
    // pointer to an object already destroyed.
    engine::GameObject* go_ = nullptr;
    // The component lives on go_, so the pointer must not be used once go_ is destroyed.
    RewardMgr* mgr_ = nullptr;
    std::vector<std::string> events_;
};

}  // namespace

TEST_F(PropertyDeferralTest, ValueOutsideADisplayAppliesAtOnce) {
    auto money = std::make_shared<UserPropertyData>("money", 100);
    // Writing the value already held, 100 over 100, raises no event.
    money->set_Value(100);
    EXPECT_TRUE(events_.empty());
    // The before event reports the shown value as the old one: with 90 on show and 100 stored,
    // writing 150 gives 90->150, not 100->150.
    money->set_ValueOnShow(90);
    money->set_Value(150);
    EXPECT_EQ(events_, (std::vector<std::string>{"before 90->150", "after 150"}));
    EXPECT_EQ(money->ValueText(), "150");
}

TEST_F(PropertyDeferralTest, TwoWritesDuringADisplayTheLastWins) {
    Global::userData->InsertPropertyData("money", 500);
    auto money = Global::userData->Money();
    // The record carries the new total, 800, beside the 300 gained. Starting from 500 the two
    // agree, and the total is what the first pair of events shows when the display ends.
    auto info = RewardDisplayInfo::Make(Json::parse(R"({"money":800,"reward":[{"type":"money","num":300}]})"));
    mgr_->DisplayReward(info);
    ASSERT_EQ(WindowlessRewardMgr::opened.size(), 1u);
    EXPECT_TRUE(mgr_->IsDisplayingReward());

    // Both writes are held back, so the real and the shown value stay at 500 and no event is
    // raised. The waiting 900 takes the place of the waiting 100, which is why 100 appears nowhere
    // in the final events.
    money->set_Value(100);
    money->set_Value(900);
    EXPECT_EQ(money->RealValue(), 500);
    EXPECT_EQ(money->ValueOnShow(), 500);
    EXPECT_TRUE(events_.empty());

    // An open window is enough for the manager to report a display, so the flag goes down before
    // Finish applies the values.
    WindowlessRewardMgr::windowOpen = false;
    info->Finish(0);
    // The reply's total first, then the value set during the display.
    EXPECT_EQ(events_, (std::vector<std::string>{"before 500->800", "after 800", "before 800->900", "after 900"}));
    EXPECT_EQ(money->Value(), 900);
}

TEST_F(PropertyDeferralTest, DisplayRewardQueueing) {
    int completed = 0;
    EventCenter::AddListener(
        EventNames::OnRewardDisplayComplete, [&](const RewardDisplayInfoPtr&) { ++completed; }, this);
    // Nothing to show: applied and completed at once.
    mgr_->DisplayReward(RewardMgr::GetDisplayParamsForStar(0));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(WindowlessRewardMgr::opened.empty());

    // Twice in one frame: the first opens the window, the second waits behind it.
    auto first = RewardDisplayInfo::Make("star", 1, 0);
    auto second = RewardDisplayInfo::Make("star", 2, 0);
    mgr_->DisplayReward(first);
    mgr_->DisplayReward(second);
    EXPECT_EQ(WindowlessRewardMgr::opened.size(), 1u);
    EXPECT_EQ(mgr_->QueuedRewardCount(), 1u);
    // Asking for the next record takes it out of the queue: the first call returns the waiting
    // one, the second finds nothing left.
    EXPECT_EQ(mgr_->GetNextRewardDisplayInfo(), second);
    EXPECT_EQ(mgr_->GetNextRewardDisplayInfo(), nullptr);
}

TEST_F(PropertyDeferralTest, LogoutEmptiesTheQueueAndTables) {
    // With a window already counted as open, even the first record goes to the queue, and the
    // money write below is held as a resume action.
    WindowlessRewardMgr::windowOpen = true;
    mgr_->DisplayReward(RewardDisplayInfo::Make("star", 1, 0));
    Global::userData->Money()->set_Value(5);
    EXPECT_TRUE(RewardDataStageEventHandler::Instance().HasResumeAction("money"));
    EXPECT_EQ(mgr_->QueuedRewardCount(), 1u);
    // Logout has to drop both the queued record and the waiting value, or they would still be
    // there for the next account.
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_EQ(mgr_->QueuedRewardCount(), 0u);
    EXPECT_FALSE(RewardDataStageEventHandler::Instance().HasResumeAction("money"));
}

TEST_F(PropertyDeferralTest, IslandCoefficientOnCoinsOnly) {
    mgr_->SetIslandCoefficient(1.5f);
    // Each end of the range is scaled by itself and loses its fraction: 7 x 1.5 = 10.5 gives 10,
    // and 9 x 1.5 = 13.5 gives 13. The star entry below keeps its 7.
    auto coins = mgr_->GetRewardByIslandCoefficient(RewardDetailData("money", 7, 9, 0));
    EXPECT_EQ(coins->minNum, 10);
    EXPECT_EQ(coins->maxNum, 13);
    auto stars = mgr_->GetRewardByIslandCoefficient(RewardDetailData("star", 7, 9, 0));
    EXPECT_EQ(stars->minNum, 7);
}

TEST_F(PropertyDeferralTest, StarRemembersItsTotalPerLoginKind) {
    // The order of the passes matters. The guest pass stores 12 and expects the other key to read
    // 0 still; the second pass stores 13 under the other key and expects the guest's 12 to be
    // untouched.
    for (bool guest : {true, false}) {
        test::CoreAnswers answers;
        answers.IsGuest = [guest] { return guest; };
        test::InstallCoreFakes(std::move(answers));
        UserPropertyData_Star star(3);
        star.set_Value(guest ? 12 : 13);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(UserPropertyData_Star::GuestPrefsKey), 12);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(UserPropertyData_Star::FacebookPrefsKey), guest ? 0 : 13);
        EXPECT_EQ(star.Value(), guest ? 12 : 13);
    }
}

TEST_F(PropertyDeferralTest, ProvidesTheDisplayAndPropertyServices) {
    EXPECT_TRUE(Services::Has<IPropertyDeferral>());
    EXPECT_TRUE(Services::Has<IRewardDisplay>());
    EXPECT_TRUE(Services::Has<IRewards>());
    EXPECT_FALSE(Services::Get<IRewardDisplay>().IsDisplayingReward());
    // The flag alone makes the service report a display, with no record handed to the manager.
    WindowlessRewardMgr::windowOpen = true;
    EXPECT_TRUE(Services::Get<IRewardDisplay>().IsDisplayingReward());
    WindowlessRewardMgr::windowOpen = false;

    std::vector<std::string> shown;
    Services::Get<IRewardDisplay>().RegisterRewardDisplayAction(
        "money", [&](const std::string& key, std::int64_t num) { shown.push_back(key + " " + std::to_string(num)); });
    // The record is not passed to the manager here: ModifyPropertyDirectly is enough to run the
    // registered action with the key and the amount.
    RewardDisplayInfo::Make("money", 40, 0)->ModifyPropertyDirectly();
    EXPECT_EQ(shown, std::vector<std::string>{"money 40"});
    EXPECT_EQ(Services::Get<IRewards>().GetPropertyNameText("money", 0), PropertyUtils::GetPropertyNameText("money", 0));

    engine::Destroy(go_);
    go_ = nullptr;
    engine().RunFrames(1);
    EXPECT_FALSE(Services::Has<IRewardDisplay>());
    EXPECT_FALSE(Services::Has<IRewards>());
    EXPECT_FALSE(Services::Has<IPropertyDeferral>());
}

TEST_F(PropertyDeferralTest, DisplayRewardRoutineEndsWithTheDisplay) {
    Json data = Json::parse(R"({"reward":[{"type":"star","num":3}]})");
    // The routine is started and given two frames, after which the window must have been asked
    // for. The two strings arrive in the record as the bottom tip and the shadow title.
    engine::RoutineHandle run = CoroutineProxy::Start(RewardMgr::DisplayReward(data, "bottom", "title"));
    engine().RunFrames(2);
    ASSERT_EQ(WindowlessRewardMgr::opened.size(), 1u);
    const RewardDisplayInfoPtr info = WindowlessRewardMgr::opened[0];
    EXPECT_EQ(info->customBottomTip, "bottom");
    EXPECT_TRUE(info->ShowBox);
    EXPECT_EQ(info->shadowTitle, "title");
    // The routine keeps running while the window is open and the record unfinished. Once both have
    // changed, two more frames must see it ended.
    EXPECT_TRUE(run.IsRunning());
    WindowlessRewardMgr::windowOpen = false;
    info->Finish(0);
    engine().RunFrames(2);
    EXPECT_FALSE(run.IsRunning());
}

}  // namespace game::test

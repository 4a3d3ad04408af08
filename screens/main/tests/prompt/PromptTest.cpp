// The push-permission prompt: when a building step queues it (twice per app version, once
// per island, never once allowed, during the tutorial or on a completed island, and not
// for the top level on the first islands), what its confirm asks of the phone, and the
// iOS first confirm.

#include <gtest/gtest.h>

#include "core/DynamicConfig.h"
#include "core/IslandData.h"
#include "core/PrefsKeys.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/tests/ClientSetting.h"
#include "core/Utils.Platform.h"
#include "engine/Application.h"
#include "engine/ui/Selectable.h"
#include "features/main/entrance/NotificationContext.h"
#include "platform/DeviceServicesHeadless.h"
#include "platform/PushAuthorizationHeadless.h"
#include "screens/main/NotificationPanel.h"
#include "screens/main/tests/EntranceFixture.h"
#include "state/GameTask.h"
#include "state/TaskManager.h"
#include "table.pb.h"
#include "ui/UISmallWin.h"

namespace game::test {
namespace {

class FiveBuildings final : public IIslandConfig {
public:
    std::int32_t BuildingNum() const override { return 5; }
    std::int32_t BuildingMaxLevel() const override { return 4; }
    std::int64_t GetBuildingPrice(std::int32_t, std::int32_t, bool) const override { return 0; }
    Discount DiscountCfg() const override { return {}; }
};

// Sets the lowest island that may prompt: with 5, island 3 is refused, and 0 refuses none.
void MinIsland(int id) { SetClientSetting("ShowNotificationPanelIslandId", std::to_string(id)); }

class PromptTest : public EntranceTest {
protected:
    void SetUp() override {
        EntranceTest::SetUp();
        tasks_ = engine::GameObject::Create("Tasks")->AddComponent<TaskManager>();
        Utils::BindNativeServices({nullptr, nullptr, nullptr, permission_, nullptr});
        platform::IPushAuthorization::Install(authorization_);
        // The island is shared global state, so the old one is kept here and put back in TearDown.
        savedIsland_ = Global::islandData;
        Global::islandData = std::make_shared<IslandData>();
        Island(3);
        for (const char* key : {PrefsKeys::PreviousVersion, PrefsKeys::NotificationTimes, PrefsKeys::IsIosPopup})
            UserPrefs::DeleteKey(key);
        // Each island has its own counter key, so the ids used by the tests are listed here. A
        // test with a new id needs its key added, or a saved count could suppress its prompt.
        for (int island : {3, 4, 10, 12}) UserPrefs::DeleteKey(IslandKey(island));
        // With the stored version equal to the running one, the counters are not restarted on the
        // first call. The update case stores another version on purpose.
        UserPrefs::SetString(PrefsKeys::PreviousVersion, Global::FullVersion());
    }
    void TearDown() override {
        Global::userData->set_GuideStep(0);
        Global::islandData = savedIsland_;
        Utils::ResetNativeServices();
        engine::Application::set_platform(engine::RuntimePlatform::Android);
        NotificationContext::Instance().Clear();
        EntranceTest::TearDown();
    }
    static std::string IslandKey(int island) { return StringUtils::Format(PrefsKeys::CurIslandNotificationTimes, island); }
    // Gives the island five equal buildings. It counts as completed when they are at the top
    // level, 4, with full hp of 1.
    static void Island(int id, int level = 1, float hp = 1) {
        Global::islandData->islandId = id;
        Global::islandData->config = std::make_shared<FiveBuildings>();
        Global::islandData->buildingDataList.assign(5, IslandBuildingData{level, hp, 0});
    }
    bool Queued() const { return tasks_->IsTaskInvoke(GameTaskNames::Notification); }
    // Replaces the task manager to empty its queue. The old one is switched off and gets a frame
    // to go away before the new one is made, and tasks_ must then point to the new one for
    // Queued() to work.
    void ClearQueue() {
        tasks_->gameObject().SetActive(false);
        engine::Destroy(&tasks_->gameObject());
        Frames(1);
        tasks_ = engine::GameObject::Create("Tasks")->AddComponent<TaskManager>();
    }

    TaskManager* tasks_ = nullptr;
    // Declared before authorization_, which is built from it; members are initialised in this
    // order. It starts as not allowed, as otherwise no prompt would be queued.
    std::shared_ptr<platform::PushPermissionHeadless> permission_ = std::make_shared<platform::PushPermissionHeadless>(false);
    std::shared_ptr<platform::PushAuthorizationHeadless> authorization_ =
        std::make_shared<platform::PushAuthorizationHeadless>(permission_);
    std::shared_ptr<IslandData> savedIsland_;
};

TEST_F(PromptTest, ABuildStepQueuesThePromptOncePerIslandAndTwicePerVersion) {
    NotificationContext& context = NotificationContext::Instance();
    context.ShowNotification(2);
    EXPECT_TRUE(Queued());
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::NotificationTimes), 1);
    EXPECT_EQ(UserPrefs::GetInt(IslandKey(3)), 1);
    ClearQueue();
    // Island 3 already has its count of 1, so this call is refused although the version count is
    // only 1 of 2.
    context.ShowNotification(2);  // the same island
    EXPECT_FALSE(Queued());
    Island(4);
    context.ShowNotification(2);
    EXPECT_TRUE(Queued());
    ClearQueue();
    // Island 12 has no count yet and is not completed, so only the version count of 2 can refuse
    // the call below.
    Island(12, 1, 0.5f);
    context.ShowNotification(2);  // two already this version
    EXPECT_FALSE(Queued());
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::NotificationTimes), 2);
    // An update starts the counters again (the current island's only).
    UserPrefs::SetString(PrefsKeys::PreviousVersion, "0.0.1.1");
    context.ShowNotification(2);
    EXPECT_TRUE(Queued());
    EXPECT_EQ(UserPrefs::GetString(PrefsKeys::PreviousVersion), Global::FullVersion());
    // The restart sets the count to zero and the prompt just queued makes it 1, not 3.
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::NotificationTimes), 1);
}

TEST_F(PromptTest, NoPromptWhenTheRulesSayNo) {
    struct Case {
        const char* name;
        int island, level;
        float hp;
        bool allowed, tutorial;
        int minIsland;
        int stepLevel;
        bool queued;
    };
    // Level 4 is the top level here. It is refused on island 3 and accepted on island 10, while
    // level 3 passes on island 3.
    for (const Case& c : {
             Case{"a lower level on island 3", 3, 1, 1, false, false, 0, 3, true},
             Case{"the top level on island 3", 3, 1, 1, false, false, 0, 4, false},
             Case{"the top level on island 10", 10, 1, 0.5f, false, false, 0, 4, true},
             Case{"notifications already allowed", 3, 1, 1, true, false, 0, 2, false},
             Case{"in the tutorial", 3, 1, 1, false, true, 0, 2, false},
             Case{"a completed island", 10, 4, 1, false, false, 0, 4, false},
             Case{"below the island setting", 3, 1, 1, false, false, 5, 2, false},
         }) {
        SCOPED_TRACE(c.name);
        // Both counters are cleared for each row, so a prompt accepted in an earlier row cannot be
        // the reason a later one is refused.
        UserPrefs::DeleteKey(PrefsKeys::NotificationTimes);
        UserPrefs::DeleteKey(IslandKey(c.island));
        Island(c.island, c.level, c.hp);
        permission_->on = c.allowed;
        // Step 2 stands for a running tutorial and 0 for none.
        Global::userData->set_GuideStep(c.tutorial ? 2 : 0);
        MinIsland(c.minIsland);
        NotificationContext::Instance().ShowNotification(c.stepLevel);
        EXPECT_EQ(Queued(), c.queued);
        ClearQueue();
    }
}

TEST_F(PromptTest, ThePromptWaitsForThePlayViewAndItsConfirmAsksThePhone) {
    NotificationContext::Instance().ShowNotification(2);
    Frames(5);
    // No camera at the play or island view yet.
    EXPECT_FALSE(NotificationContext::ShowNotifyPredicate());
    EXPECT_FALSE(manager_->IsWinShowing(WinID::NotificationPanel));
    // The predicate stays false in this set-up, so the panel's routine is started by hand rather
    // than through the queue.
    CoroutineProxy::Start(NotificationContext::ShowNotificationPanel());
    RunUntil([&] { return manager_->IsWinShowing(WinID::NotificationPanel); });
    auto* panel = dynamic_cast<NotificationPanel*>(manager_->GetWinInstance(WinID::NotificationPanel));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Frame(), nullptr);
    panel->Frame()->largeBtn->Press();
    Frames(3);
    EXPECT_EQ(authorization_->Calls(), (std::vector<platform::DeviceCall>{{"AndroidOpenPushAuthUI", ""}}));
    EXPECT_TRUE(permission_->on);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::NotificationPanel));
}

TEST_F(PromptTest, TheCloseButtonOnlyCloses) {
    UIWin* window = OpenNow(WinID::NotificationPanel);
    auto* panel = dynamic_cast<NotificationPanel*>(window);
    ASSERT_NE(panel, nullptr);
    panel->Frame()->closeBtn->Press();
    Frames(3);
    // Closing must not reach the phone at all, so the list of calls stays empty.
    EXPECT_TRUE(authorization_->Calls().empty());
    EXPECT_FALSE(manager_->IsWinShowing(WinID::NotificationPanel));
}

TEST_F(PromptTest, OnIOSTheFirstConfirmRegistersAndLaterOnesOpenThePrompt) {
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    NotificationContext::OpenPushAuthUI();
    // The first confirm on iOS saves this flag. The second call finds it set and opens the prompt
    // instead of registering again.
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::IsIosPopup), 1);
    NotificationContext::OpenPushAuthUI();
    EXPECT_EQ(authorization_->Calls(), (std::vector<platform::DeviceCall>{{"IOSRegisterPushToSystem", ""},
                                                                         {"IOSOpenPushAuthUI", ""}}));
    engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
    // Removes the two iOS calls, so the check below covers only the call on Linux, which asks
    // nothing of the phone.
    authorization_->ClearCalls();
    NotificationContext::OpenPushAuthUI();
    EXPECT_TRUE(authorization_->Calls().empty());
}

}  // namespace
}  // namespace game::test

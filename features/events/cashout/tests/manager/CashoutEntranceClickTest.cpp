// The cash-out entrance's click: the entrance's own step runs first on every path, the
// waiting window while the event waits to start, the invitation from the activity list,
// and otherwise the click reported to the trackers before the main window opens. The
// entrance stays shown while the event waits, past its countdown too.

#include <gtest/gtest.h>

#include <memory>

#include "features/activity/ActivityCenterMgr.h"
#include "features/ads/TrackerReportMgr.h"
#include "features/events/cashout/tests/CashoutFixture.h"
#include "platform/IAnalytics.h"

namespace game::test {
namespace {

class CashoutEntranceClickTest : public CashoutTest {
protected:
    void SetUp() override {
        CashoutTest::SetUp();
        platform::IAnalytics::Install(analytics_);
        managers_->AddComponent<TrackerReportMgr>();
    }
    activity::ActivityDataPtr Record() const {
        return activity::ActivityCenterMgr::Instance()->GetActDataByID("earningOnline");
    }
    // Clicks the entrance at `position`; the step before entering notes its turn.
    void Click(ActivityPosition position) {
        order_.clear();
        activity::ActivityDataPtr record = Record();
        ASSERT_NE(record, nullptr);
        Run(record->HandleEntranceClick(position, [this]() -> engine::Routine {
            order_.push_back("before");
            co_return;
        }));
    }
    // The event's tables and state in place and its row listed as `row` says.
    activity::ActivityDataPtr ListRow(const RowSpec& row) {
        PublishTables(CashoutTables());
        EXPECT_EQ(PostDev("/dev/cashout/state", CashoutState().dump()), 200);
        ServeRows({row});
        Load();
        return Record();
    }
    int Reported() const {
        int n = 0;
        for (const std::string& call : analytics_->Calls()) n += call == "LogEvent:ClickEarningOnlineEntrance";
        return n;
    }

    std::shared_ptr<platform::AnalyticsHeadless> analytics_ = std::make_shared<platform::AnalyticsHeadless>();
    std::vector<std::string> order_;
};

TEST_F(CashoutEntranceClickTest, EveryPathRunsTheEntrancesStepFirstAndOnlyTheMainPathReports) {
    StartEvent();
    Click(ActivityPosition::ActivityPositionActivityPanel);
    EXPECT_EQ(order_, std::vector<std::string>{"before"});
    EXPECT_EQ(OpenAttempts("UIEarningOnlineInvite"), 1) << "the activity list's entrance invites";
    EXPECT_EQ(Reported(), 0);

    Click(ActivityPosition::ActivityPositionMainTopLeft);
    EXPECT_EQ(order_, std::vector<std::string>{"before"});
    EXPECT_EQ(Reported(), 1) << "the main screen's entrance reports its click";
    EXPECT_EQ(OpenAttempts("UIEarningOnlineInvite"), 1);
}

TEST_F(CashoutEntranceClickTest, AWaitingEventShowsItsEntranceAndOpensTheWaitingWindowAfterTheStep) {
    activity::ActivityDataPtr record = ListRow({.id = "earningOnline", .location = "1", .status = 5, .startTime = 600});
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->Status(), ActivityStatus::ActivityStatusWaitingOnline);
    EXPECT_TRUE(record->IsShowAble());

    Click(ActivityPosition::ActivityPositionMainTopLeft);
    EXPECT_EQ(order_, std::vector<std::string>{"before"}) << "the step runs before the waiting window, too";
    EXPECT_EQ(OpenAttempts("UIEarningWaitingOnline"), 1);
    EXPECT_EQ(Reported(), 0);
}

// A shown countdown that ran out leaves the event waiting: its entrance stays.
TEST_F(CashoutEntranceClickTest, AnEventWaitingPastItsCountdownStaysShown) {
    activity::ActivityDataPtr record = ListRow({.id = "earningOnline", .location = "1", .endTime = 2, .needShowRemainTime = 1});
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsShowAble());
    engine().RunFor(4);
    ASSERT_LT(record->LeftSecond(), 1);
    ASSERT_EQ(record->Status(), ActivityStatus::ActivityStatusWaitingOnline);
    EXPECT_TRUE(record->IsShowAble());
}

}  // namespace
}  // namespace game::test

/*
 * Checks the once-a-day markers of DaySignUtils: a key is fresh until it is marked and turns fresh
 * again on the next local date. The virtual clock sets the date and user_ supplies the uid, so a
 * test moves time or switches the account and asks again.
 */
#include <gtest/gtest.h>

#include "core/tests/CoreFakes.h"
#include "core/DaySignKey.h"
#include "core/DaySignUtils.h"
#include "core/UserData.h"
#include "core/tests/config/ConfigFixture.h"
#include "engine/PlayerPrefs.h"

namespace game::test {
namespace {

class DaySignUtilsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        test::InstallCoreFakes({.userData = [this] { return user_; }});
        user_->uid = 1;
        // 2026-03-01 23:30 local, an hour east of UTC.
        clock().SetZoneOffsetMinutes(60);
        // This is 22:30 UTC; with the 60-minute offset the local day has half an hour left.
        clock().SetUtcNowMicros(1772404200LL * 1000000);
    }
    void TearDown() override { DataFolderTest::TearDown(); }
    engine::VirtualClock& clock() { return *engine().virtualClock(); }

    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
};

TEST_F(DaySignUtilsTest, MarkedKeysStayMarkedUntilTheLocalDateChanges) {
    auto signs = DaySignUtils::Instance();
    EXPECT_EQ(DaySignUtils::Today(), "2026-03-01");
    EXPECT_TRUE(signs->IsFreshDay(DaySignKey::PassOpenPanel));
    signs->SetFinishDay(DaySignKey::PassOpenPanel);
    EXPECT_FALSE(signs->IsFreshDay(DaySignKey::PassOpenPanel));
    EXPECT_TRUE(signs->IsFreshDay(DaySignKey::HammyLotteryPanel));

    // UTC has reached 23:00 on 1 March here, so the new date can come from the zone offset alone.
    clock().Advance(1800);  // local midnight
    EXPECT_EQ(DaySignUtils::Today(), "2026-03-02");
    EXPECT_TRUE(signs->IsFreshDay(DaySignKey::PassOpenPanel));
}

TEST_F(DaySignUtilsTest, MarkersArePerAccount) {
    DaySignUtils::Instance()->SetFinishDay(DaySignKey::EnterIslandChampion);
    // The shared record changes in place, so the uid has to be read at the call, not kept.
    user_->uid = 2;
    EXPECT_TRUE(DaySignUtils::Instance()->IsFreshDay(DaySignKey::EnterIslandChampion));
    user_->uid = 1;
    EXPECT_FALSE(DaySignUtils::Instance()->IsFreshDay(DaySignKey::EnterIslandChampion));
}

}  // namespace
}  // namespace game::test

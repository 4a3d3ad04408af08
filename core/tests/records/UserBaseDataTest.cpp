/*
 * Follows the player's own record from a login reply to the values read back, including the daily
 * login count and the running server time. Reply() supplies the input, and Parse fills both the
 * user and the base record that BaseData() hands out and refreshes. The time tests set the virtual
 * clock together with gameStart_, because server time is the login stamp plus the seconds passed
 * since that start. Config::TimeZone is shared between tests, so those that change it put it back
 * at the end.
 */
#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/DailyCountRecord.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/Utils.Time.h"
#include "core/tests/records/RecordsFixture.h"
#include "engine/PlayerPrefs.h"
#include "interface.pb.h"
#include "struct.pb.h"

namespace game::test {
namespace {

class UserBaseDataTest : public RecordsTest {
protected:
    // A login reply encoded and decoded as it comes off the wire.
    static pb::AccountLoginRsp Reply(std::uint32_t loginTime = 1767225600) {
        pb::AccountLoginRsp rsp;
        rsp.mutable_infosync()->set_logintimestamp(loginTime);
        auto* profile = rsp.mutable_profile();
        profile->set_uid(12345);
        profile->mutable_info()->set_name("Ann");
        profile->mutable_info()->set_fbpic("https://Pics.Example/Ann.JPG");
        profile->mutable_info()->set_avatarframe(4);
        profile->mutable_info()->set_sex(pb::SexTypeMan);
        profile->mutable_property()->set_star(7);
        profile->mutable_property()->set_money(1000);
        profile->mutable_property()->mutable_planetinfo()->set_planet(3);
        pb::AccountLoginRsp decoded;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(decoded.ParseFromString(rsp.SerializeAsString()));
        return decoded;
    }
};

TEST_F(UserBaseDataTest, ParseFillsThePlayerRecordAndFetchesItsHead) {
    user_->Parse(Reply());
    const auto base = user_->BaseData();
    EXPECT_EQ(base->Uid, 12345);
    EXPECT_EQ(base->Name, "Ann");
    EXPECT_EQ(base->HeadUrl(), "https://Pics.Example/Ann.JPG");
    EXPECT_EQ(base->HeadFrameId, 4);
    EXPECT_EQ(base->StarNum, 7);
    EXPECT_EQ(base->PlanetID, 3);
    EXPECT_EQ(user_->uid, 12345);
    EXPECT_EQ(user_->Nick(), "Ann");
    EXPECT_EQ(user_->LoginTimeStamp(), 1767225600);

    EXPECT_TRUE(headRequests_.empty());  // the queue starts the frame after
    engine().RunFrames(2);
    // The request goes out in lower case, while the record above keeps the address as it was
    // received.
    EXPECT_EQ(headRequests_, (std::vector<std::string>{"https://pics.example/ann.jpg"}));
}

TEST_F(UserBaseDataTest, EveryReadRefreshesNameStarsAndGender) {
    const auto empty = user_->BaseData();  // made on first read
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(user_->BaseData(), empty);

    user_->Parse(Reply());
    user_->set_Nick("Annie");
    // Changed on the user and not on the base record, so the new value can reach base only through
    // the next BaseData() call.
    user_->Star()->set_Value(42);
    auto base = user_->BaseData();
    EXPECT_EQ(base->Name, "Annie");
    EXPECT_EQ(base->StarNum, 42);
    EXPECT_EQ(base->Sex, pb::SexTypeMan);  // no chat manager: the profile's

    sex_ = static_cast<std::int32_t>(pb::SexTypeWoMan);
    // Cleared so that the next read settles the gender again; the value from sex_ then wins over
    // the profile's and the mark is set once more.
    base->HasGender = false;
    base = user_->BaseData();
    EXPECT_EQ(base->Sex, pb::SexTypeWoMan);
    EXPECT_TRUE(base->HasGender);
}

TEST_F(UserBaseDataTest, LoginTimesCountPerAccountAndServerDay) {
    // With zone 0 the server day starts at UTC midnight, so the stamp 1767225600 is the first
    // second of 20260101.
    Config::TimeZone = 0;
    engine().virtualClock()->SetUtcNowMicros(1767225600LL * 1'000'000);  // 2026-01-01 00:00 UTC
    test::InstallCoreFakes({.ServerTimeNow = [] { return UserData::ServerTime(); }});
    user_->Parse(Reply(1767225600));
    gameStart_ = 1767225600;

    user_->InitAndAddLoginTimes();
    EXPECT_EQ(user_->DailyLoginTimes(), 1);
    EXPECT_EQ(UserPrefs::GetString(UserPrefsKeys::DailyLoginTimes), "20260101:1");
    // The stored key is the preference name followed by the uid, which keeps accounts on one
    // device apart.
    EXPECT_EQ(engine::PlayerPrefs::GetString("DailyLoginTimes12345"), "20260101:1");

    // A second login the same day, on a fresh record, counts on.
    auto again = std::make_shared<UserData>();
    user_ = again;
    // One hour after the first login, so still the same server day.
    again->Parse(Reply(1767229200));
    again->InitAndAddLoginTimes();
    EXPECT_EQ(again->DailyLoginTimes(), 2);

    // The next server day starts over.
    engine().virtualClock()->SetUtcNowMicros((1767225600LL + 86400) * 1'000'000);
    // The count reads as zero as soon as the day has changed, even before the new login is added.
    EXPECT_EQ(again->DailyLoginTimes(), 0);
    again->InitAndAddLoginTimes();
    EXPECT_EQ(UserPrefs::GetString(UserPrefsKeys::DailyLoginTimes), "20260102:1");
    Services::Remove<IServerTime>();
    // The checks above are non-fatal, so this line is reached even when one of them fails.
    Config::TimeZone = 1;
}

TEST_F(UserBaseDataTest, DailyCounterStartsFreshOnEveryKey) {
    Config::TimeZone = 0;
    engine().virtualClock()->SetUtcNowMicros(1767225600LL * 1'000'000);
    // Stored keys depend on the uid, and no login reply sets it in this test.
    user_->uid = 12345;
    DailyCountRecord record;
    record.InitRecord(UserPrefsKeys::DailyLoginTimes);
    // Leaves 3 in the main count and 2 under "a", which must both be gone after the switch to
    // another key.
    record.RefreshRecord(3);
    record.RefreshRecord("a", 2);
    // Another key with nothing stored, or a day gone by, starts from zero.
    record.InitRecord(UserPrefsKeys::PreDownloadIslandCountToday);
    EXPECT_EQ(0, record.GetRecordCount());
    EXPECT_EQ(0, record.GetRecordCount("a"));
    record.RefreshRecord(1);
    EXPECT_EQ("20260101:1", UserPrefs::GetString(UserPrefsKeys::PreDownloadIslandCountToday));
    // The stored day differs from the clock's 20260101, so the 9 behind it is ignored.
    UserPrefs::SetString(UserPrefsKeys::DailyLoginTimes, "20251231:9");
    record.InitRecord(UserPrefsKeys::DailyLoginTimes);
    EXPECT_EQ(0, record.GetRecordCount());
    Config::TimeZone = 1;
}

TEST_F(UserBaseDataTest, ServerTimeRunsOnFromTheFirstLogin) {
    engine().virtualClock()->SetUtcNowMicros(2'000'000'000LL * 1'000'000);
    gameStart_ = 2'000'000'000LL - 30;  // the day keeper started 30 s ago
    user_->Parse(Reply(1767225600));
    EXPECT_EQ(UserData::ServerTime(), 1767225600 + 30);
    // This stamp is 74400 s later than the first, yet server time does not move, since the clock
    // stands still.
    user_->Parse(Reply(1767300000));  // a later reply keeps the first stamp
    EXPECT_EQ(UserData::ServerTime(), 1767225600 + 30);
}

}  // namespace
}  // namespace game::test

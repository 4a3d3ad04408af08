/*
 * Exercises how a UserData record is filled from a login reply, from an update-game reply and from
 * its setters, and what it leaves in the stored preferences. Most cases build a reply with
 * Reply(), hand it to Parse on the fixture's record, then compare the record and the preference
 * keys with the values put in. The fakes installed in SetUp answer from two flags that a case can
 * flip, and they collect the reward display's actions and the guide events for later checks. Those
 * fakes have to be in place before a case parses, because the outcome of Parse depends on them.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/tests/CoreFakes.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/PrefsKeys.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/tests/config/ConfigFixture.h"
#include "engine/PlayerPrefs.h"
#include "interface.pb.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

class UserDataTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // The lambdas read the flags when they are called, not when they are installed, so a test
        // may change guest_ or testPack_ after SetUp and the next question gets the new answer.
        InstallPlayerFakes({
            .IsGuest = [this] { return guest_; },
            .RegisterRewardDisplayAction = [this](const std::string& key,
                                                  IRewardDisplay::RewardDisplayAction action) { display_[key] = action; },
            .IsTestPack = [this] { return testPack_; },
        });
        EventCenter::AddListener(EventNames::GuideStepChanged, {this, &UserDataTest::OnGuide}, this);
    }
    void TearDown() override { PlayerDataTest::TearDown(); }
    void OnGuide(const std::int32_t& step) { guideEvents_.push_back(step); }

    // A login reply as it comes off the wire.
    static pb::AccountLoginRsp Reply(int guideStep = -1) {
        pb::AccountLoginRsp rsp;
        auto* info = rsp.mutable_infosync();
        info->set_logintimestamp(1767225600);
        info->set_createtime(1700000000);
        info->set_mtkey("mt-1");
        info->set_skey("sk-1");
        info->set_secret("s3cret");
        info->set_devicetoken("tok-9");
        info->set_country("vn");
        info->set_isnewer(true);
        info->set_cangetbindreward(true);
        info->add_brodacastaddrs("wss://push.example/1");
        info->add_brodacastaddrs("wss://push.example/2");
        auto* profile = rsp.mutable_profile();
        profile->set_uid(12345);
        profile->mutable_info()->set_name("Ann");
        auto* property = profile->mutable_property();
        property->set_money(1000);
        property->set_tili(50);
        property->set_star(7);
        property->set_diamond(3);
        rsp.mutable_planet()->set_maxplanet(120);
        // With the default of -1 the reply has no guide message at all, which is not the same as a
        // guide whose step is 0.
        if (guideStep >= 0) rsp.mutable_guide()->set_guidestep(static_cast<std::uint32_t>(guideStep));
        pb::AccountLoginRsp decoded;
        // Encoding and decoding again hands the tests only what survives the wire format.
        // EXPECT_TRUE is used because ASSERT_TRUE needs a function that returns void.
        EXPECT_TRUE(decoded.ParseFromString(rsp.SerializeAsString()));
        return decoded;
    }

    bool guest_ = false;
    bool testPack_ = true;  // the debug console's settings count
    std::map<std::string, IRewardDisplay::RewardDisplayAction> display_;
    std::vector<int> guideEvents_;
};

TEST_F(UserDataTest, ParseFillsTheRecordAndThePreferences) {
    user_->Parse(Reply());
    EXPECT_EQ(user_->uid, 12345);
    EXPECT_EQ(user_->mtkey, "mt-1");
    EXPECT_EQ(user_->skey, "sk-1");
    EXPECT_EQ(user_->cryptKey, "s3cret");
    EXPECT_EQ(user_->deviceToken, "tok-9");
    // The reply lists two push addresses, and the record takes the first.
    EXPECT_EQ(user_->socketUrl, "wss://push.example/1");
    EXPECT_TRUE(user_->IsNewer);
    EXPECT_TRUE(user_->NeedShowPlatformBonus);
    EXPECT_EQ(user_->RegisterTimestamp, 1700000000);
    EXPECT_EQ(user_->LoginTimeStamp(), 1767225600);
    EXPECT_EQ(user_->Nick(), "Ann");
    EXPECT_EQ(user_->Country(), "vn");
    EXPECT_EQ(user_->maxIslandId, 120);
    EXPECT_EQ(user_->Money()->Value(), 1000);
    EXPECT_EQ(user_->Energy()->Value(), 50);
    EXPECT_EQ(user_->Star()->Value(), 7);
    EXPECT_EQ(user_->Diamond()->Value(), 3);
    EXPECT_EQ(user_->GuideStep(), 0);

    EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::UID), "12345");
    EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::FacebookNick), "Ann");
    EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::DeviceToken), "tok-9");
    // guest_ is false here, so the name went to the Facebook key and the guest key must stay
    // unset.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PrefsKeys::GuestNick));
    // Per-account preferences now carry this player's uid.
    UserPrefs::SetInt(UserPrefsKeys::WatchADTimes, 3);
    // The stored key is the preference's name with the uid appended: "WatchADTimes" and 12345.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WatchADTimes12345"), 3);
    // The secret never reaches the store.
    engine::PlayerPrefs::Save();
    EXPECT_EQ(Logged("s3cret"), 0);
}

TEST_F(UserDataTest, GuideStepResumesAfterTheLastDone) {
    // start is the step held before Parse. With no guide in the reply the step drops to 0, so a
    // start of 4 gives one event and a start of 0 gives none. Step 1 stays 1, but 7 is announced
    // and then moves on to 8. In the last case the record starts at 3, goes back to 2 and ends at
    // 3 again, and both changes are still announced.
    const struct {
        int step;  // -1: no guide in the reply
        int start;
        int expected;
        std::vector<int> events;
    } cases[] = {
        {-1, 0, 0, {}}, {-1, 4, 0, {0}}, {1, 0, 1, {1}}, {7, 0, 8, {7, 8}}, {2, 3, 3, {2, 3}},
    };
    for (const auto& c : cases) {
        user_ = std::make_shared<UserData>();
        user_->set_GuideStep(c.start);
        // Cleared after the start step is set, so that only events from Parse are compared.
        guideEvents_.clear();
        user_->Parse(Reply(c.step));
        EXPECT_EQ(user_->GuideStep(), c.expected) << c.step;
        EXPECT_EQ(guideEvents_, c.events) << c.step;
    }
}

TEST_F(UserDataTest, SecondParseKeepsTheFirstLoginTimeAndOtherProperties) {
    user_->Parse(Reply());
    // Reply() sets only money, tili, star and diamond, so a second Parse has no new heart value to
    // apply. The pointer is kept to show that the same object survives, not merely an equal
    // number.
    const auto heart = user_->Heart();
    heart->set_Value(4);
    auto again = Reply();
    // A different time is needed here: with an equal one, an overwritten login time would go
    // unnoticed.
    again.mutable_infosync()->set_logintimestamp(1800000000);
    again.mutable_profile()->mutable_property()->set_money(5);
    user_->Parse(again);
    EXPECT_EQ(user_->LoginTimeStamp(), 1767225600);
    EXPECT_EQ(user_->Money()->Value(), 5);
    EXPECT_EQ(user_->Heart(), heart);
    EXPECT_EQ(user_->Heart()->Value(), 4);
}

TEST_F(UserDataTest, GuestNickGoesToTheGuestPreference) {
    guest_ = true;
    user_->Parse(Reply());
    EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::GuestNick), "Ann");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PrefsKeys::FacebookNick));
}

TEST_F(UserDataTest, DebugCountryWinsOverTheReplyInATestPackOnly) {
    // The preference stays set through both Parse calls, so only the testPack_ flag decides. The
    // second call also shows that a country already taken is replaced, unlike the login time.
    engine::PlayerPrefs::SetString(PrefsKeys::CommandTestCountry, "th");
    user_->Parse(Reply());
    EXPECT_EQ(user_->Country(), "th");
    testPack_ = false;
    user_->Parse(Reply());
    EXPECT_EQ(user_->Country(), "vn") << "a release pack takes the server's country";
}

TEST_F(UserDataTest, CountryAsksTheStoreAgainWhileEmpty) {
    // An empty answer is not remembered: the preference written next is found by the following
    // call. Once SetCountry has given a value, that value wins although the preference still holds
    // "id".
    EXPECT_EQ(user_->Country(), "");
    engine::PlayerPrefs::SetString(PrefsKeys::CommandTestCountry, "id");
    EXPECT_EQ(user_->Country(), "id");
    user_->SetCountry("ph");
    EXPECT_EQ(user_->Country(), "ph");
}

TEST_F(UserDataTest, PropertiesAndTheRewardDisplay) {
    // Asking for a name not seen before yields a property at 0 instead of null. The equal pointers
    // show that TreasureHuntScore looks up this same "lunaScore" entry.
    const auto unknown = user_->GetUserPropertyData("lunaScore");
    EXPECT_EQ(unknown->Value(), 0);
    EXPECT_EQ(user_->TreasureHuntScore(), unknown);

    user_->Parse(Reply());
    // Stops the test if Parse registered nothing, since operator[] below would otherwise insert an
    // empty action and call it.
    ASSERT_TRUE(display_.contains("money"));
    display_["money"]("money", 250);
    // 1000 from the reply plus 250 from the display.
    EXPECT_EQ(user_->Money()->Value(), 1250);
    EXPECT_EQ(user_->Money()->ShowValue(), 1250);
    // A replaced record no longer follows the display.
    user_.reset();
    // display_ still holds the action after the fixture lets go of the record. There is no value
    // left to compare, so the call just has to return.
    display_["money"]("money", 1);
}

TEST_F(UserDataTest, MoneyHaveCostIsNotCountedDuringTheGuide) {
    // Any spending set while the step is 3 is dropped, not stored for later; the same 500 counts
    // once the step is back at 0.
    user_->set_GuideStep(3);
    user_->set_MoneyHaveCost(500);
    EXPECT_EQ(user_->MoneyHaveCost(), 0);
    user_->set_GuideStep(0);
    user_->set_MoneyHaveCost(500);
    EXPECT_EQ(user_->MoneyHaveCost(), 500);
}

TEST_F(UserDataTest, DeviceTokenFallsBackToTheRememberedOne) {
    engine::PlayerPrefs::SetString(PrefsKeys::DeviceToken, "old");
    EXPECT_EQ(user_->UserDeviceToken(), "old");
    user_->deviceToken = "new";
    EXPECT_EQ(user_->UserDeviceToken(), "new");
    EXPECT_EQ(user_->Device(), "android");
    EXPECT_EQ(user_->Channel(), "android");
}

TEST_F(UserDataTest, UpdateGameReplyFillsCoinsShieldAndBuildings) {
    // The reply is split between two records: money goes to user_, while the shield, island and
    // buildings go to island_. The second building has no "hp", and a missing field must not stop
    // the parse.
    user_->ParseFromUpdateGame(Json::parse(R"({"money": 77, "shield": 2,
        "planet": {"cur_planet": 4, "building": [{"lv": 3, "hp": 0.5}, {"lv": 1}]}})"));
    EXPECT_EQ(user_->Money()->Value(), 77);
    EXPECT_EQ(island_->shield, 2);
    EXPECT_EQ(island_->islandId, 4);
    ASSERT_EQ(island_->buildingDataList.size(), 2u);
    EXPECT_TRUE(island_->buildingDataList[0].IsDamaged());
}

TEST_F(UserDataTest, PerAccountPreferencesBeforeTheFirstLogin) {
    UserPrefs::SetString("Note", "x");
    // Before a login the uid is 0, so the key ends in 0.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Note0"));
    user_->uid = 7;
    // With uid 7 the lookup is for "Note7", so the value saved under "Note0" is out of reach for
    // this account.
    EXPECT_FALSE(UserPrefs::HasKey("Note"));
    UserPrefs::SetFloat(UserPrefsKeys::NewbieGuide, 1.5f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("NewbieGuide7"), 1.5f);
    UserPrefs::DeleteKey(UserPrefsKeys::NewbieGuide);
    EXPECT_FALSE(UserPrefs::HasKey(UserPrefsKeys::NewbieGuide));
}

}  // namespace
}  // namespace game::test

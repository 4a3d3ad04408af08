// The pet record's rules on the virtual clock: mana recovered since the server's values,
// skill use, feeding, trial time and its extension, the use scene, the new tag, and the
// trial-card table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Services.h"
#include "core/UserData.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/PlayerPrefs.h"
#include "features/pet/PetData.h"
#include "features/pet/PetMgr.h"
#include "sdk/core/KTTimeUtils.h"
#include "state/Global.h"
#include "assets/IFucUnlock.h"
#include "state/IGuide.h"
#include "struct.pb.h"
#include "table.pb.h"

namespace game::pet::test {
namespace {

// A guide that runs nothing and has the "pet" feature unlocked or not.
class FakeGuide final : public IGuide, public IFucUnlock {
public:
    // The three guide questions answer false, so nothing in these tests is held up by a running
    // guide.
    bool IsGuidingIncludeOptional() override { return false; }
    bool IsNotNoviceGuideing() override { return false; }
    bool IsForceGuideingById(int) override { return false; }
    int PetGuideId() override { return 1; }
    void SetPetEnterEffectShown() override {}
    void SetTarget(GuideTargetID, engine::Transform*, GuideTargetType) override {}
    // Only the id "pet" can be open, and only while petOpen is true; the second argument is
    // ignored.
    bool IsActOpen(std::string_view id, bool) override { return petOpen && id == "pet"; }
    // The tests flip this in the middle of a run to lock and unlock the feature for a record that
    // already exists.
    bool petOpen = true;
};

// Integer division drops the milliseconds, so end times built from this are whole Unix seconds.
std::int64_t Now() { return pivotra::KTTimeUtils::CurrentUnixMs() / 1000; }

// Builds an owned pet with an active "fire" skill at level 2 of 10. The sp of 3 is the mana one
// skill use costs, which is why the tests below use 3 mana as enough and 2 as too little. Tests
// that need a trial pet or another type override the fields afterwards.
pb::PetItem Item(int id, int mp, int maxMp, int time, int recoverTime) {
    pb::PetItem item;
    item.set_id(id);
    item.set_mp(mp);
    item.set_maxmp(maxMp);
    item.set_time(time);
    item.set_recovertime(recoverTime);
    item.set_ispet(true);
    item.set_istype(true);
    item.set_type("fire");
    item.set_sp(3);
    item.set_lv(2);
    item.set_petmaxlv(10);
    return item;
}

// Gives each test empty preferences, an open "pet" feature and a player of its own. The same guide
// object stands behind both service interfaces, so changing its flag reaches whoever asks through
// either one. The global user is swapped for the length of a test and put back afterwards.
class PetDataTest : public game::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        Services::Provide<IGuide>(guide_, this);
        Services::Provide<IFucUnlock>(guide_, this);
        saved_ = Global::userData;
        Global::userData = std::make_shared<UserData>();
        // A fixed id, because the new tag's preference key contains it: player 777 and pet 4 give
        // "PetNew7774".
        Global::userData->uid = 777;
    }
    void TearDown() override {
        Global::userData = saved_;
        engine::PlayerPrefs::DeleteAll();
        ServicesTest::TearDown();
    }
    // Moves the virtual clock without running a frame, so what a record reports afterwards is
    // worked out from the time when it is asked.
    void Advance(double seconds) { engine().virtualClock()->Advance(seconds); }

    FakeGuide guide_;
    std::shared_ptr<UserData> saved_;
};

TEST_F(PetDataTest, AFreshRecordIsThePlaceholder) {
    PetData record;
    EXPECT_EQ(record.Id, 0);
    EXPECT_EQ(record.LvMax, 1);
    EXPECT_EQ(record.MpMax, 1);
    EXPECT_EQ(record.MpNextMax, 1);
    EXPECT_EQ(record.Level, 0);
    EXPECT_FALSE(record.IsOwn);
    EXPECT_EQ(record.UseScene, PetUseScene::attack);
}

TEST_F(PetDataTest, ManaRecoversOnTheDeviceClockFromTheRecordedValues) {
    struct Case {
        int mp, maxMp, time, recoverTime;
        std::vector<std::pair<double, int>> at;  // seconds since the record, mana then
    };
    // In the first row the mana is 2 of 5, the first point comes at 100 seconds and further ones
    // 600 apart: 3 at 100, 4 at 700, 5 at 1300, and then the maximum holds. One second before the
    // first mark nothing has been added.
    const Case cases[] = {
        {2, 5, 100, 600, {{99, 2}, {100, 3}, {700, 4}, {1300, 5}, {5000, 5}}},
        // A recover time of 0: exactly one more point, after `time`.
        {2, 5, 100, 0, {{99, 2}, {100, 3}, {100000, 3}}},
        // Above the maximum: reported as it is.
        {7, 5, 0, 1, {{0, 7}, {3000, 7}}},
    };
    for (const Case& c : cases) {
        // The record is built inside the loop, so its count starts at the present clock and the
        // time spent by earlier cases does not add mana.
        PetData record(Item(1, c.mp, c.maxMp, c.time, c.recoverTime));
        double elapsed = 0;
        for (auto [seconds, mana] : c.at) {
            // The table holds times since the record, while the clock moves by steps, so only the
            // difference is advanced: 99, then 1, then 600.
            Advance(seconds - elapsed);
            elapsed = seconds;
            EXPECT_EQ(record.Mp(), mana) << c.mp << "/" << c.maxMp << " recover " << c.recoverTime << " at " << seconds;
        }
    }
}

TEST_F(PetDataTest, ANewRecordRestartsTheCount) {
    PetData record(Item(1, 2, 5, 100, 600));
    Advance(650);
    // At 650 seconds the point due at 100 has come and the one due at 700 has not, so 2 becomes 3.
    EXPECT_EQ(record.Mp(), 3);
    pb::PetTakeItem take;
    take.set_mp(1);
    take.set_time(10);
    take.set_recovertime(20);
    record.UpdateMpAndTime(take);
    // The 650 seconds already gone must not count against the new timers of 10 and 20; otherwise
    // the mana would be above 1 at once.
    EXPECT_EQ(record.Mp(), 1);
    Advance(10);
    EXPECT_EQ(record.Mp(), 2);
    record.SetMp(4);  // the timers stay
    // Ten seconds have passed since the last timers were taken, which is worth one point, so the
    // new base of 4 reads as 5.
    EXPECT_EQ(record.Mp(), 5);
}

TEST_F(PetDataTest, SkillUseNeedsTheFeatureOwnershipOrTrialAndMana) {
    PetData owned(Item(1, 3, 5, 100, 600));
    // Mana of 3 exactly meets the cost of 3; one less is refused below.
    EXPECT_TRUE(owned.CanUseSkill());
    owned.SetMp(2);
    EXPECT_FALSE(owned.CanUseSkill());
    owned.SetMp(3);
    guide_.petOpen = false;
    EXPECT_FALSE(owned.CanUseSkill()) << "the pet feature is locked";
    guide_.petOpen = true;

    pb::PetItem trial = Item(2, 3, 5, 100, 600);
    trial.set_ispet(false);
    // Not owned, so only the running trial allows the skill. The end time lies 10 seconds ahead.
    trial.mutable_experiencecarddata()->set_endtime(Now() + 10);
    PetData onTrial(trial);
    EXPECT_TRUE(onTrial.IsExperience());
    EXPECT_TRUE(onTrial.CanUseSkill());
    // Mana does not change in these 10 seconds, as the next point is due at 100. The refusal below
    // therefore comes from the end of the trial alone, which is already over at the very second of
    // its end time.
    Advance(10);
    EXPECT_EQ(onTrial.ExperienceLeftTime(), 0);
    EXPECT_FALSE(onTrial.IsExperience());
    EXPECT_FALSE(onTrial.CanUseSkill());

    pb::PetItem past = trial;
    // The trial data still exists after its end; only the time left is gone, and it reads 0 rather
    // than -100.
    past.mutable_experiencecarddata()->set_endtime(Now() - 100);
    PetData ended(past);
    EXPECT_TRUE(ended.HasExperienceData());
    EXPECT_EQ(ended.ExperienceLeftTime(), 0);
    EXPECT_FALSE(ended.CanUseSkill());
}

TEST_F(PetDataTest, FeedingWhileTheManaIsBelowTheMaximum) {
    PetData record(Item(1, 4, 5, 100, 600));
    EXPECT_TRUE(record.CanFeed());
    EXPECT_FALSE(record.IsMpFull());
    // The point due at 100 seconds lifts 4 to the maximum of 5. Feeding thus depends on the
    // recovered mana, not on the value last recorded.
    Advance(100);
    EXPECT_FALSE(record.CanFeed());
    EXPECT_TRUE(record.IsMpFull());
}

TEST_F(PetDataTest, TrialExtensionIsCappedAtTheMaximum) {
    struct Case {
        std::int64_t left, add, max, expected;
    };
    // The time added goes on top of what is left and the sum is cut at the maximum: 5000 + 3600 =
    // 8600 becomes 7200, while 100 + 3600 = 3700 stays. In hours, 20 + 24 = 44 becomes 30.
    const Case cases[] = {
        {5000, 3600, 7200, 7200},
        {0, 3600, 7200, 3600},
        {20 * 3600, 24 * 3600, 30 * 3600, 30 * 3600},
        {100, 3600, 7200, 3700},
    };
    for (const Case& c : cases) {
        pb::PetItem item = Item(3, 0, 5, 0, 0);
        item.set_ispet(false);
        // With nothing left the item gets no trial data at all, so the extension also has to work
        // for a pet that never had a trial and count from now.
        if (c.left > 0) item.mutable_experiencecarddata()->set_endtime(Now() + c.left);
        PetData record(item);
        record.AddTrailLeftTime(c.add, c.max);
        EXPECT_EQ(record.ExperienceLeftTime(), c.expected) << c.left << " + " << c.add << " capped at " << c.max;
    }
}

TEST_F(PetDataTest, TheUseSceneComesFromTheTypeOnlyForActiveSkills) {
    struct Case {
        bool isType;
        const char* type;
        PetUseScene scene;
        PetSkillType skill;
    };
    // Only "steal" and "cashKing" lead to the steal scene. The passive row has the type "steal"
    // and still keeps attack, which shows that the active flag is looked at as well. The unlisted
    // type "other" ends at attack because a new record starts there.
    const Case cases[] = {
        {true, "fire", PetUseScene::attack, PetSkillType::initiative},
        {true, "shield", PetUseScene::attack, PetSkillType::initiative},
        {true, "decShield", PetUseScene::attack, PetSkillType::initiative},
        {true, "cashKing", PetUseScene::steal, PetSkillType::initiative},
        {true, "steal", PetUseScene::steal, PetSkillType::initiative},
        {false, "steal", PetUseScene::attack, PetSkillType::passive},
        {true, "other", PetUseScene::attack, PetSkillType::initiative},
    };
    for (const Case& c : cases) {
        pb::PetItem item = Item(1, 0, 5, 0, 0);
        item.set_istype(c.isType);
        item.set_type(c.type);
        PetData record(item);
        EXPECT_EQ(record.UseScene, c.scene) << c.type << " " << c.isType;
        EXPECT_EQ(record.SkillType, c.skill) << c.type << " " << c.isType;
    }
    // Another type leaves the scene as it was.
    pb::PetItem steal = Item(1, 0, 5, 0, 0);
    steal.set_type("steal");
    PetData record(steal);
    steal.set_type("unknown");
    // The record already stands at steal, so a fallback to attack would show here. A null item
    // must leave the scene alone too.
    record.RefreshData(&steal);
    EXPECT_EQ(record.UseScene, PetUseScene::steal);
    record.RefreshData(nullptr);
    EXPECT_EQ(record.UseScene, PetUseScene::steal);
}

TEST_F(PetDataTest, RollBackRestoresTheValuesBeforeTheLevelUp) {
    // The item holds the state after the level-up (level 2, mana 4 of 8) and the upgrade info the
    // one before it (level 1, mana 2 of 5).
    pb::PetItem item = Item(5, 4, 8, 0, 0);
    item.set_exp(30);
    item.set_upexp(200);
    PetData record(item);
    pb::PetUpgradeInfo info;
    info.set_oldlv(1);
    info.set_oldmp(2);
    info.set_oldmaxmp(5);
    info.set_oldexp(90);
    info.set_oldupexp(100);
    record.RollBack(info);
    EXPECT_EQ(record.Level, 1);
    EXPECT_EQ(record.RecordedMp(), 2);
    EXPECT_EQ(record.MpMax, 5);
    EXPECT_EQ(record.ExpValue, 90);
    EXPECT_EQ(record.LevelUpConsume, 100);
    // The upgrade info was given no cost, so this is still the 3 taken from the item.
    EXPECT_EQ(record.MpConsume, 3);
}

TEST_F(PetDataTest, TheNewTagIsAPreferenceOfThePlayerAndThePet) {
    std::vector<std::string> notices;
    struct Listener {
        std::vector<std::string>* out;
        void On(const std::string& name) { out->push_back(name); }
    } listener{&notices};
    // The listener lives on this test's stack, so it has to be removed again before the test
    // returns.
    EventCenter::AddListener(EventNames::RefreshActivityNotice, {&listener, &Listener::On}, &listener);
    PetData record(Item(4, 0, 5, 0, 0));
    EXPECT_FALSE(record.HasNewTag());
    record.SetHasNewTag(true);
    EXPECT_TRUE(record.HasNewTag());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("PetNew7774"));
    // The stored value is 0, so the tag is told by the key being there and not by its value. The
    // default of -1 sets a stored 0 apart from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PetNew7774", -1), 0);
    PetData again(Item(4, 0, 5, 0, 0));
    EXPECT_FALSE(again.HasNewTag()) << "a record from an item starts without the tag";
    again.SetNewTag();
    EXPECT_TRUE(again.HasNewTag());
    record.SetHasNewTag(false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PetNew7774"));
    // One notice for setting the tag and one for clearing it through SetHasNewTag; the SetNewTag
    // call in between adds none.
    EXPECT_EQ(notices, (std::vector<std::string>{"pet", "pet"}));
    EventCenter::RemoveListener(EventNames::RefreshActivityNotice, {&listener, &Listener::On});
}

TEST_F(PetDataTest, UnlockAndTheJsonTimersTakeTheirDefaults) {
    PetData record;
    // The JSON has neither a level nor a recover time, so level 1 and 3600 seconds are the
    // defaults.
    record.Unlock(Json::parse(R"({"mp": 2, "upLv": 80, "time": 10})"));
    EXPECT_EQ(record.Level, 1);
    EXPECT_TRUE(record.IsOwn);
    EXPECT_EQ(record.RecordedMp(), 2);
    EXPECT_EQ(record.LevelUpConsume, 80);
    EXPECT_EQ(record.Last4Next(), 10);
    EXPECT_EQ(record.RecoverTime(), 3600);
    record.RecordBackTime(Json::parse("{}"));
    EXPECT_EQ(record.Last4Next(), 0);
    EXPECT_EQ(record.RecoverTime(), 3600);
    // A recover time given as 0 is not the same as a missing one: missing means 3600, while 0
    // means that no point follows after the next.
    record.RecordBackTime(0, 0);
    EXPECT_EQ(record.RecoverTime(), PetData::NoFurtherRecovery);
    PetData empty;
    empty.Unlock(Json::parse("{}"));
    EXPECT_EQ(empty.RecordedMp(), 0);
    EXPECT_EQ(empty.LevelUpConsume, 0);
}

TEST_F(PetDataTest, TrialCardRowsByPetTheLastOfAnIdWins) {
    engine::GameObject* go = engine::GameObject::Create("Managers");
    auto* mgr = go->AddComponent<PetMgr>();
    pb::PetExperienceCardConfigAry table;
    // Pet 1 has two rows, and its later one (7200, 36000) must replace the earlier (3600, 7200),
    // leaving two entries for three rows.
    for (auto [id, time, limit] : {std::tuple{1, 3600, 7200}, {2, 5400, 9000}, {1, 7200, 36000}}) {
        auto* row = table.add_ary();
        row->set_petid(id);
        row->set_petexperiencetime(time);
        row->set_petexperiencetimelimit(limit);
        row->set_petexperiencelevel(3);
    }
    mgr->ApplyTrailCardTable(table);
    ASSERT_EQ(mgr->TrailCards().size(), 2u);
    EXPECT_EQ(mgr->TrailCards().at(1).OnesheetTime, 7200);
    EXPECT_EQ(mgr->TrailCards().at(1).MaxTime, 36000);
    EXPECT_EQ(mgr->TrailCards().at(2).OnesheetTime, 5400);
    engine::Destroy(go);
    engine().RunFrame();
}

}  // namespace
}  // namespace game::pet::test

// The boss raid's manager against the devserver: when an entry asks for the entrance
// data, the join errors, the windows an entry opens and their order, the red point and
// leaving the event.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "core/WWWForm.h"
#include "features/hud/IEventJumps.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/events/bossraid/tests/BossRaidFixture.h"
#include "net/ErrorCodeHelper.h"

namespace game::test {
namespace {

using dungeon::DungeonData;
using dungeon::DungeonSelfBossStatus;

// Drives whole entries and exits of the event and reads the outcome from the stage, the logged
// requests, the open windows and the tips. As tips stay in a shared log, the tests set a mark and
// look only at what came after it.
class DungeonMgrTest : public BossRaidTest {
protected:
    void SetUp() override {
        BossRaidTest::SetUp();
        // The generic message of a code is its text (the code itself goes to the log only),
        // so each code the tests expect gets a text naming it.
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (int code : {127501, 127504, 127516})
            texts[ErrorCodeHelper::GetErrorMessageKey(code)] = "failure " + std::to_string(code);
    }
    // A raid whose own boss lives.
    void OwnBossLives(nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json raid = RaidJson();
        raid["own"] = {{"dungeon_id", "own1"}, {"hp", 1000}, {"remain_hp", 700}, {"remain_time", 3600}};
        // `update` replaces whole top-level keys and does not merge below them, so an `extra` with
        // its own "entrance" must carry all of that object, not just the changed field.
        raid.update(extra);
        ASSERT_EQ(PostDev("/dev/dungeon/state", raid.dump()), 200);
    }
    // Leaving takes some frames, so this waits for both the stage and the view; entering again
    // earlier would meet the old view.
    void Leave() {
        mgr_->ExitDungeon();
        RunUntil([&] { return mgr_->IsStage(Stage::OutOfDungeon) && !View(); });
    }
    // Among the tips shown since the mark.
    bool GenericShown(int code) { return ShownSinceMark(std::to_string(code)); }
    bool ShownSinceMark(const std::string& part) {
        const auto& log = TopTip::ShownLog();
        // The log may hold fewer tips than were counted since the mark, so the smaller number is
        // used and the start index cannot drop below 0. With 12 counted and a mark of 10, the last
        // two entries are searched.
        const std::size_t fresh = std::min<std::size_t>(log.size(), static_cast<std::size_t>(TopTip::ShownCount() - mark_));
        for (std::size_t i = log.size() - fresh; i < log.size(); ++i)
            if (log[i].message.find(part) != std::string::npos) return true;
        return false;
    }
    void Mark() { mark_ = TopTip::ShownCount(); }
    // The open test window that was given a record of this type.
    template <class P>
    const P* OpenedWith() {
        // The pointer form of `any_cast` gives null for another type instead of throwing, so
        // windows with other records are passed over. The result points into the window's own
        // `lastParams`: use it before the window closes.
        for (UIWin* win : ui_->OpenWindows())
            if (auto* test = dynamic_cast<DungeonTestWin*>(win))
                if (const P* params = std::any_cast<P>(&test->lastParams)) return params;
        return nullptr;
    }
    // At 0 each tip counted so far is new, so a test that looks for a missing tip should call
    // Mark() first.
    int mark_ = 0;
    void Join(std::int64_t uid, const std::string& id) { Run(mgr_->JoinBattle(uid, id)); }
    std::int64_t Own() const { return Global::userData->uid; }
};

TEST_F(DungeonMgrTest, AnEntryAsksForTheEntranceOnlyWhenItsDataIsStale) {
    OwnBossLives();
    EXPECT_TRUE(mgr_->NeedRequestEnterData()) << "nothing loaded yet";
    Enter();
    EXPECT_EQ(CountOf("dungeon/entrance"), 1);
    EXPECT_TRUE(mgr_->IsSelfBossSummoned());
    EXPECT_EQ(mgr_->GetCurrentBossHp(), 700);
    Leave();
    struct Case {
        const char* name;
        std::function<void()> before;
        int requests;
    };
    // `requests` is the running total, starting from the one of the entry above, so the order of
    // the cases matters. Each entry that asks makes the data fresh again for the next case.
    const std::vector<Case> cases = {
        {"fresh data, no push, a living own boss", [] {}, 1},
        {"a push since", [] { PushDispatch::Dispatch(Json::parse(R"({"msgType":"dungeon","type":"attack","message":{}})")); }, 2},
        {"the own boss timed out", [this] { mgr_->Data.SetSelfBossRemainTime(0); }, 3},
    };
    for (const Case& c : cases) {
        c.before();
        Enter();
        EXPECT_EQ(CountOf("dungeon/entrance"), c.requests) << c.name;
        Leave();
    }
}

TEST_F(DungeonMgrTest, JoinErrorsEndTheOwnBossOrShowTheGenericMessage) {
    // A friend's boss with no hit points left makes the devserver itself answer 127516, with no
    // scripted code.
    OwnBossLives({{"others", {{"dead", {{"uid", 1001}, {"hp", 100}, {"remain_hp", 0}}}}}});
    Enter();
    // 127504: the own boss is gone, and the generic message.
    Join(Own(), "nosuch");
    // Only the client's view of the own boss changes: "own1" still lives on the devserver, which
    // is why 127516 has to be scripted for it further down.
    EXPECT_EQ(mgr_->SelfBossStatus(), DungeonSelfBossStatus::NoSummoned);
    EXPECT_TRUE(GenericShown(127504));
    // 127516 of a friend's boss: only the generic message.
    Mark();
    Join(1001, "dead");
    EXPECT_TRUE(GenericShown(127516));
    EXPECT_FALSE(ShownSinceMark("UI.Dungeon.Battle.CompleteAndReward"));
    // 127516 of the own boss: only the tip.
    Mark();
    Script("dungeon/join", 127516);
    Join(Own(), "own1");
    EXPECT_TRUE(ShownSinceMark("UI.Dungeon.Battle.CompleteAndReward"));
    EXPECT_FALSE(GenericShown(127516));
    EXPECT_TRUE(mgr_->IsStage(Stage::NotInBattle));
}

TEST_F(DungeonMgrTest, JoiningAFriendsBossAndLeavingTheBattle) {
    OwnBossLives();
    Enter();
    Join(1001, "f1001");
    EXPECT_TRUE(mgr_->IsStage(Stage::InOthersBattle));
    // The current hit points follow the stage: the joined boss's 3200 during the battle, the own
    // boss's 700 before and after it.
    EXPECT_EQ(mgr_->GetCurrentBossHp(), 3200);
    ASSERT_EQ(mgr_->Data.damageList.size(), 1u);
    Run(mgr_->ExitBattle());
    EXPECT_TRUE(mgr_->IsStage(Stage::NotInBattle));
    EXPECT_EQ(mgr_->GetCurrentBossHp(), 700) << "a friend's battle leaves the own boss as it was";
    EXPECT_TRUE(mgr_->Data.damageList.empty());
    Join(Own(), "own1");
    EXPECT_TRUE(mgr_->IsStage(Stage::InMyBattle));
    // Stands in for a battle that took 50 hit points; leaving the own battle must carry the value
    // over to `remainHp`.
    mgr_->Data.joinRemainHp = 650;
    Run(mgr_->ExitBattle());
    EXPECT_EQ(mgr_->Data.remainHp, 650) << "the own battle's hit points stay the own boss's";
}

TEST_F(DungeonMgrTest, AnEntryOpensTheWindowsItsTypeAndDataAsk) {
    // The finished raid first, the failure only after it closed.
    nlohmann::json extra = {{"fail", {{"hp", 1000}, {"remain_hp", 300}}}};
    // The standard entrance is copied first and only then given its finished raid, because the key
    // is replaced as a whole.
    extra["entrance"] = RaidJson()["entrance"];
    extra["entrance"]["dungeon_info"] = {{"dungeon_id", "old"}, {"status", 1}, {"damage", 50}};
    OwnBossLives(extra);
    Enter();
    RunUntil([&] { return ui_->IsWinShowing(WinID::UIDungeonReward); });
    // Gives a failure window that does not wait its turn the time to appear.
    RunFrames(30);
    EXPECT_FALSE(ui_->IsWinShowing(WinID::UIDungeonFailed));
    ui_->CloseWin(WinID::UIDungeonReward);
    RunUntil([&] { return ui_->IsWinShowing(WinID::UIDungeonFailed); });
    RunFrames(5);
    const auto* info = OpenedWith<dungeon::DungeonFailInfo>();
    ASSERT_NE(info, nullptr) << ui_->DumpOpenWindows();
    EXPECT_EQ(info->TotalHp, 1000);
    EXPECT_EQ(info->RemainHp, 300);
    ui_->CloseWin(WinID::UIDungeonFailed);
    Leave();
    // An invitation opens the friend list, a reward message the reward list.
    struct Case {
        std::int32_t type;
        WinID window;
    };
    // Posts the raid again without the failure and the finished raid, so that the entry's type
    // alone decides which window opens.
    OwnBossLives();
    for (const Case c : {Case{400, WinID::UIDungeonFriendList}, Case{401, WinID::UIDungeonRewardList}}) {
        Enter(c.type);
        RunUntil([&] { return ui_->IsWinShowing(c.window); });
        EXPECT_EQ(mgr_->IsInvite(), c.type == 400);
        ui_->CloseWin(c.window);
        RunFrames(5);
        Leave();
        EXPECT_FALSE(mgr_->IsInvite()) << "leaving the event clears the invitation";
    }
}

TEST_F(DungeonMgrTest, TheRedPointAndLeavingTheEvent) {
    EXPECT_FALSE(mgr_->IsRedPoint()) << "no data yet";
    OwnBossLives();
    Enter();
    EXPECT_TRUE(mgr_->IsRedPoint()) << "a shell and a living own boss, no reward waiting";
    // A living own boss counts only while there is a shell to fire at it. The invitation set next
    // lights the red point even without shells.
    DungeonData::set_shellNum(0);
    EXPECT_FALSE(mgr_->IsRedPoint());
    mgr_->hasDungeonInvite = true;
    EXPECT_TRUE(mgr_->IsRedPoint());
    bool exited = false;
    // The listener writes to a local variable by reference, so it has to be removed before the
    // test returns.
    EventCenter::AddListener(EventNames::ExitDungeon, [&exited] { exited = true; }, this);
    Leave();
    EXPECT_TRUE(exited);
    EventCenter::RemoveListenersOf(this);
    // The next entry clears the invitation mark.
    Enter();
    EXPECT_FALSE(mgr_->hasDungeonInvite);
}

TEST_F(DungeonMgrTest, TheRewardListInvitationsAndAClaimOnce) {
    nlohmann::json raid = RaidJson();
    raid["rewards"] = {{{"dungeon_id", "a"}, {"type", "reward"}}, {{"dungeon_id", "b"}, {"type", "rewardOut"}}};
    raid["friends"] = {{{"dungeon_id", "f1001"}, {"uid", 1001}, {"hp", 5000}, {"remain_hp", 3200}}};
    ASSERT_EQ(PostDev("/dev/dungeon/state", raid.dump()), 200);
    Enter();
    // Runs the request to its end and returns the whole reply, which stays a null json if the
    // callback was not called. The form is shared, so the same claim can be posted twice.
    auto post = [&](const std::string& path, std::shared_ptr<WWWForm> form) {
        Json reply;
        Run(mgr_->Request(path, std::move(form), [&reply](const Json& json) { reply = json; }));
        return reply;
    };
    mgr_->Data.ParseRewardList(post("dungeon/rewards", nullptr));
    EXPECT_EQ(mgr_->Data.GetRewardCount(), 1);
    auto claim = std::make_shared<WWWForm>();
    claim->AddField("dungeon_id", "a");
    EXPECT_EQ(JsonUtils::GetRequestRet(post("dungeon/reward", claim)), 0);
    EXPECT_EQ(JsonUtils::GetRequestRet(post("dungeon/reward", claim)), 127515) << "a second claim is refused";
    mgr_->Data.ParseRewardList(post("dungeon/rewards", nullptr));
    EXPECT_EQ(mgr_->Data.GetRewardCount(), 0);
    // A claimed entry stays in the list and keeps its place, but no longer counts as waiting.
    EXPECT_TRUE(mgr_->Data.rewardInfo[0].HasRewarded());
    const Json friends = post("dungeon/friends", nullptr);
    ASSERT_EQ(JsonUtils::GetArray(friends, "data").size(), 1u);
    bool answered = false;
    // InviteFriends is not waited for by Run, so the flag set in its callback tells when the reply
    // is in.
    mgr_->InviteFriends({"1001", "1002"}, "", [&answered](const Json& reply) { answered = JsonUtils::GetRequestRet(reply) == 0; });
    RunUntil([&] { return answered; });
    const nlohmann::json calls = Calls();
    EXPECT_EQ(calls.back()["form"]["list"], "1001,1002");
}

// The reward window shows what the claim's reply carries: the entry's result.
TEST_F(DungeonMgrTest, AClaimsReplyCarriesTheRewardOfTheEntry) {
    nlohmann::json raid = RaidJson();
    // What the state calls `result` comes back in the claim's reply as `reward` under `data`, with
    // the order of the items kept.
    raid["rewards"] = {{{"dungeon_id", "a"}, {"type", "reward"},
                        {"result", {{{"type", "money"}, {"num", 20000}}, {{"type", "tili"}, {"num", 5}}}}}};
    ASSERT_EQ(PostDev("/dev/dungeon/state", raid.dump()), 200);
    Enter();
    auto claim = std::make_shared<WWWForm>();
    claim->AddField("dungeon_id", "a");
    Json reply;
    Run(mgr_->Request("dungeon/reward", claim, [&reply](const Json& json) { reply = json; }));
    ASSERT_EQ(JsonUtils::GetRequestRet(reply), 0);
    const Json reward = JsonUtils::GetJson(JsonUtils::GetJson(reply, "data"), "reward");
    // Stops here if the shape is wrong, since the checks below index into the array.
    ASSERT_TRUE(reward.is_array()) << reply.dump();
    ASSERT_EQ(reward.size(), 2u);
    EXPECT_EQ(JsonUtils::GetString(reward[0], "type"), "money");
    EXPECT_EQ(JsonUtils::GetInt(reward[0], "num"), 20000);
    EXPECT_EQ(JsonUtils::GetString(reward[1], "type"), "tili");
}

TEST_F(DungeonMgrTest, TheJumpsEnterTheRaid) {
    EXPECT_TRUE(EventDispatch::HasJump(JumpType::Dungeon));
    EXPECT_TRUE(EventDispatch::HasJump(JumpType::DungeonFriendList));
    OwnBossLives();
    // There is no Enter() before this: the jump itself has to load the event and set the
    // invitation, as an entry of type 400 does.
    Run(Services::Get<IEventJumps>().DoJump(JumpType::DungeonFriendList, {}));
    RunUntil([&] { return ui_->IsWinShowing(WinID::UIDungeonFriendList); });
    EXPECT_TRUE(mgr_->IsInvite());
}

TEST_F(DungeonMgrTest, AFailedEntranceLeavesAtOnce) {
    Script("dungeon/entrance", 127501);
    Run(mgr_->EnterDungeon(0));
    RunUntil([&] { return mgr_->IsStage(Stage::OutOfDungeon) && !View(); });
    EXPECT_TRUE(GenericShown(127501));
    // A failed request must not pass as loaded data, so the next entry asks for the entrance
    // again.
    EXPECT_TRUE(mgr_->NeedRequestEnterData());
}

}  // namespace
}  // namespace game::test

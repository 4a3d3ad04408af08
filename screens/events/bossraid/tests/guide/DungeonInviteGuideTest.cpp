// The boss raid's invite guide against a raid in the own battle: a flagged reply that took
// the boss down with the companion's share gives the share back and starts the guide, which
// replays it as shells of at most 400 that bring the boss down and reorder the ranking as
// they land; flagged replies that leave nothing to replay start nothing; a missing target
// ends the guide with the companion's row left out and the boss down.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Time.h"
#include "features/events/bossraid/DungeonInviteGuide.h"
#include "screens/events/bossraid/tests/guide/RaidGuideFixture.h"

namespace game::test {
namespace {

using dungeon::DungeonInviteGuideData;
using dungeon::DungeonInviteNewGuide;

using Players = std::vector<std::pair<std::string, int>>;

// Drives the guide through the raid's own path: a reply built by AttackReply goes through
// ParseAttackData, which decides whether the guide starts. The tests then read the ranking, the
// boss's hit points and the guide's running total while it plays.
class DungeonInviteGuideTest : public RaidGuideTest {
protected:
    // Gives the guide tables for just the dialogs and pointer targets it uses, then registers it,
    // so that a flagged reply finds a guide to start.
    void SetUp() override {
        RaidGuideTest::SetUp();
        UseTables({DungeonInviteNewGuide::NoShellDialog, DungeonInviteNewGuide::InvitedDialog,
                   DungeonInviteNewGuide::DefeatDialog, DungeonInviteNewGuide::ShellDialog},
                  {GuideTargetID::DungeonInviteBtn, GuideTargetID::UIDungeonInviteBtn});
        DungeonInviteNewGuide::Register();
    }
    // An attack reply for the own boss.
    Json AttackReply(int remainHp, const Players& players, int dunGuide = 1) const {
        Json list = Json::array();
        for (const auto& [uid, damage] : players) list.push_back({{"uid", uid}, {"name", uid == "0" ? "Octo" : "Me"}, {"damage", damage}});
        return Json{{"ret", 0},
                    {"data", {{"dunGuide", dunGuide}, {"hp", 3000}, {"remain_hp", remainHp}, {"attack_num", 10},
                              {"remain_attack", 5}, {"player_list", list}}}};
    }
    // The reply as the raid takes it: parsed, then the boss's bar redrawn.
    void Apply(const Json& reply) {
        mgr_->Data.ParseAttackData(reply);
        // The bar is redrawn only when a view exists, so the data part also works without an
        // entered raid.
        if (View()) View()->BossHpUpdate();
    }
    std::vector<std::string> Ranking() const {
        std::vector<std::string> uids;
        for (const auto& info : mgr_->Data.damageList) uids.push_back(info.uid);
        return uids;
    }
    DungeonInviteGuideData& Data() { return *DungeonInviteGuideData::Instance(); }
};

TEST(DungeonInviteShells, RemainingHitPointsSplitIntoShellsOfAtMost400) {
    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> cases = {
        {1000, {400, 400, 200}}, {400, {400}}, {401, {400, 1}}, {800, {400, 400}}, {1, {1}}, {0, {0}}};
    // Full shells come first and the rest last: 1000 gives 400, 400 and 200, and 401 gives 400 and
    // 1. Zero still gives one shell of 0, so the list is not empty.
    for (const auto& [hp, shells] : cases) EXPECT_EQ(DungeonInviteGuideData::SplitShells(hp), shells) << hp;
}

TEST_F(DungeonInviteGuideTest, TheCompanionsShareIsReplayedAndItsRowOvertakesThePlayersAfterTheSecondShell) {
    Enter();
    Summon();
    // The server has the boss at 0 after 500 from the player and 1000 from the companion. Adding
    // the companion's 1000 back to 0 leaves 1000 for the replay.
    Apply(AttackReply(0, {{OwnUid(), 500}, {"0", 1000}}));
    EXPECT_EQ(mgr_->Data.joinRemainHp, 1000) << "the share is given back to the boss";
    RunUntil([&] { return Runs(GuideID::DungeonInvite); });
    RunUntil([&] { return overlay_.Pointed(GuideTargetID::DungeonInviteBtn); });
    EXPECT_EQ(Ranking(), std::vector<std::string>{OwnUid()}) << "the companion's row is hidden";
    EXPECT_EQ(overlay_.dialogs, std::vector<int>{DungeonInviteNewGuide::ShellDialog});
    dungeon::UIDungeonBattle* battle = dungeon::UIDungeonBattle::Instance();
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->inviteBtn->activeSelf());

    // The invitation window registers its send button (a stand-in here).
    engine::GameObject* send = Target(GuideTargetID::UIDungeonInviteBtn);
    Tap(battle->inviteBtn.get());
    RunUntil([&] { return overlay_.Pointed(GuideTargetID::UIDungeonInviteBtn); });
    std::vector<std::int32_t> shells;
    std::vector<float> firedAt;
    // Listens before the send button is tapped, as the shells start after that tap and the first
    // would otherwise be missed. It records the launches, with their times, while the hits are
    // followed separately below.
    EventCenter::AddListener(EventNames::DungeonFriendAttack, [&](const std::int32_t& d) {
        shells.push_back(d);
        firedAt.push_back(engine::Time::time());
    }, this);
    Tap(send);

    // Each hit as it lands: the companion's total, the ranking, the boss.
    struct Hit {
        std::int32_t total;
        std::vector<std::string> ranking;
        std::int32_t remain;
    };
    std::vector<Hit> hits;
    // The condition does the recording. A hit is stored when the total has changed since the last
    // one, so a frame without a change adds nothing, and the wait ends with the third. The totals
    // 400, 800 and 1000 all differ, so no shell is lost.
    RunUntil([&] {
        if (hits.empty() ? Data().totalDamage > 0 : Data().totalDamage != hits.back().total)
            hits.push_back({Data().totalDamage, Ranking(), mgr_->Data.joinRemainHp});
        return hits.size() == 3;
    });
    EXPECT_EQ(shells, (std::vector<std::int32_t>{400, 400, 200}));
    for (std::size_t i = 1; i < firedAt.size(); ++i)
        EXPECT_NEAR(firedAt[i] - firedAt[i - 1], DungeonInviteGuideData::ShellSeconds, 0.05f) << "shell " << i;
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].total, 400);
    EXPECT_EQ(hits[0].ranking, (std::vector<std::string>{OwnUid(), "0"})) << "400 stays behind 500";
    // The boss loses exactly what the companion gains: 1000 less 400 is 600, then 200, then 0.
    EXPECT_EQ(hits[0].remain, 600);
    EXPECT_EQ(hits[1].total, 800);
    EXPECT_EQ(hits[1].ranking, (std::vector<std::string>{"0", OwnUid()})) << "800 moves ahead of 500";
    EXPECT_EQ(hits[1].remain, 200);
    EXPECT_EQ(hits[2].total, 1000);
    EXPECT_EQ(hits[2].remain, 0);
    // After the replay the companion's row leads with the full 1000, the same figure the server
    // sent.
    EXPECT_EQ(mgr_->Data.damageList.front().damage, 1000);

    RunUntil([&] { return Idle(); });
    EXPECT_EQ(overlay_.dialogs, (std::vector<int>{DungeonInviteNewGuide::ShellDialog, DungeonInviteNewGuide::InvitedDialog,
                                                  DungeonInviteNewGuide::DefeatDialog}));
    EXPECT_TRUE(ui_->IsWinOpened(WinID::UIDungeonReward));
    ASSERT_TRUE(View() && View()->BossHp);
    EXPECT_EQ(View()->BossHp->remainHp, 0);
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::DungeonInvite), 0) << "the server's flag decides, nothing is reported";
}

TEST_F(DungeonInviteGuideTest, FlaggedRepliesThatLeaveNothingToReplayStartNothing) {
    struct Case {
        const char* what;
        int remainHp;
        Players players;
        int dunGuide;
        bool finishedOnServer;
    };
    // Each case breaks one of the conditions for a start: the boss down, damage from the
    // companion, the companion in the list, the flag set and the guide not yet passed.
    const std::vector<Case> cases = {
        {"the boss still has hit points", 100, {{"0", 1000}, {"me", 500}}, 1, false},
        {"the companion dealt nothing", 0, {{"0", 0}, {"me", 500}}, 1, false},
        {"no companion in the list", 0, {{"me", 500}}, 1, false},
        {"no flag", 0, {{"0", 1000}, {"me", 500}}, 0, false},
        {"the guide marked passed", 0, {{"0", 1000}, {"me", 500}}, 1, true},
    };
    for (const Case& c : cases) {
        // A passed guide is a bit in a 64-bit mask, with guide n at bit n - 1, so guide 1 would be
        // the value 1 and guide 5 the value 16. The one is widened before the shift to keep high
        // ids in range.
        guide_->InitGuideFinishData(c.finishedOnServer ? std::int64_t{1} << (static_cast<int>(GuideID::DungeonInvite) - 1) : 0);
        // A value that no case expects, so a match further down must come from the parsed reply.
        mgr_->Data.joinRemainHp = 3000;
        mgr_->Data.ParseAttackData(AttackReply(c.remainHp, c.players, c.dunGuide));
        RunFrames(3);
        EXPECT_TRUE(Idle()) << c.what;
        EXPECT_EQ(mgr_->Data.joinRemainHp, c.remainHp) << c.what << ": the boss keeps what the server said";
        // The companion's row also stays in the list here; it is hidden just when the guide
        // starts.
        EXPECT_EQ(mgr_->Data.damageList.size(), c.players.size()) << c.what;
    }
}

TEST_F(DungeonInviteGuideTest, AMissingInviteButtonEndsTheGuideWithTheCompanionLeftOutAndTheBossDown) {
    Enter();
    Summon();
    RunUntil([] { return dungeon::UIDungeonBattle::Instance() != nullptr; });
    // Takes the invite button away together with the overlay. This has to happen before the reply,
    // because the reply starts the guide and the guide then looks for the button.
    engine::Destroy(&dungeon::UIDungeonBattle::Instance()->gameObject());
    RunFrames(1);
    Apply(AttackReply(0, {{"0", 1000}, {OwnUid(), 500}}));
    RunUntil([&] { return Runs(GuideID::DungeonInvite); });
    RunUntil([&] { return Idle(); });
    EXPECT_TRUE(overlay_.fingers.empty());
    EXPECT_EQ(Ranking(), std::vector<std::string>{OwnUid()}) << "the companion's row stays out";
    // At the start the share was given back to the boss, so an early end has to bring the hit
    // points down to 0 itself, without the shells.
    EXPECT_EQ(mgr_->Data.joinRemainHp, 0) << "the boss the server took down does not stand on screen";
    RunUntil([&] { return ui_->IsWinOpened(WinID::UIDungeonReward); });

    // The next reply rebuilds the list.
    mgr_->Data.ParseAttackData(AttackReply(0, {{"0", 1000}, {OwnUid(), 500}}, 0));
    EXPECT_EQ(Ranking(), (std::vector<std::string>{"0", OwnUid()}));
}

}  // namespace
}  // namespace game::test

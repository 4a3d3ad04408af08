// The boss raid's battle view and cannon against the devserver: the damage table, the
// needle's zones, the attack form and its refusals, replies before and after their
// burst, the defeat waiting for the player's shell, the own boss's time-out, and a
// scripted raid from the summon to the fallen boss.

#include <gtest/gtest.h>

#include <cmath>

#include <set>

#include "core/ReportDataBase.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/events/bossraid/DungeonDecorations.h"
#include "features/events/bossraid/tests/BossRaidFixture.h"
#include "features/shop/IShopWindows.h"

namespace game::test {
namespace {

using dungeon::BossStatus;
using dungeon::DungeonAttackController;
using dungeon::DungeonData;
using dungeon::DungeonSceneManager;

// Own-battle tests start from one prepared raid: InMyBattle posts the devserver's state, enters,
// summons and checks the stage, and the test then drives the manager, view and cannon. The state
// is posted before entering, so that the entrance already answers from it.
class DungeonBattleTest : public BossRaidTest {
protected:
    // In the own battle against a boss of `hp`.
    void InMyBattle(int hp = 260) {
        // With the companion erased, only the player's shots lower the hit points, so a test can
        // take a hit as the starting `hp` minus what is left.
        nlohmann::json raid = RaidJson();
        raid["boss"]["hp"] = hp;
        raid.erase("companion");
        // An ASSERT in a helper returns from the helper only: if it fails here, the calling test
        // is marked as failed but still runs its next lines.
        ASSERT_EQ(PostDev("/dev/dungeon/state", raid.dump()), 200);
        Enter();
        Summon();
        ASSERT_TRUE(mgr_->IsStage(Stage::InMyBattle));
    }
    // Walks the whole call log and lets each match overwrite the one before, so the newest attack
    // wins. With no attack logged the result is a null json, on which `value()` throws, so callers
    // first wait for a counted attack.
    nlohmann::json LastAttackForm() {
        nlohmann::json form;
        for (const auto& call : Calls())
            if (call.value("path", "") == "dungeon/attack") form = call["form"];
        return form;
    }
};

TEST_F(DungeonBattleTest, TheDamageOfAZone) {
    Enter();
    DungeonSceneManager* view = View();
    ASSERT_NE(view, nullptr);
    struct Case {
        float zone;
        int damage;
    };
    // From 50 at zone 0 the damage climbs over 62 at 0.428 and 75 at 0.847 to the peak of 100 at
    // 0.884, then drops fast: 98 at 0.898, 77 at 0.921, 0 at 0.966 and at 1.
    for (const Case c : {Case{0.884f, 100}, Case{0.847f, 75}, Case{0.921f, 77}, Case{0.966f, 0}, Case{0.0f, 50},
                         Case{0.898f, 98}, Case{0.428f, 62}, Case{1.0f, 0}})
        EXPECT_EQ(view->CountDamage(c.zone), c.damage) << c.zone;
    // CountDamage is more than a query: a call also queues a shot, even a miss worth 0, so the
    // eight cases leave eight.
    EXPECT_EQ(view->QueuedShots(), 8u);
}

TEST_F(DungeonBattleTest, TheSleepingBossSnoresUntilItFlies) {
    nlohmann::json raid = RaidJson();
    raid.erase("companion");
    ASSERT_EQ(PostDev("/dev/dungeon/state", raid.dump()), 200);
    Enter();
    ASSERT_NE(View(), nullptr);
    RunUntil([&] { return View()->bossCtrl && View()->bossCtrl->IsStatus(BossStatus::Sleep); });
    engine().RunFrame();
    const int snore = View()->SleepAudioId();
    EXPECT_NE(snore, 0) << "asleep: the loop plays";
    // Comparing the two ids, and not just testing for nonzero, is what catches a loop restarted on
    // each frame.
    engine().RunFrame();
    EXPECT_EQ(View()->SleepAudioId(), snore) << "one loop, not one a frame";
    Summon();
    engine().RunFrame();
    EXPECT_EQ(View()->SleepAudioId(), 0) << "flying: the loop stopped";
}

TEST_F(DungeonBattleTest, TheCloudsDriftAfterTheirDelayAndAShellSpins) {
    Enter();
    ASSERT_NE(View(), nullptr);
    auto* cloud = View()->gameObject().GetComponentInChildren<dungeon::DungeonAni>(true);
    ASSERT_NE(cloud, nullptr);
    auto* rect = cloud->gameObject().GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 start = cloud->startPos();
    for (int i = 0; i < cloud->delayFrames - 2; ++i) engine().RunFrame();
    EXPECT_EQ(rect->anchoredPosition(), start) << "still waiting";
    for (int i = 0; i < 3 * dungeon::DungeonAni::DirectionFrames; ++i) engine().RunFrame();
    EXPECT_NE(rect->anchoredPosition(), start);
    EXPECT_GT(rect->anchoredPosition().x, start.x) << "drifting right";

    auto* clip = View()->gameObject().GetComponentInChildren<dungeon::DungeonShellClipAni>(true);
    ASSERT_NE(clip, nullptr);
    engine::GameObject* spinning = engine::Instantiate(clip->gameObject(), &View()->transform());
    spinning->SetActive(true);
    auto* copy = spinning->GetComponent<dungeon::DungeonShellClipAni>();
    std::set<std::string> shown;
    // A picture lasts `period` frames, so four take 4 * period, and one more frame covers the
    // start: 21 frames at a period of 5. The set drops repeated names, so its size counts
    // different pictures.
    for (int i = 0; i < 4 * copy->period + 1; ++i) {
        engine().RunFrame();
        if (const auto& sprite = copy->shell->sprite()) shown.insert(sprite->name());
    }
    EXPECT_EQ(shown.size(), 4u) << "four pictures in turn";
    engine::Destroy(spinning);
}

TEST_F(DungeonBattleTest, APerfectShotOnAWeakBossInRageIsFourTimes) {
    InMyBattle();
    DungeonSceneManager* view = View();
    DungeonData& data = mgr_->Data;
    data.bossStatus = 1;
    data.remainWeakTime = 10;
    data.remainRageTime = 10;
    // The lines above change the data only. The view keeps its own countdowns, read after
    // BecomeRage and two frames, and both must be running for the factor of 4.
    view->BecomeRage();
    RunFrames(2);
    ASSERT_GT(view->WeakRemainTime(), 0);
    ASSERT_GT(view->RageRemainTime(), 0);
    EXPECT_EQ(view->CountMultiple(), 4);
    for (float zone : {0.884f, 0.86f, 0.91f}) {
        const int damage = view->CountDamage(zone);
        // The bounds are four times a base of 95 to 100, so the whole stretch from 0.86 to 0.91
        // counts as a perfect shot.
        EXPECT_GE(damage, 380) << zone;
        EXPECT_LE(damage, 400) << zone;
    }
    EXPECT_EQ(view->CountDamage(0.97f), 0) << "a miss stays 0";
}

TEST_F(DungeonBattleTest, TheNeedleGivesTheZoneOfTheHoldTime) {
    Enter();
    DungeonAttackController* cannon = Cannon();
    ASSERT_NE(cannon, nullptr);
    EXPECT_FLOAT_EQ(cannon->period, 0.70000005f);
    struct Case {
        float seconds;
        float zone;
        int damage;
    };
    for (const Case c : {Case{0.53f, 0.898f, 98}, Case{0.3f, 0.428f, 62}, Case{0.55f, 1.0f, 0}, Case{0.7f, 0.0f, 50},
                         Case{1.23f, 0.898f, 98}}) {
        // The curve runs from -1 to 1 and is mapped to a zone from 0 to 1: a curve value of 0.796
        // gives (0.796 + 1) / 2 = 0.898. The needle starts over after each period of 0.7 s, so
        // 1.23 s lands where 0.53 s does.
        const float zone = (cannon->curve(c.seconds) + 1) * 0.5f;
        EXPECT_NEAR(zone, c.zone, 0.002f) << c.seconds;
        EXPECT_EQ(View()->CountDamage(zone), c.damage) << c.seconds;
    }
}

TEST_F(DungeonBattleTest, AHeldShotPostsTheSignedAttack) {
    InMyBattle();
    const int shells = DungeonData::shellNum();
    HeldShot(0.3f);
    // The request is counted before its reply is applied, so the wait also needs the lowered hit
    // points; the checks below read both.
    RunUntil([&] { return CountOf("dungeon/attack") == 1 && mgr_->Data.joinRemainHp < 260; });
    const nlohmann::json form = LastAttackForm();
    const std::string payload = form.value("data", "");
    // One leading digit, four of damage, two of multiple and ten of time make 17; the substitution
    // keeps the length.
    ASSERT_EQ(payload.size(), 17u);
    EXPECT_EQ(form.value("dungeon_id", ""), mgr_->Data.joinId);
    EXPECT_EQ(form.value("sign", ""), DungeonData::Sign(payload, mgr_->Data.joinId));
    EXPECT_EQ(form.value("ClientTime", "").size(), 19u);
    EXPECT_EQ(form.value("ProgressBarNumber", "").find(','), std::string::npos);
    EXPECT_EQ(DungeonData::shellNum(), shells - 1);
    const int hit = 260 - mgr_->Data.joinRemainHp;
    // A hold of exactly 0.3 s is worth 62 in the needle test; the range leaves room for the hold
    // the cannon really measures.
    EXPECT_GE(hit, 50);
    EXPECT_LE(hit, 80);
    ASSERT_FALSE(View()->ShownNumbers().empty());
    EXPECT_EQ(View()->ShownNumbers().back(), "-" + std::to_string(hit));
}

TEST_F(DungeonBattleTest, TheDevserverRefusesATamperedPayload) {
    InMyBattle();
    const std::string id = mgr_->Data.joinId;
    auto attack = [&](const std::string& payload, const std::string& sign) {
        auto form = std::make_shared<WWWForm>();
        form->AddField("dungeon_id", id);
        form->AddField("data", payload);
        form->AddField("sign", sign);
        int ret = -1;
        Run(mgr_->Request("dungeon/attack", form, [&ret](const Json& reply) { ret = JsonUtils::GetRequestRet(reply); }));
        return ret;
    };
    const std::int64_t now = NewDays::LocalTimeStamp();
    const std::string good = DungeonData::Replace(DungeonData::AttackClearText(60, 1, now));
    // The highest possible hit is 100 times 4, so 401 is the first damage out of range. This
    // payload and the next two are signed correctly, so that their content alone gets them
    // refused, with 127506 and not 127505.
    const std::string tooMuch = DungeonData::Replace(DungeonData::AttackClearText(401, 1, now));
    const std::string badMultiple = DungeonData::Replace(DungeonData::AttackClearText(60, 3, now));
    const std::string old = DungeonData::Replace(DungeonData::AttackClearText(60, 1, now - 3600));
    EXPECT_EQ(attack(good, DungeonData::Sign(good, id + "x")), 127505);
    EXPECT_EQ(attack(tooMuch, DungeonData::Sign(tooMuch, id)), 127506);
    EXPECT_EQ(attack(badMultiple, DungeonData::Sign(badMultiple, id)), 127506);
    EXPECT_EQ(attack(old, DungeonData::Sign(old, id)), 127506);
    EXPECT_EQ(attack(good, DungeonData::Sign(DungeonData::AttackClearText(60, 1, now), id)), 127505)
        << "the signature is of the substituted payload";
    // The same payload was refused twice above for its signature; a refusal does not use it up, so
    // it still goes through here.
    EXPECT_EQ(attack(good, DungeonData::Sign(good, id)), 0);
}

TEST_F(DungeonBattleTest, ASecondPressAndAPressAfterTheTimeDoNothing) {
    InMyBattle();
    DungeonAttackController* cannon = Cannon();
    cannon->Handle();
    RunFrames(10);
    cannon->PointUp();
    RunUntil([&] { return cannon->holdTime > 0 && !cannon->OnHandle; }, 10);
    RunFrames(2);
    // `onShoot` stays set from the release until the burst, and a press in that time must not set
    // `OnHandle`. The 30 frames further down give a wrongly accepted second shot time to post.
    ASSERT_TRUE(cannon->onShoot) << "the shell is in the air";
    cannon->Handle();
    EXPECT_FALSE(cannon->OnHandle);
    RunUntil([&] { return !cannon->onShoot; });
    RunUntil([&] { return CountOf("dungeon/attack") == 1; });
    RunFrames(30);
    EXPECT_EQ(CountOf("dungeon/attack"), 1);
    // The battle's time is over.
    mgr_->Data.SetJoinBattleBossRemainTime(0);
    cannon->Handle();
    EXPECT_FALSE(cannon->OnHandle);
    EXPECT_FALSE(cannon->onShoot);
}

// The quick buys asked of the shop's windows.
class RecordedShopWindows final : public IShopWindows {
public:
    void ReLocateGroupUI() override {}
    void HideQuickBuy() override {}
    // Each request is appended, so a second one for the same property shows as a longer list and
    // is not lost.
    void ShowQuickBuy(const std::string& propertyName, const ReportModules&) override { asked.push_back(propertyName); }
    std::vector<std::string> asked;
};

TEST_F(DungeonBattleTest, NoShellOpensTheQuickBuyExceptInTheScriptedRaid) {
    auto shop = std::make_shared<RecordedShopWindows>();
    // The recorder is registered with the test as its owner, and RemoveAllFor at the end takes it
    // out again, so later tests do not get it.
    Services::Provide<IShopWindows>(shop, this);
    InMyBattle();
    DungeonData::set_shellNum(0);
    DungeonAttackController* cannon = Cannon();
    cannon->Handle();
    EXPECT_FALSE(cannon->OnHandle) << "no shot";
    EXPECT_EQ(shop->asked, (std::vector<std::string>{"dungeongun"}));
    mgr_->Data.isGuiding = true;
    cannon->Handle();
    EXPECT_EQ(shop->asked.size(), 1u);
    Services::RemoveAllFor(this);
}

TEST_F(DungeonBattleTest, ARefusedAttackChangesNothingAndItsCodesAnswer) {
    InMyBattle();
    Script("dungeon/attack", 127510);
    HeldShot(0.3f);
    RunUntil([&] { return CountOf("dungeon/attack") == 1; });
    RunFrames(20);
    EXPECT_EQ(mgr_->Data.joinRemainHp, 260);
    EXPECT_FALSE(View()->ShownNumbers().empty()) << "the local damage still shows";
    Script("dungeon/attack", 127509);
    HeldShot(0.3f);
    RunUntil([&] { return DungeonData::shellNum() == 0; });
    Script("dungeon/attack", 127508);
    // The 127509 before has emptied the shells, and a press without shells posts no attack, so
    // some are needed to reach the next scripted code.
    DungeonData::set_shellNum(3);
    HeldShot(0.3f);
    RunUntil([&] { return TipShown("Kraken is already down"); });
}

TEST_F(DungeonBattleTest, AReplyAfterItsBurstRefreshesTheBarItself) {
    InMyBattle();
    api_->Inject("dungeon/attack", devserver::Fault::Delay(2));
    HeldShot(0.3f);
    ASSERT_FALSE(View()->IsShooting()) << "the shell burst before the reply";
    // The burst has come and gone without a reply, so the bar still shows the full 260. No later
    // burst will refresh it, which leaves that to the reply.
    EXPECT_EQ(View()->BossHp->remainHp, 260);
    RunUntil([&] { return mgr_->Data.joinRemainHp < 260; });
    EXPECT_EQ(View()->BossHp->remainHp, mgr_->Data.joinRemainHp);
}

TEST_F(DungeonBattleTest, TheDefeatWaitsForThePlayersShell) {
    InMyBattle(60);
    DungeonAttackController* cannon = Cannon();
    // Pressed and released by hand, because HeldShot comes back only after the burst and the
    // moment between reply and burst is the point here. A 0.3 s hold is worth 62, enough for a
    // boss of 60.
    cannon->Handle();
    engine().RunFor(0.3);
    cannon->PointUp();
    RunUntil([&] { return mgr_->Data.joinRemainHp == 0; });
    ASSERT_TRUE(View()->IsShooting()) << "the reply came while the shell flies";
    EXPECT_FALSE(View()->bossCtrl->IsStatus(BossStatus::Dead));
    RunUntil([&] { return !View()->IsShooting(); });
    RunUntil([&] { return View()->bossCtrl->IsStatus(BossStatus::Dead); });
    RunUntil([&] { return ui_->IsWinShowing(WinID::UIDungeonReward); });
    EXPECT_FALSE(mgr_->IsSelfBossSummoned());
    EXPECT_TRUE(mgr_->NeedFreshBaseData());
}

TEST_F(DungeonBattleTest, TheOwnBossTimeOutAsksTheFailureWindowOnce) {
    InMyBattle();
    Script("dungeon/detail", 1, 2);
    mgr_->Data.SetSelfBossRemainTime(0);
    RunUntil([&] { return CountOf("dungeon/detail") >= 3; });
    RunUntil([&] { return ui_->IsWinShowing(WinID::UIDungeonFailed); });
    EXPECT_EQ(CountOf("dungeon/detail"), 3) << "refused twice, then accepted; never two in flight";
    EXPECT_FALSE(mgr_->IsSelfBossSummoned());
}

TEST_F(DungeonBattleTest, TheDetailIsNeverAskedTwiceWhileOneIsInFlight) {
    InMyBattle();
    api_->Inject("dungeon/detail", devserver::Fault::Delay(3));
    mgr_->Data.SetSelfBossRemainTime(0);
    // The time stays over on each of these frames while the first reply is held back, so a view
    // that forgot its open request would ask again and again.
    RunFrames(150);
    EXPECT_EQ(CountOf("dungeon/detail"), 1);
}

TEST_F(DungeonBattleTest, AScriptedRaidFromTheSummonToTheFallenBoss) {
    nlohmann::json raid = RaidJson();
    // The companion stays in this raid. Two shots of 95 to 100 and its two hits of 40 make 270 to
    // 280, so 300 needs the third shot, which the expected paths below count on.
    raid["boss"]["hp"] = 300;
    ASSERT_EQ(PostDev("/dev/dungeon/state", raid.dump()), 200);
    Enter();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"dungeon/entrance"}));
    Summon();
    for (int shot = 0; shot < 3 && mgr_->Data.joinRemainHp > 0; ++shot) {
        HeldShot(0.53f);
        RunUntil([&] { return CountOf("dungeon/attack") == shot + 1; });
        RunFrames(10);
        DeliverPushes();
        RunFrames(60);
    }
    RunUntil([&] { return View()->bossCtrl->IsStatus(BossStatus::Dead); }, 1200);
    // Three perfect shots of 95 to 100 and the companion's two of 40 fell 300.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"dungeon/entrance", "dungeon/create", "dungeon/attack",
                                                 "dungeon/attack", "dungeon/attack"}));
    const nlohmann::json state = nlohmann::json::parse(GetDev("/dev/dungeon/state"));
    const nlohmann::json& boss = state["bosses"][mgr_->Data.joinId];
    EXPECT_EQ(boss["remain_hp"], 0);
    // The damage credited is not cut to what the boss had left: 285 and the companion's 80 already
    // make 365 against 300 hit points.
    EXPECT_GE(boss["player_list"][0]["damage"].get<int>(), 95 * 3);
    EXPECT_EQ(boss["player_list"][1]["damage"], 80);
    ASSERT_EQ(mgr_->Data.damageList.size(), 2u);
    EXPECT_TRUE(mgr_->Data.LastRewardInfo && mgr_->Data.LastRewardInfo->IsBossDeafeat());
    RunUntil([&] { return ui_->IsWinShowing(WinID::UIDungeonReward); });
    // The companion's pushes queue shells in the view; by now all of them must have been fired.
    EXPECT_EQ(View()->QueuedFriendShells(), 0u);
}

}  // namespace
}  // namespace game::test

// The planet-upgrade offer against the devserver on the virtual clock: the check and its
// claim, the island range, the time left on the monotonic clock.

#include <gtest/gtest.h>

#include "assets/IActivity.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/island/build/tests/BuildFixture.h"
#include "features/reward/RewardData.h"
#include "screens/island/BuildPrefabs.h"
#include "screens/island/UIBuildPlanetUpgrade.h"
#include "screens/island/UIPlanetUpgrade.h"

namespace game::island::test {
namespace {

// Stands in for the activity service. It knows every activity, but calls one shown just for
// "planetUpgrade" and while the flag is set, so a test can withdraw the offer by clearing `shown`.
class FakeActivity final : public IActivity {
public:
    bool HasActivity(std::string_view) override { return true; }
    bool IsActivityShow(std::string_view id, bool) override { return shown && id == "planetUpgrade"; }
    bool shown = true;
};

// Puts a PlanetUpgradeMgr on the build fixture's managers. ScriptCheck decides what the server
// will say, Check sends the request and runs frames until the answer is in, and CallsOf counts
// what was really sent.
class PlanetUpgradeTest : public BuildTest {
protected:
    void SetUp() override {
        BuildTest::SetUp();
        // Provided before the manager is added, so the service is there from the manager's first
        // moment.
        Services::Provide<IActivity>(activity_, this);
        upgrade_ = managers_->AddComponent<PlanetUpgradeMgr>();
    }
    // By default the islands 3 to 9 are in range and one reward is listed. Three rewards come out
    // as 1,000, 2,000 and 3,000 coins. The handler copies its arguments because it runs after this
    // call has returned, and a later call replaces it, which the strip test relies on.
    void ScriptCheck(int count, std::int64_t remain, int minPlanet = 3, int maxPlanet = 9, int rewards = 1) {
        api_->HandleRpc(pb::CMD_ACTION_PLANET_UPGRADE_CHECK_REQ, [=](const devserver::GameCall&) {
            pb::PlanetUpgradeCheckRsp rsp;
            rsp.mutable_head()->set_code(0);
            rsp.mutable_cfg()->set_minplanet(minPlanet);
            rsp.mutable_cfg()->set_maxplanet(maxPlanet);
            rsp.set_count(count);
            rsp.set_remaintime(remain);
            for (int i = 0; i < rewards; ++i) {
                auto* item = rsp.add_rewardlist();
                item->set_type("money");
                item->set_num(1000 * (i + 1));
            }
            return rsp.SerializeAsString();
        });
    }
    // Checks and runs until the reply has come; the result reaches `ok`.
    std::optional<bool> Check() {
        // Stays empty until the callback runs, so a reply that does not come within 300 frames
        // differs from both success and refusal. The five frames afterwards give a claim set off
        // by the check time to go out and be answered.
        std::optional<bool> ok;
        upgrade_->RequestData([&ok](bool good) { ok = good; });
        for (int i = 0; i < 300 && !ok; ++i) engine().RunFrame();
        engine().RunFrames(5);
        return ok;
    }
    // The offer's commands share the one path "gateway/rpc", so they are told apart by command
    // number.
    int CallsOf(std::int32_t cmd) const {
        int n = 0;
        for (const auto& call : api_->Calls("gateway/rpc")) n += call.cmd == cmd;
        return n;
    }

    FakeActivity activity_;
    PlanetUpgradeMgr* upgrade_ = nullptr;
};

TEST_F(PlanetUpgradeTest, BeforeAnyCheckOnlyIslandZeroIsInsideAndTimeIsNotOver) {
    EXPECT_FALSE(upgrade_->IsTimeOver());
    // Without a check the range behaves as 0 to 0, which is why island 1 is already outside. Time
    // that was not yet received must not count as time run out.
    island_->islandId = 0;
    EXPECT_TRUE(upgrade_->IslandLegal());
    island_->islandId = 1;
    EXPECT_FALSE(upgrade_->IslandLegal());
}

TEST_F(PlanetUpgradeTest, ACountOfTwoClaimsOnceAndQueuesOneDisplay) {
    // Two upgrades are waiting, yet one claim request covers them both and a single display is
    // queued.
    ScriptCheck(2, 600);
    EXPECT_EQ(Check(), true);
    EXPECT_EQ(CallsOf(pb::CMD_ACTION_PLANET_UPGRADE_REWARD_REQ), 1);
    EXPECT_EQ(upgrade_->ClaimsSent(), 1);
    EXPECT_TRUE(TaskManager::Instance()->IsTaskInvoke("PlanetUpgradeReward")) << "one display waits for the content";
    // The claim's next reward (the devserver's: 5,000 coins) replaces the check's.
    ASSERT_TRUE(upgrade_->HasReward());
    EXPECT_EQ(upgrade_->Reward()->DetailRwardList.size(), 1u);
}

TEST_F(PlanetUpgradeTest, ACountOfZeroClaimsNothing) {
    ScriptCheck(0, 600, 3, 9, 3);
    EXPECT_EQ(Check(), true);
    EXPECT_EQ(CallsOf(pb::CMD_ACTION_PLANET_UPGRADE_REWARD_REQ), 0);
    ASSERT_TRUE(upgrade_->HasReward());
    // With no claim there is no reply to replace the check's rewards, so all three of them remain.
    EXPECT_EQ(upgrade_->Reward()->DetailRwardList.size(), 3u);
}

TEST_F(PlanetUpgradeTest, AFailedCheckChangesNothing) {
    api_->HandleRpc(pb::CMD_ACTION_PLANET_UPGRADE_CHECK_REQ, [](const devserver::GameCall&) {
        pb::PlanetUpgradeCheckRsp rsp;
        // The refused reply carries a remaining time on purpose: none of its content may be taken
        // over once the head's code is not 0.
        rsp.mutable_head()->set_code(3);
        rsp.set_remaintime(600);
        return rsp.SerializeAsString();
    });
    // The answer is false and not an empty optional: a refusal still reaches the caller's
    // callback.
    EXPECT_EQ(Check(), false);
    EXPECT_FALSE(upgrade_->IsTimeOver());
    EXPECT_FALSE(upgrade_->HasReward());
}

TEST_F(PlanetUpgradeTest, TheIslandRangeIncludesItsBounds) {
    texts_["UI.PlanetUpgrade.limit0"] = "too low";
    texts_["UI.PlanetUpgrade.limit1"] = "too high";
    ScriptCheck(0, 600, 3, 9);
    ASSERT_EQ(Check(), true);
    struct Case {
        int island;
        bool legal;
        const char* tip;
    };
    // With a range of 3 to 9, islands 2 and 10 lie just outside and 3 and 9 are its ends. Below
    // the range "limit0" is shown and above it "limit1"; for an island inside, ShowIllegalTip
    // shows nothing even though it is called.
    for (const Case& c : {Case{2, false, "too low"}, Case{3, true, nullptr}, Case{9, true, nullptr},
                          Case{10, false, "too high"}}) {
        SCOPED_TRACE(c.island);
        island_->islandId = c.island;
        tips_.clear();
        EXPECT_EQ(upgrade_->IslandLegal(), c.legal);
        upgrade_->ShowIllegalTip();
        EXPECT_EQ(tips_.messages(), c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    }
}

TEST_F(PlanetUpgradeTest, TimeLeftCountsOnTheMonotonicClock) {
    ScriptCheck(0, 10);
    ASSERT_EQ(Check(), true);
    EXPECT_FALSE(upgrade_->IsTimeOver());
    // A device clock set back a day changes nothing.
    auto& clock = static_cast<engine::VirtualClock&>(engine().clock());
    // 86,400,000,000 microseconds are 24 hours. If the end were kept as a time of day, the offer
    // would now seem to have a day more to run.
    clock.SetUtcNowMicros(clock.UtcNowMicros() - 86'400'000'000LL);
    const std::int64_t before = upgrade_->LeftTime();
    // Check runs a few frames after the reply, so a second may already have been counted off the
    // 10.
    EXPECT_GE(before, 9);
    EXPECT_LE(before, 10);
    engine().RunFor(11);
    // The time left goes on below zero: from 10 it reaches -1 and from 9 it reaches -2. IsTimeOver
    // has to hold for both.
    EXPECT_EQ(upgrade_->LeftTime(), before - 11);
    EXPECT_TRUE(upgrade_->IsTimeOver());
}

TEST_F(PlanetUpgradeTest, ALongRemainingTimeStaysWhole) {
    // More than 32 bits can hold: cut to that width, 5,000,000,000 would read as 705,032,704. The
    // bound below leaves 1,000 seconds for the frames that pass.
    ScriptCheck(0, 5'000'000'000LL);
    ASSERT_EQ(Check(), true);
    EXPECT_GT(upgrade_->LeftTime(), 4'999'999'000LL);
}

TEST_F(PlanetUpgradeTest, AClaimWhileTheOfferIsNotShownAnswersNullAtOnce) {
    activity_.shown = false;
    bool called = false;
    upgrade_->RequestReward([&called](std::shared_ptr<RewardDisplayInfo> info) {
        called = true;
        EXPECT_EQ(info, nullptr);
    });
    // No frame has run yet, so the callback was called inside RequestReward. The frames that
    // follow are there to catch a request sent late.
    EXPECT_TRUE(called);
    engine().RunFrames(5);
    EXPECT_EQ(CallsOf(pb::CMD_ACTION_PLANET_UPGRADE_REWARD_REQ), 0);
}

TEST_F(PlanetUpgradeTest, AClaimHandsOnTheGrantedRewards) {
    std::shared_ptr<RewardDisplayInfo> got;
    // Kept apart from `got`, as a null answer is possible too and would otherwise look like no
    // answer.
    bool called = false;
    upgrade_->RequestReward([&](std::shared_ptr<RewardDisplayInfo> info) {
        called = true;
        got = std::move(info);
    });
    for (int i = 0; i < 300 && !called; ++i) engine().RunFrame();
    ASSERT_TRUE(called);
    EXPECT_NE(got, nullptr);
    EXPECT_EQ(CallsOf(pb::CMD_ACTION_PLANET_UPGRADE_REWARD_REQ), 1);
}

TEST_F(PlanetUpgradeTest, TwoRewardsLeaveTheStripSeventyTwoWiderThanThree) {
    RegisterBuildPrefabs();
    std::vector<float> widths;
    for (int rewards : {3, 2}) {
        SCOPED_TRACE(rewards);
        ScriptCheck(0, 600, 1, 9, rewards);
        // The check has to be answered before the strip is made, so that the strip finds the new
        // reward list when it draws.
        ASSERT_EQ(Check(), true);
        engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(
            UIBuildPlanetUpgrade::AssetPath, "Strip", nlohmann::json::object());
        ASSERT_NE(tpl, nullptr);
        engine::GameObject* strip = engine::Instantiate(*tpl);
        strip->SetActive(true);
        engine().RunFrames(3);
        auto* view = strip->GetComponent<UIBuildPlanetUpgrade>();
        widths.push_back(view->Frame()->sizeDelta().x);
        EXPECT_EQ(view->Frame()->sizeDelta().y, UIBuildPlanetUpgrade::FrameHeight);
        int shown = 0;
        for (auto* item : view->Items()) shown += item->activeSelf();
        EXPECT_EQ(shown, rewards);
        engine::Destroy(strip);
        engine().RunFrame();
    }
    // The first width belongs to three rewards and the second to two: with one reward fewer the
    // frame grows by one slot, while its height stays as it was.
    EXPECT_EQ(widths[1] - widths[0], UIBuildPlanetUpgrade::SlotWidth);
}

TEST_F(PlanetUpgradeTest, TheWindowShowsTheRewardAndTimeOrClosesOutsideTheRange) {
    RegisterBuildPrefabs();
    texts_["UI.PlanetUpgrade.limit1"] = "too high";
    texts_["Common.claimReward"] = "Claim";
    texts_["GiftBag.Tips.CountDown"] = "left {0}";
    // 3,661 seconds are 1 hour, 1 minute and 1 second. The check below leaves out the last digit,
    // since the label may read 01:01:01 or already 01:01:00.
    ScriptCheck(0, 3661, 3, 9, 2);
    ASSERT_EQ(Check(), true);
    engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(UIPlanetUpgrade::AssetPath, "Offer",
                                                                            nlohmann::json::object());
    ASSERT_NE(tpl, nullptr);
    struct Case {
        int island;
        std::any param;
        bool opens;
        const char* label;
    };
    // Island 10 is past the upper bound 9, so the window closes with the tip. Island 7 opens it
    // twice, and the parameter true is what puts the claim text on the button.
    for (const Case& c : {Case{10, {}, false, ""}, Case{7, {}, true, ""}, Case{7, std::any(true), true, "Claim"}}) {
        SCOPED_TRACE(c.island);
        island_->islandId = c.island;
        tips_.clear();
        // A Ref, because a window that refuses to open may be gone after the frames; the check
        // below reads such a window as not opened.
        engine::Ref<engine::GameObject> go(engine::Instantiate(*tpl));
        go->SetActive(true);
        engine::Ref<UIPlanetUpgrade> win(go->GetComponent<UIPlanetUpgrade>());
        win->Open({}, c.param);
        engine().RunFrames(2);
        EXPECT_EQ(static_cast<bool>(win) && win->IsOpened(), c.opens);
        EXPECT_EQ(tips_.messages(), c.opens ? std::vector<std::string>{} : std::vector<std::string>{"too high"});
        if (c.opens) {
            EXPECT_EQ(win->ButtonLabel()->text(), c.label);
            EXPECT_EQ(win->RemainTimeText()->text().rfind("left 01:01:0", 0), 0u) << win->RemainTimeText()->text();
            EXPECT_TRUE(win->RewardContainer()->activeSelf());
        }
        if (go) engine::Destroy(go.get());
        engine().RunFrame();
    }
}

TEST_F(PlanetUpgradeTest, TheStripHidesWhileTheOfferIsNotShown) {
    RegisterBuildPrefabs();
    activity_.shown = false;
    engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(UIBuildPlanetUpgrade::AssetPath, "Strip",
                                                                            nlohmann::json::object());
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* strip = engine::Instantiate(*tpl);
    strip->SetActive(true);
    // One frame is enough for the strip to switch itself off, and it does so without asking the
    // server.
    engine().RunFrame();
    EXPECT_FALSE(strip->activeSelf());
    EXPECT_EQ(CallsOf(pb::CMD_ACTION_PLANET_UPGRADE_CHECK_REQ), 0);
    engine::Destroy(strip);
}

}  // namespace
}  // namespace game::island::test

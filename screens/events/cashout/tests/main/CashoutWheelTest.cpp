// The lottery page: where the wheel stops, the empty slots, the ring lights, and where a
// prize goes after a spin.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/LanguageController.h"
#include "assets/AssetBundleManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/events/cashout/tests/CashoutWindowsFixture.h"
#include "core/Language.h"
#include "core/tests/TextPacks.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "screens/events/cashout/CashoutPrefabs.h"
#include "screens/events/cashout/UIEarningOnline.h"
#include "screens/events/cashout/UIEarningOnlineWheel.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/union/TabSelect.h"
#include "tools/devserver/BundleCdn.h"

namespace game::test {
namespace {

using namespace cashout;

class CashoutWheelTest : public CashoutWindowsTest {
protected:
    void SetUp() override {
        CashoutWindowsTest::SetUp();
        // The component is added only if no instance exists yet, so a second one is never created
        // beside it.
        if (!RewardMgr::Instance()) managers_->AddComponent<RewardMgr>();
    }
    UIEarningOnline* OpenLotteryPage() {
        UIEarningOnline* window = OpenWindow();
        if (!window) return nullptr;
        // The wheel and its lights run only on the lottery page.
        window->_tab->SetDefaultSelectIndex(static_cast<int>(EarningOnlineTabType::Lottery));
        return window;
    }
    // Builds a reward of a single item, which is all that is needed to see where a prize of a
    // given type goes.
    static std::shared_ptr<pb::CommonRewardData> Prize(const std::string& type, int num) {
        auto prize = std::make_shared<pb::CommonRewardData>();
        auto* item = prize->add_reward();
        item->set_type(type);
        item->set_num(num);
        return prize;
    }
    static float Angle(const engine::Transform& t) {
        // fmod keeps the sign, so -36 stays -36 here and becomes 324 on the next line.
        float z = std::fmod(t.localEulerAngles().z, 360.0f);
        if (z < 0) z += 360;
        // A wheel resting a hair short of a full turn, say at 359.8, counts as 0; otherwise it
        // would compare as almost 360 degrees away from its goal.
        return z > 359.5f ? 0 : z;
    }
};

TEST(CashoutWheelGoal, ACaseStopsAtItsSlotAndOthersAtZero) {
    // Ten slots of 36 degrees each: case c stops at (c - 1) * 36, so 2 gives 36 and 10 gives 324.
    // The cases 0, 11 and -1 lie outside 1 to 10 and give 0.
    const std::pair<int, float> cases[] = {{1, 0}, {2, 36}, {10, 324}, {0, 0}, {11, 0}, {-1, 0}};
    for (const auto& [c, angle] : cases) EXPECT_FLOAT_EQ(UIEarningOnlineWheel::GoalAngle(c), angle) << c;
}

TEST_F(CashoutWheelTest, TheWheelTurnsOntoTheSlotAndCallsBackAfterEightPointSixSeconds) {
    StartEvent();
    UIEarningOnline* window = OpenLotteryPage();
    ASSERT_NE(window, nullptr);
    UIEarningOnlineWheel* wheel = window->_wheel.get();
    ASSERT_NE(wheel, nullptr);
    // The spins follow one another on the same wheel, so the second and third start from where the
    // last one stopped and must still end at their own angle. Case 11 has no slot and ends at 0.
    for (int c : {10, 1, 11}) {
        SCOPED_TRACE(c);
        const double start = engine::Time::timeAsDouble();
        // -1 stands for not yet called, as game time is not negative.
        double done = -1;
        wheel->RotateToIndex(c, [&] { done = engine::Time::timeAsDouble(); });
        RunUntil([&] { return done >= 0; }, 60 * 12);
        // The tolerance leaves room for the callback coming on a frame and not at the exact
        // moment.
        EXPECT_NEAR(done - start, 8.6, 0.05);
        EXPECT_NEAR(Angle(wheel->transform()), UIEarningOnlineWheel::GoalAngle(c), 0.5);
    }
    // The wheel's animator holds the trigger its spin sets.
    for (const std::string& line : errors_) EXPECT_EQ(line.find("Animator of"), std::string::npos) << line;
}

TEST_F(CashoutWheelTest, EightItemsLeaveTheLastTwoSlotsEmpty) {
    // The text is taken from the served English pack, so the test also fails if the pack has no
    // entry for it: at() throws on a missing key.
    const std::string none = ServedEnglishTexts().at("EarningOnline.Lottery.NoReward");
    LanguageController::Instance()->LanguageDict()["EarningOnline.Lottery.NoReward"] = none;
    StartEvent();
    UIEarningOnline* window = OpenLotteryPage();
    ASSERT_NE(window, nullptr);
    std::vector<EarningOnlineLottery::LotteryItem> items;
    for (int i = 1; i <= 8; ++i) items.push_back({i, std::make_shared<RewardDetailData>("redCoin", i, i, 0)});
    // Items 1 to 8 go to the slots at indexes 0 to 7, which leaves 8 and 9 without a prize.
    window->_wheel->InitItems(items);
    const auto& slots = window->_wheel->_rotateItems;
    ASSERT_EQ(slots.size(), 10u);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        const bool empty = i >= 8;
        EXPECT_EQ(slots[i]->_noRewardText->activeSelf(), empty);
        EXPECT_EQ(slots[i]->_preview->gameObject().activeSelf(), !empty);
        // An empty slot says so.
        if (empty) {
            EXPECT_EQ(slots[i]->_noRewardText->GetComponent<engine::ui::Text>()->text(), none);
        }
    }
}

TEST_F(CashoutWheelTest, NeighbouringLightsDifferAndSwapEachCycle) {
    StartEvent();
    UIEarningOnline* window = OpenLotteryPage();
    ASSERT_NE(window, nullptr);
    UIEarningOnlineWheelLight* lights = window->_light.get();
    ASSERT_NE(lights, nullptr);
    // The two sprites have the same size and no texture; they are told apart by identity alone.
    auto a = engine::assets::Sprite::Create(nullptr, {0, 0, 8, 8});
    auto b = engine::assets::Sprite::Create(nullptr, {0, 0, 8, 8});
    auto sprite = [&](std::size_t i) { return lights->_lightList[i]->sprite(); };
    // One picture: nothing to alternate.
    lights->_lightSprite = {a};
    lights->PlayLightAnim();
    engine().RunFor(1);
    // The lights are left as they were, without any picture, even after a second.
    EXPECT_EQ(sprite(0), nullptr);
    lights->_lightSprite = {a, b};
    lights->PlayLightAnim();
    engine().RunFrame();
    // Even positions take the first picture and odd ones the second.
    EXPECT_EQ(sprite(0), a);
    EXPECT_EQ(sprite(1), b);
    EXPECT_EQ(sprite(2), a);
    // The extra 0.05 s carries the check just past the swap, not onto its edge.
    engine().RunFor(UIEarningOnlineWheelLight::nomalLightGap + 0.05);
    EXPECT_EQ(sprite(0), b);
    EXPECT_EQ(sprite(1), a);
    // While the wheel turns the lights swap every 0.2 s.
    lights->SetRotateState(true);
    engine().RunFor(UIEarningOnlineWheelLight::nomalLightGap);
    EXPECT_EQ(sprite(0), a);
    // With the wheel turning, one short gap is enough to swap again, from a back to b.
    engine().RunFor(UIEarningOnlineWheelLight::rotateLightGap);
    EXPECT_EQ(sprite(0), b);
}

TEST_F(CashoutWheelTest, ACashPrizeGoesToItsWithdrawalAndOthersToTheRewardDisplay) {
    StartEvent();
    UIEarningOnline* window = OpenLotteryPage();
    ASSERT_NE(window, nullptr);
    window->PlayReward(Prize("redCoin", 50));
    engine().RunFor(0.5);
    // Attempts are counted here instead of looking for an open window, because the display's
    // prefab is not in the bundle this fixture publishes.
    EXPECT_GE(OpenAttempts("UIDisplayReward3D"), 1);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnlineWithdrawPhone));
    window->PlayReward(Prize("phoneCard", 10));
    engine().RunFor(0.5);
    // The prize's type picks the withdrawal: a phone card opens the phone window and leaves the
    // cash window shut.
    EXPECT_TRUE(ui_->IsWinOpened(WinID::UIEarningOnlineWithdrawPhone));
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnlineWithdrawCash));
}

TEST_F(CashoutWheelTest, ASpinCostsCoinsOnlyWhenThereAreEnough) {
    // A blank tip is never shown, so the shortfall's tip needs a text.
    LanguageController::Instance()->LanguageDict()["E.E_EARNING_ONLINE_COIN_NOT_ENOUGH"] = "not enough coins";
    StartEvent();
    UIEarningOnline* window = OpenLotteryPage();
    ASSERT_NE(window, nullptr);
    const std::int64_t balance = EarningOnlineMgr::THBNum();
    // One coin below the cost is the closest balance that must still be refused.
    EarningOnlineMgr::SetTHBNum(cashout_->EarningOnlineLotteryInfo.LotteryCost - 1);
    window->OnLotteryClick();
    engine().RunFor(0.5);
    // The refusal happens before anything is sent, so the server never sees the spin.
    EXPECT_EQ(Calls(EarningOnlineMgr::WheelCommand), 0);
    EXPECT_TRUE(TipShown(Language::GetText("E.E_EARNING_ONLINE_COIN_NOT_ENOUGH")));
    // The starting balance covers a spin, so the same click now goes through.
    EarningOnlineMgr::SetTHBNum(balance);
    window->OnLotteryClick();
    // Input is blocked once the spin is under way, which also marks the start of the wait below.
    RunUntil([&] { return window->_disableInput->activeSelf(); });
    // A count of 1 in total also confirms that the refused click sent nothing late.
    EXPECT_EQ(Calls(EarningOnlineMgr::WheelCommand), 1);
    // The spin's own length plus a small margin; by then input must be free again.
    engine().RunFor(UIEarningOnlineWheel::SpinSeconds + 0.2);
    EXPECT_FALSE(window->_disableInput->activeSelf());
    // 0 is the angle that GoalAngle gives for case 1.
    EXPECT_NEAR(Angle(window->_wheel->transform()), 0, 0.5);
    EXPECT_GE(OpenAttempts("UIDisplayReward3D"), 1);
}

}  // namespace
}  // namespace game::test

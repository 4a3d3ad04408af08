/*
 * Checks the step where a player picks a building to attack: the buttons over the island's slots,
 * the tip when there is nothing to hit, and the card of the targeted player. IslandOf builds an
 * island from level and hp pairs, and Show returns as soon as the AttackSelect instance exists,
 * while its buttons may still be appearing. Tests therefore wait for ShowRunning to end before
 * they read the final state. The fixture provides the pets and the guide, and destroys the screen
 * before it takes them away.
 */
#include <gtest/gtest.h>

#include "assets/SceneObjectProxy.h"
#include "core/IslandData.h"
#include "core/CoroutineProxy.h"
#include "engine/Time.h"
#include "engine/assets/Asset.h"
#include "features/attack/AttackPets.h"
#include "screens/attack/AttackSelect.h"
#include "screens/attack/AttackTargetUser.h"
#include "core/PlayerBaseData.h"
#include "screens/attack/tests/raid/RaidFixture.h"
#include "state/IGuide.h"
#include "ui/tests/TestGuide.h"

namespace game::attack::test {
namespace {

class Pets final : public IAttackPets {
public:
    // The shark flag answers for id 6 and for "any pet"; playing is separate, so a test can have
    // an effect running with no pet chosen.
    bool IsUsingAnyPet() override { return shark; }
    bool IsPlayingEffect() override { return playing; }
    bool IsUsingPet(int id) override { return shark && id == 6; }
    bool shark = false;
    bool playing = false;
};

// (level, hp) per slot.
std::shared_ptr<IslandData> IslandOf(std::vector<std::pair<int, float>> slots) {
    auto data = std::make_shared<IslandData>();
    data->islandId = 1;
    for (auto [level, hp] : slots) data->buildingDataList.push_back({level, hp, 0});
    return data;
}

class AttackSelectTest : public RaidTest {
protected:
    void SetUp() override {
        RaidTest::SetUp();
        Services::Provide<IAttackPets>(pets_, &pets_);
        Services::Provide<IGuide>(guide_, &guide_);
    }
    // The screen goes first and a frame runs while the pets and the guide are still provided, so
    // work left over from Destroy can still reach them. The base fixture is torn down last.
    void TearDown() override {
        AttackSelect::Destroy();
        RunFrames(1);
        Services::RemoveAllFor(&pets_);
        Services::RemoveAllFor(&guide_);
        RaidTest::TearDown();
    }
    // Also works for a null island: the instance appears, but stays invisible.
    AttackSelect* Show(std::shared_ptr<IslandData> island) {
        CoroutineProxy::Start(AttackSelect::Show(std::move(island)));
        RunUntil([] { return AttackSelect::Instance() != nullptr; });
        return AttackSelect::Instance();
    }
    std::vector<bool> Shown(AttackSelect* select) const {
        std::vector<bool> out;
        for (const auto& b : select->buttons) out.push_back(b->Visible());
        return out;
    }

    Pets pets_;
    game::test::TestGuide guide_;
};

// Level 0 means nothing is built and hp 0 means destroyed, so slots 0 and 2 get no button, while
// 1, 3 and 4 do, even though slot 1 is down to 0.5.
TEST_F(AttackSelectTest, DamagedBuildingsGetAButtonAndDestroyedOnesDoNot) {
    AttackSelect* select = Show(IslandOf({{0, 1}, {3, 0.5f}, {2, 0}, {4, 1}, {1, 1}}));
    // -1 marks a button not seen yet; the loop stores the time of the first frame in which each
    // one is visible.
    std::vector<float> shownAt(5, -1);
    while (select->ShowRunning()) {
        engine().RunFrame();
        for (std::size_t i = 0; i < 5; ++i)
            if (shownAt[i] < 0 && select->buttons[i]->Visible()) shownAt[i] = engine::Time::time();
    }
    EXPECT_EQ(Shown(select), (std::vector<bool>{false, true, false, true, true}));
    // The gap counts shown buttons, not slots: slot 2 lies between 1 and 3, yet they are one gap
    // apart.
    EXPECT_NEAR(shownAt[3] - shownAt[1], AttackSelect::ButtonGapSeconds, 0.02);
    EXPECT_NEAR(shownAt[4] - shownAt[3], AttackSelect::ButtonGapSeconds, 0.02);
    EXPECT_FALSE(select->NoBuilding());
    EXPECT_FALSE(select->noBuildingTip->activeSelf());
    const auto targets = guide_.TargetsOf(GuideTargetID::AttackSelect);
    ASSERT_EQ(targets.size(), 1u);
    // The guide points at the first button that is shown, slot 1 here, not at slot 0.
    EXPECT_EQ(targets[0], &select->buttons[1]->transform());
    EXPECT_EQ(Logged("Island Data is null."), 0);
}

TEST_F(AttackSelectTest, NoBuildableSlotShowsTheTipAndHideShrinksIt) {
    // The third slot still has level 3, but its hp of 0 rules it out; the others have hp but no
    // level.
    AttackSelect* select = Show(IslandOf({{0, 1}, {0, 1}, {3, 0}, {0, 1}, {0, 1}}));
    RunUntil([&] { return !select->ShowRunning(); });
    EXPECT_EQ(Shown(select), std::vector<bool>(5, false));
    EXPECT_TRUE(select->NoBuilding());
    EXPECT_TRUE(select->noBuildingTip->activeSelf());
    EXPECT_NEAR(select->noBuildingTip->transform().localScale().x, 1, 0.01);
    AttackSelect::Hide();
    RunFrames(40);
    EXPECT_FALSE(select->noBuildingTip->activeSelf());
    EXPECT_FALSE(select->Visible());
}

TEST_F(AttackSelectTest, ATapReportsTheSlotAndHidesTheButton) {
    auto& clicks = Record(EventNames::IslandButtonClick);
    auto& selects = Record(EventNames::AttackSelect);
    AttackSelect* select = Show(IslandOf({{1, 1}, {1, 1}}));
    RunUntil([&] { return !select->ShowRunning(); });
    RunFrames(30);  // the pop-up ends, the buttons take taps
    pets_.playing = true;
    // A tap while a pet's effect plays must be dropped entirely: no event, and no disappear
    // effect.
    select->buttons[1]->button->Press();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(IslandButton::ButtonDisappear(), nullptr) << "an ignored tap leaves no effect";
    pets_.playing = false;
    select->buttons[1]->button->Press();
    ASSERT_EQ(clicks.size(), 1u);
    // The event carries the slot index as an std::int32_t; any_cast needs exactly this type and
    // throws on another.
    EXPECT_EQ(std::any_cast<std::int32_t>(clicks[0]), 1);
    EXPECT_EQ(selects.size(), 1u);
    EXPECT_FALSE(select->buttons[1]->Visible());
    // The tap leaves the shared disappear effect where the button was; it goes with the
    // buttons at the attack's end.
    SceneObjectProxy* disappear = IslandButton::ButtonDisappear();
    ASSERT_NE(disappear, nullptr);
    EXPECT_EQ(disappear->path(), "IslandButton/IslandButtonDisappear");
    EXPECT_TRUE(disappear->activeSelf());
    AttackSelect::Destroy();
    RunFrames(2);
    EXPECT_EQ(IslandButton::ButtonDisappear(), nullptr);
}

TEST_F(AttackSelectTest, TheSharkTurnsTheButtonsToGold) {
    pets_.shark = true;
    AttackSelect* select = Show(IslandOf({{1, 1}}));
    // Six icon entries with just the last one filled: GetIcon(0) can equal icons[5] only if the
    // gold icon was picked.
    select->icons.assign(6, nullptr);
    select->icons[5] = std::make_shared<engine::assets::Sprite>("gold", std::make_shared<engine::assets::Texture2D>("gold", 8, 8), engine::Rect{0, 0, 8, 8}, engine::Vector2{0.5f, 0.5f}, 100.f, engine::Vector4{});
    AttackSelect::Change2GoldBubble(0);
    RunUntil([&] { return !select->ShowRunning(); });
    EXPECT_EQ(select->GetIcon(0), select->icons[5]);
    EXPECT_TRUE(select->buttons[0]->effectGold->activeSelf());
    EXPECT_TRUE(select->buttons[0]->effectBubble->activeSelf());
    AttackSelect::Hide();
    // Lets the hide finish, so a running show after the next call could come only from that call.
    RunFrames(60);
    AttackSelect::Change2GoldBubble(0);  // hidden: nothing
    EXPECT_FALSE(select->ShowRunning());
}

TEST_F(AttackSelectTest, AShowWithoutAnIslandIsLogged) {
    // The wait inside Show still ends, because the instance is made even without an island.
    Show(nullptr);
    EXPECT_EQ(Logged("Island Data is null."), 1);
    EXPECT_FALSE(AttackSelect::Instance()->Visible());
}

TEST_F(AttackSelectTest, TheTargetCardPopsInAndGoesAwayForGood) {
    auto player = std::make_shared<PlayerBaseData>(30001, "Rowena the Bold", "");
    CoroutineProxy::Start(AttackTargetUser::Show(player, {10, 20}));
    RunUntil([] { return AttackTargetUser::Instance() != nullptr; });
    RunFrames(2);
    AttackTargetUser* card = AttackTargetUser::Instance();
    ASSERT_TRUE(card->container);
    EXPECT_TRUE(card->container->activeSelf());
    RunFrames(30);
    EXPECT_NEAR(card->_headContainer->transform().localScale().x, 1, 0.01);
    EXPECT_NEAR(card->_nickBG->transform().localScale().x, 1, 0.01);
    AttackTargetUser::Hide();
    // The instance itself must become null within the given limit, so card must not be used after
    // this point.
    RunUntil([] { return AttackTargetUser::Instance() == nullptr; }, 120);
}

}  // namespace
}  // namespace game::attack::test

// The fly-to-position handlers: common rewards into their slots one after another, new
// and owned guard cards, and the store of every card into the guard-card button.

#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "screens/reward/RewardFlyToPosHandler.h"
#include "screens/reward/tests/RewardWindowsFixture.h"

namespace game::test {
namespace {

// Builds a small scene by hand and runs the two fly-to-position handlers in it on the engine's
// stepped clock. SetUp makes a container, a start point inside it, a layout of slots outside it
// and a pool of item objects; each test hands these to a handler, starts one of its coroutines and
// then advances time. RunFor steps to a moment where a state is expected, while RunUntil waits for
// a condition. Results are read from the container's children, from the callbacks, from the cards
// the base fixture records, and from the pages collected in hits_.
class FlyToPosTest : public RewardWindowsTest {
protected:
    void SetUp() override {
        RewardWindowsTest::SetUp();
        parent_ = engine::GameObject::Create("RewardContainer");
        begin_ = engine::GameObject::Create("BoxPos", &parent_->transform());
        begin_->transform().set_localPosition({0, -200, 0});
        layoutRoot_ = engine::GameObject::Create("Layouts");
        layout_ = &BuildRewardPosLayout(*layoutRoot_, "Pos");
        // Slots get a scale other than 1, so a landed item at 0.8 shows that it took the slot's
        // scale and did not keep its own.
        for (engine::Transform* row : layout_->transform().children())
            for (engine::Transform* slot : row->children()) slot->set_localScale({0.8f, 0.8f, 1});
        item_ = engine::GameObject::CreateTemplate("Item");
        item_->AddComponent<engine::ui::RectTransform>();
        item_->AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject::Create("Icon", &item_->transform())->AddComponent<engine::ui::Image>();
        engine::GameObject::Create("Num", &item_->transform())->AddComponent<engine::ui::Text>();
        pool_ = std::make_unique<ObjectPool>(item_, 12, true);
        EventCenter::AddListener(EventNames::PlayNavigationIconHitAni, {this, &FlyToPosTest::OnHit}, this);
    }
    void TearDown() override {
        // The listener is bound to this fixture object, so it has to be removed with the same
        // event and method before the fixture dies.
        EventCenter::RemoveListener(EventNames::PlayNavigationIconHitAni, {this, &FlyToPosTest::OnHit});
        pool_.reset();
        RewardWindowsTest::TearDown();
    }
    void OnHit(const std::int32_t& page) { hits_.push_back(page); }
    // Asks the handler itself which slot belongs to an index in a deal of the given count.
    // Expected positions therefore follow the handler's own lookup, and the tests compare where an
    // item ends up, not how its slot was picked.
    engine::Transform* Slot(int count, int index) const {
        return RewardFlyToPosHandler::GetTarTrans(&layout_->transform(), count, index);
    }
    // The start point is a child of the same container, so it is left out here. The result keeps
    // child order, which is what lets a test read items[i] as the i-th reward.
    std::vector<engine::Transform*> Items() const {
        std::vector<engine::Transform*> out;
        for (engine::Transform* child : parent_->transform().children())
            if (child != &begin_->transform()) out.push_back(child);
        return out;
    }

    engine::GameObject* parent_ = nullptr;
    engine::GameObject* begin_ = nullptr;
    engine::GameObject* layoutRoot_ = nullptr;
    engine::GameObject* layout_ = nullptr;
    engine::GameObject* item_ = nullptr;
    std::unique_ptr<ObjectPool> pool_;
    std::vector<std::int32_t> hits_;
};

TEST_F(FlyToPosTest, ThreeRewardsLandInTheirSlotsHalfASecondApartAfterOvershooting) {
    RewardFlyToPosHandler handler(&begin_->transform(), &parent_->transform(), &layout_->transform(), pool_.get());
    int landed = 0;
    auto routine = CoroutineProxy::Start(handler.DisplayReward({Entry("money", 1), Entry("tili", 2), Entry("star", 3)},
                                                               [&](engine::Transform&) { ++landed; }));
    // No frame has run yet, so the first item must be created inside Start itself.
    EXPECT_EQ(Items().size(), 1u);
    engine().RunFor(0.19);
    EXPECT_NEAR(Items()[0]->localScale().x, 1.1f, 0.05f) << "the slot's 0.8 and 0.3 more";
    // The clock now stands at 0.54 s: past the second start at 0.5 s, short of the third at 1.0 s.
    // The next step brings it to 1.03 s.
    engine().RunFor(0.35);
    EXPECT_EQ(Items().size(), 2u);
    engine().RunFor(0.49);
    EXPECT_EQ(Items().size(), 3u) << "the third starts 1.0 s after the first";
    RunUntil([&] { return landed == 3 && !routine.IsRunning(); });
    engine().RunFor(0.1);
    const auto items = Items();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(items[static_cast<std::size_t>(i)]->localPosition().x, Slot(3, i)->localPosition().x, 1e-3) << i;
        EXPECT_NEAR(items[static_cast<std::size_t>(i)]->localScale().x, 0.8f, 1e-3) << i;
    }
}

TEST_F(FlyToPosTest, ANewCardIsPresentedBigAndAnOwnedOneOpensInPlace) {
    // Card 1 counts as new and card 2, not being listed, as owned. The two paths are told apart
    // below by the prefixes new: and owned: in the recorded strings.
    cards_.newCards = {1};
    RewardFlyToPosHandler_GuardCard handler(&begin_->transform(), &parent_->transform(), &layout_->transform(), pool_.get(),
                                            nullptr);
    std::vector<int> appeared;
    int done = 0;
    auto routine = CoroutineProxy::Start(handler.DisplayGuardCard({Entry("guardCard", 1, 1), Entry("guardCard", 1, 2)},
                                                                  [&](int n) { appeared.push_back(n); }, [&] { ++done; }));
    EXPECT_EQ(cards_.shown, std::vector<std::string>{"new:1"});
    EXPECT_TRUE(handler.IsCardWindowOpen());
    engine().RunFor(0.8);
    EXPECT_EQ(appeared, std::vector<int>{1}) << "the next card waits for the card window";
    RunUntil([&] { return appeared.size() == 2; });
    EXPECT_EQ(cards_.shown, (std::vector<std::string>{"new:1", "owned:2"}));
    const auto cardsShown = handler.CardObjects();
    ASSERT_EQ(cardsShown.size(), 2u);
    // Read as soon as the second card is reported, before it leaves for its slot: the start lies
    // at y -200, so the card is expected at -140.
    EXPECT_NEAR(cardsShown[1]->localPosition().y, -200 + 60, 1) << "an owned card opens 60 above the start";
    EXPECT_EQ(done, 0);
    RunUntil([&] { return done == 1 && !routine.IsRunning(); });
    // Half a second more shows that the final callback does not come a second time.
    engine().RunFor(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(cardsShown[1]->localPosition().x, Slot(2, 1)->localPosition().x, 1e-3);
}

TEST_F(FlyToPosTest, FiveStoredCardsFlyTogetherAndTheButtonIsHitAfterTheirFlight) {
    engine::GameObject* button = engine::GameObject::Create("MainGuardCardBtn");
    button->transform().set_position({300, -900, 0});
    // The fixture's button is the target of the store flight and has to be set before
    // PlayCardStore runs.
    cards_.button = &button->transform();
    RewardFlyToPosHandler_GuardCard handler(&begin_->transform(), &parent_->transform(), &layout_->transform(), pool_.get(),
                                            nullptr);
    std::vector<RewardDetailPtr> five;
    for (int i = 1; i <= 5; ++i) five.push_back(Entry("guardCard", 1, i));
    // Both callbacks are left empty, so the deal also has to work when nobody listens.
    auto deal = CoroutineProxy::Start(handler.DisplayGuardCard(five, {}, {}));
    // The coroutine's end and the count of finished cards are both awaited, so that the store
    // starts with five cards in place.
    RunUntil([&] { return !deal.IsRunning() && handler.DisplayDoneNum() == 5; });
    auto store = CoroutineProxy::Start(handler.PlayCardStore());
    engine().RunFor(0.3);
    EXPECT_TRUE(hits_.empty());
    RunUntil([&] { return !store.IsRunning(); });
    // Five cards give a single hit, not one each.
    EXPECT_EQ(hits_, std::vector<std::int32_t>{static_cast<std::int32_t>(NavigationPageIndex::GuardCard)});
    EXPECT_TRUE(handler.CardObjects().empty());
    EXPECT_TRUE(Items().empty()) << "every card went back to the pool";
}

}  // namespace
}  // namespace game::test

// The help cards' faces once turned: each card reads its type's title and tips, shows
// its type's icon at the icon's own size, and the rare mark for a mini shield or a repair
// alone, whatever position the offer's card was picked at.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/attack/FriendHelpMgr.h"
#include "screens/attack/HelpCards.h"
#include "screens/attack/tests/controller/AttackFlowFixture.h"

namespace game::attack::test {
namespace {

// A limited offer of a type: it stays on the wheel, so the cards stay up.
Json Offer(int type) {
    Json target = {{"uid", 30010}, {"name", "Randolph"}, {"planet", {{"cur_planet", 1}, {"building", Json::array()}}}};
    return {{"type", type},
            {"limitType", 2},
            {"fireTarget", target},
            {"friend", Json::array()},
            {"data", {{"reward", Json::array({Json{{"type", "money"}, {"num", 300}}})}}}};
}

std::string Number(FriendHelpType type) { return std::to_string(static_cast<int>(type)); }
// Each type's icon has a size of its own, so the native size tells them apart.
engine::Vector2 IconSize(FriendHelpType type) {
    const float n = static_cast<float>(type);
    return {100 + 10 * n, 90 + 20 * n};
}

class HelpCardFaceTest : public AttackFlowTest {
protected:
    void SetUp() override {
        AttackFlowTest::SetUp();
        for (const char* key : {"title", "tip0", "tip1"})
            for (int type = 1; type <= 4; ++type) {
                const std::string name = std::string("WheelHelp.Card.") + key + "." + std::to_string(type);
                texts_[name] = name + " text";
            }
        help_ = managers_->AddComponent<FriendHelpMgr>();
        RunFrames(1);
    }
    void AddBundles(std::vector<json>& bundles) const override {
        AttackFlowTest::AddBundles(bundles);
        for (json& bundle : bundles) {
            if (bundle["name"] != "assets/wheelhelp") continue;
            json icons = json::object();
            for (int type = 1; type <= 4; ++type) {
                const std::string sprite = "HelpCardIcon_" + std::to_string(type);
                const engine::Vector2 size = IconSize(static_cast<FriendHelpType>(type));
                icons[std::to_string(type)] = sprite;
                bundle["assets"].push_back({{"name", sprite},
                                            {"kind", "Sprite"},
                                            {"width", static_cast<int>(size.x)},
                                            {"height", static_cast<int>(size.y)}});
            }
            for (json& asset : bundle["assets"])
                if (asset["name"] == "FriendHelpCardContainer") asset["data"] = {{"icons", icons}};
        }
    }

    HelpCardAniController* Cards() const { return dynamic_cast<HelpCardAniController*>(help_->Action()->Container()); }
    // Deals the offer, picks the card at `picked` and waits until the faces are filled.
    void Turn(FriendHelpType offer, int picked) {
        help_->ReadyForHelp(Offer(static_cast<int>(offer)), 1);
        help_->StartHelp();
        RunUntil([&] { return Cards() && Cards()->Items()[0] && Cards()->Items()[0]->Clickable(); });
        ASSERT_TRUE(Cards());
        Cards()->Items()[static_cast<std::size_t>(picked)]->_btn3D->Press();
        RunUntil([&] { return Cards()->Items()[static_cast<std::size_t>(picked)]->Type() == offer; });
    }

    FriendHelpMgr* help_ = nullptr;
};

TEST_F(HelpCardFaceTest, EachCardShowsItsTypesTextsIconAndRareMark) {
    for (int offer = 1; offer <= 4; ++offer) {
        const auto offerType = static_cast<FriendHelpType>(offer);
        const int picked = 4 - offer;
        SCOPED_TRACE("offer " + std::to_string(offer) + " picked at " + std::to_string(picked));
        ASSERT_NO_FATAL_FAILURE(Turn(offerType, picked));
        ASSERT_EQ(help_->CardList().size(), 4u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("card " + std::to_string(i));
            FriendHelpCardItem& card = *Cards()->Items()[static_cast<std::size_t>(i)];
            const FriendHelpType type = help_->CardList()[static_cast<std::size_t>(i)];
            EXPECT_EQ(card.Type(), type);
            const std::string n = Number(type);
            ASSERT_TRUE(card._title && card._tip0 && card._tip1 && card._icon);
            EXPECT_EQ(card._title->text(), "WheelHelp.Card.title." + n + " text");
            EXPECT_EQ(card._tip0->text(), "WheelHelp.Card.tip0." + n + " text");
            EXPECT_EQ(card._tip1->text(), "WheelHelp.Card.tip1." + n + " text");
            ASSERT_TRUE(card._icon->sprite());
            EXPECT_EQ(card._icon->sprite()->name(), "HelpCardIcon_" + n);
            const engine::Vector2 size = card._icon->rectTransform()->sizeDelta();
            EXPECT_EQ(size.x, IconSize(type).x);
            EXPECT_EQ(size.y, IconSize(type).y);
            const bool rare = type == FriendHelpType::Minishield || type == FriendHelpType::Repair;
            EXPECT_EQ(card._rareMarkObj->activeSelf(), rare);
        }
        RunUntil([&] { return !help_->Helping(); }, 1200);
    }
}

// A card at a position beyond the list has no type: no icon and no rare mark.
TEST_F(HelpCardFaceTest, ACardBeyondTheListShowsNoType) {
    ASSERT_NO_FATAL_FAILURE(Turn(FriendHelpType::Repair, 0));
    FriendHelpCardItem& card = *Cards()->Items()[3];
    card._index = FriendHelpMgr::CardCount;
    card.SetupUI();
    EXPECT_EQ(card.Type(), FriendHelpType::None);
    EXPECT_FALSE(card._icon->sprite());
    EXPECT_FALSE(card._rareMarkObj->activeSelf());
}

}  // namespace
}  // namespace game::attack::test

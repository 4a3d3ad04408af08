// The help cards as a player meets them: the packed container on the game canvas, each
// card pressed at its own place on the screen, and the first help's guide (37) played
// through by a finger's taps and swipe on those cards, not by presses sent to a card.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Press.h"
#include "features/attack/FriendHelpGuide.h"
#include "features/attack/FriendHelpMgr.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/tests/RecordingOverlay.h"
#include "screens/attack/HelpCards.h"
#include "screens/attack/tests/controller/AttackFlowFixture.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "ui/tests/GameWindowStage.h"

namespace game::attack::test {
namespace {

const char* Dialogs = R"({"dialog": [
  {"id": 192, "content": "g.192", "type": 37}, {"id": 193, "content": "g.193", "type": 37},
  {"id": 194, "content": "g.194", "type": 37}, {"id": 195, "content": "g.195", "type": 37},
  {"id": 196, "content": "g.196", "type": 37}, {"id": 197, "content": "g.197", "type": 37},
  {"id": 198, "content": "g.198", "type": 37}]})";
const char* Targets = R"({"target": [{"targetid": 84, "scaleX": 1, "scaleY": 1},
  {"targetid": 85, "scaleX": 1, "scaleY": 1}]})";

// An offer of a type with the default target 30010 on island 1 (building 2 damaged);
// a limit type above 0 pays its compensation on the wheel.
Json Offer(int type, int limitType) {
    const Json buildings = Json::array({Json{{"lv", 3}, {"hp", 1}}, Json{{"lv", 2}, {"hp", 0.5}}});
    Json target = {{"uid", 30010}, {"name", "Randolph"}, {"planet", {{"cur_planet", 1}, {"building", buildings}}}};
    return {{"type", type},
            {"limitType", limitType},
            {"fireTarget", target},
            {"friend", Json::array()},
            {"data", {{"reward", Json::array({Json{{"type", "money"}, {"num", 300}}})}}}};
}

class HelpCardTapTest : public AttackFlowTest {
protected:
    void SetUp() override {
        AttackFlowTest::SetUp();
        texts_["WheelHelp.limitType.2"] = "nothing to fix";
        canvas_ = game::test::MakeGameCanvas({"Content"}, engine::Vector2{1080, 1920});
        help_ = managers_->AddComponent<FriendHelpMgr>();
        RunFrames(1);
    }
    void TearDown() override {
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        engine::Destroy(canvas_);
        AttackFlowTest::TearDown();
    }

    HelpCardAniController* Cards() const { return dynamic_cast<HelpCardAniController*>(help_->Action()->Container()); }
    engine::GameObject& Card(int index) const {
        return Cards()->transform().Find("Card" + std::to_string(index))->gameObject();
    }
    // Deals an offer, with the first help's guide when guided, as the spin page's task
    // starts it before the cards show, and waits until the cards take taps.
    void Deal(int type, int limitType, bool guided = false) {
        help_->ReadyForHelp(Offer(type, limitType), 1);
        help_->StartHelp();
        if (guided) guides_->ActiveGuide(GuideID::HelpUnlock);
        RunUntil([&] { return Cards() && Cards()->Items()[0] && Cards()->Items()[0]->Clickable(); });
    }
    // A finger's stroke from one screen point to another, a frame a step, as the client's
    // down, move and up make it.
    void Stroke(engine::Vector2 from, engine::Vector2 to) {
        engine::ui::PressDown(from);
        RunFrames(1);
        const engine::Vector2 middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        for (engine::Vector2 at : {middle, to}) {
            engine::ui::PointerMove(at);
            engine::Input::InjectPointerMove(at);
            RunFrames(1);
        }
        engine::ui::PressUp(to);
        RunFrames(1);
    }
    // The guide engine as the game has it, with an overlay that records its lines.
    void GuideTheFirstHelp() {
        GuideConfig::SetSource([](const std::string& path) -> std::string {
            if (path == "GuideConfig/dialogConfig") return Dialogs;
            if (path == "GuideConfig/targetConfig") return Targets;
            return R"({"_d": []})";
        });
        // The guide holds the input while it flies to the island, as the game's state does.
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        // The cards register their guide targets with the game's guide manager.
        Services::Remove<IGuide>();
        Services::Provide<IGuideOverlay>(overlay_, this);
        GuideMgr& guides = GuideMgr::Instance();
        guides.InitData();
        guides.InitGuideFinishData(0);
        FriendHelpGuide::Register();
        guides_ = &guides;
    }
    bool Guiding() const { return guides_->CurrentGuide() && guides_->CurrentGuide()->Type() == GuideID::HelpUnlock; }

    engine::GameObject* canvas_ = nullptr;
    FriendHelpMgr* help_ = nullptr;
    GuideMgr* guides_ = nullptr;
    game::test::RecordingOverlay overlay_;
};

TEST_F(HelpCardTapTest, EachCardTakesTheTapAtItsOwnPlaceOnTheScreen) {
    for (int picked = 0; picked < FriendHelpMgr::CardCount; ++picked) {
        SCOPED_TRACE(picked);
        Deal(2, 4);
        for (int i = 0; i < FriendHelpMgr::CardCount; ++i) {
            engine::ui::Button& button = *Cards()->Items()[static_cast<std::size_t>(i)]->_btn3D;
            EXPECT_TRUE(engine::ui::IsPressableNow(button)) << "card " << i << " shows on the screen";
            EXPECT_EQ(Cover(Card(i)), "") << "card " << i;
        }
        ASSERT_NO_FATAL_FAILURE(Tap(Card(picked)));
        ASSERT_EQ(help_->SelectIndex, picked);
        RunUntil([&] {
            HelpCardAniController* cards = Cards();
            FriendHelpCardItem* card = cards ? cards->Items()[static_cast<std::size_t>(picked)].get() : nullptr;
            return card && card->Type() == FriendHelpType::Money;
        });
        RunUntil([&] { return !help_->Helping(); }, 1200);
    }
}

TEST_F(HelpCardTapTest, TheGuidedFirstLimitedHelpEndsByATapOnTheFirstCard) {
    GuideTheFirstHelp();
    Deal(2, 2, true);
    RunUntil([&] { return overlay_.fingerOn == GuideTargetID::HelpCard; });
    EXPECT_FALSE(help_->CountingDown()) << "the guide waits for the player's pick";
    ASSERT_NO_FATAL_FAILURE(Tap(Card(0)));
    ASSERT_EQ(help_->SelectIndex, 0);
    RunUntil([&] { return !Guiding(); }, 1200);
    EXPECT_EQ(overlay_.lines, std::vector<int>{196});
    RunUntil([&] { return guides_->IsGuideFinish(GuideID::HelpUnlock); });
    RunUntil([&] { return !help_->Helping(); }, 1200);
}

TEST_F(HelpCardTapTest, TheGuidedFirstHelpGoesToTheIslandAndEndsByTapsAndASwipe) {
    GuideTheFirstHelp();
    Deal(2, 0, true);
    RunUntil([&] { return overlay_.fingerOn == GuideTargetID::HelpCard; });
    ASSERT_NO_FATAL_FAILURE(Tap(Card(0)));
    RunUntil([&] { return overlay_.fingerOn == GuideTargetID::HelpCardMiddle; }, 1200);
    ASSERT_EQ(overlay_.lines, std::vector<int>{192});
    ASSERT_NO_FATAL_FAILURE(Tap(Card(0)));
    RunUntil([&] { return overlay_.dragShown; }, 1200);
    EXPECT_EQ(overlay_.lines, (std::vector<int>{192, 193}));
    ASSERT_TRUE(help_->SwipeListened());
    // Upward from the lower part of the screen.
    const float height = static_cast<float>(engine::Screen::height());
    const float width = static_cast<float>(engine::Screen::width());
    Stroke({width / 2, height * 0.15f}, {width / 2, height * 0.45f});
    RunUntil([&] { return !Guiding(); }, 2400);
    EXPECT_EQ(api_->Calls("friendHelp/help").size(), 1u) << "the swipe used the card";
    EXPECT_EQ(overlay_.lines, (std::vector<int>{192, 193, 194, 198}));
    RunUntil([&] { return guides_->IsGuideFinish(GuideID::HelpUnlock); });
}

}  // namespace
}  // namespace game::attack::test

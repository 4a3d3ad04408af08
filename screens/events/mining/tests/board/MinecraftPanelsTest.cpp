// The mining board's row counter and its final-reward panel, and the prop buttons' press:
// an empty button opens the quick buy and starts no drag, a held one hands the press and
// the release to the board.

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "screens/events/mining/tests/board/MinecraftBoardFixture.h"
#include "screens/shop/QuickBuyProp.h"
#include "screens/shop/ShopPrefabs.h"

namespace game::test {
namespace {

using mining::MinecraftData;
using mining::UIMinecraftPropBtn;
using mining::UIMinecraftRowIndex;

class MinecraftPanelsTest : public MinecraftBoardTest {
protected:
    void SetUp() override {
        MinecraftBoardTest::SetUp();
        RegisterShopPrefabs();
        LanguageController::Instance()->LanguageDict()["Minecraft.finalRewardTitle"] = "{0} rows to the final reward";
    }
    std::string Digits(UIMinecraftRowIndex& index) {
        std::string digits;
        for (const char* name : {"D0", "D1", "D2"})
            digits += "[" + index.transform().Find(name)->gameObject().GetComponent<engine::ui::Text>()->text() + "]";
        return digits;
    }
    void Press() {
        engine::Input::InjectPointerDown({10, 10});
        engine::Input::InjectPointerUp({10, 10});
        engine().RunFrames(2);
    }
};

TEST_F(MinecraftPanelsTest, TheRowCounterReadsTheRowsLeftAndItsButtonPopsUpTheFinalRewardOnce) {
    StartMine(MineEvent({"n1 n1 n1", "#0 #0 #0"}));
    mining::UIMinecraft& window = Window();
    auto* index = window.transform().Find("Map/RowIndex")->gameObject().GetComponent<UIMinecraftRowIndex>();
    ASSERT_NE(index, nullptr);
    mgr_->MaxLine = 120;
    struct Case {
        int showing;
        const char* digits;
    };
    for (const Case& c : {Case{7, "[1][1][3]"}, Case{115, "[][][5]"}, Case{110, "[][1][0]"}, Case{120, "[][][]"}}) {
        index->Refresh(c.showing);
        EXPECT_EQ(Digits(*index), c.digits) << c.showing;
    }

    index->Refresh(7);
    engine::GameObject* panel = index->FinalRewardPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localScale().x, 0);
    engine::Transform* rewards = panel->transform().Find("Rewards");
    const auto title = [&] { return panel->transform().Find("Title")->gameObject().GetComponent<engine::ui::Text>()->text(); };

    // It fills with the map's final reward and scales in; the press that opened it stays.
    index->OnClickFinalReward();
    engine().RunFor(0.3f);
    EXPECT_TRUE(index->RewardVisible());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
    EXPECT_EQ(rewards->childCount(), mgr_->FinalReward.RewardCount());
    EXPECT_EQ(title(), "113 rows to the final reward");
    // Any press puts it away.
    Press();
    engine().RunFor(0.3f);
    EXPECT_FALSE(index->RewardVisible());
    EXPECT_FALSE(panel->activeSelf());

    // Shown again further down: the same items, the title with the rows left now.
    index->Refresh(20);
    index->OnClickFinalReward();
    index->OnClickFinalReward();  // a second press while it shows changes nothing
    engine().RunFor(0.3f);
    EXPECT_EQ(rewards->childCount(), mgr_->FinalReward.RewardCount());
    EXPECT_EQ(title(), "100 rows to the final reward");
}

TEST_F(MinecraftPanelsTest, AnEmptyPropButtonOpensTheQuickBuyAndAHeldOneHandsThePressToTheBoard) {
    nlohmann::json event = MineEvent({"n1 n1 n1", "#0 #0 #0"}, 0);
    event["bomb"] = 0;
    StartMine(event);
    mining::UIMinecraft& window = Window();
    // The popup as the shop made it earlier from its asset (no bundle holds it here).
    engine::GameObject* templ = engine::assets::PrefabRegistry::BuildTemplate(QuickBuyProp::AssetPath, "QuickBuyProp", nullptr);
    engine::Instantiate(*templ)->SetActive(true);
    engine::Destroy(templ);
    ASSERT_NE(QuickBuyProp::Instance(), nullptr);
    // The window's own wiring: a press on a held button starts the board's drag (the
    // window wakes before its board does).
    {
        engine::ui::PointerEventData press;
        window.Map()->PropBtn(MinecraftData::Firework)->OnPointerDown(press);
        EXPECT_TRUE(window.transform().Find("Map/MovingProp")->gameObject().activeSelf());
        window.Map()->PropBtn(MinecraftData::Firework)->OnPointerUp(press);
        RunUntil([&] { return !window.Map()->IsPlayingAim; });
    }
    struct Case {
        const char* prop;
        bool quickBuy;
    };
    // No shovel and no advert on offer: the quick buy as for the bomb.
    for (const Case& c : {Case{MinecraftData::Bomb, true}, Case{MinecraftData::Shovel, true},
                          Case{MinecraftData::Firework, false}}) {
        SCOPED_TRACE(c.prop);
        UIMinecraftPropBtn* button = window.Map()->PropBtn(c.prop);
        ASSERT_NE(button, nullptr);
        std::vector<UIMinecraftPropBtn::HandleType> handed;
        button->Init([&](const UIMinecraftPropBtn::HandleParam& param) {
            EXPECT_EQ(param.PropName, c.prop);
            handed.push_back(param.Type);
        });
        button->Refresh();
        engine::ui::PointerEventData press;
        button->OnPointerDown(press);
        button->OnPointerUp(press);
        if (c.quickBuy) RunUntil([] { return QuickBuyProp::Active(); }, 120);
        else engine().RunFrames(30);
        EXPECT_EQ(QuickBuyProp::Active(), c.quickBuy);
        if (c.quickBuy) {
            EXPECT_TRUE(handed.empty()) << "no drag starts";
        } else {
            EXPECT_EQ(handed, (std::vector{UIMinecraftPropBtn::HandleType::PointerDown,
                                           UIMinecraftPropBtn::HandleType::PointerUp}));
        }
        QuickBuyProp::Hide();
        engine().RunFrames(30);
        button->Init({});
    }
}

}  // namespace
}  // namespace game::test

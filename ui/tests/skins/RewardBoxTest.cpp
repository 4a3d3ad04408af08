// The stage reward box: what it shows for a claimable and for a claimed stage.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UIRewardBoxBase.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

// Checks the reward box through a subclass that counts how often its two hooks are called. The
// fixture builds the box's parts by hand, then each InitBox call sets text, picture and marks from
// the stage data.
class CountingBox : public UIRewardBoxBase {
public:
    void OnInitBox() override { ++inits; }
    void OnClickBox() override { ++clicks; }
    int inits = 0, clicks = 0;
};

class RewardBoxTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        auto* root = UiObject("Box");
        box = root->AddComponent<CountingBox>();
        box->_numText = Graphic<engine::ui::Text>("Num", {0, 0}, {100, 30}, root);
        box->_hasGetGo = UiObject("HasGet", root);
        box->_canGetEffectGo = UiObject("CanGet", root);
        box->_boxImage = Graphic<engine::ui::Image>("Img", {0, 0}, {80, 80}, root);
        box->_boxImageList = {SpriteOf(10, 10), SpriteOf(20, 20)};
        box->_boxBtn = root->AddComponent<engine::ui::Button>();
        // A frame passes after the fields are filled and before a test uses the box.
        engine().RunFrame();
    }
    CountingBox* box = nullptr;
};

TEST_F(RewardBoxTest, ShowsTheNeedAndWhetherTheStageCanBeClaimed) {
    // The 1 picks the second picture, and 250 is the number shown.
    box->InitBox({3, 250, false}, 1);
    EXPECT_EQ(box->_numText->text(), "250");
    EXPECT_TRUE(box->CanReward());
    EXPECT_TRUE(box->_canGetEffectGo->activeSelf());
    EXPECT_FALSE(box->_hasGetGo->activeSelf());
    EXPECT_EQ(box->_boxImage->sprite(), box->_boxImageList[1]);
    EXPECT_EQ(box->inits, 1);

    // Using the same box again must switch both marks over, not only add one.
    box->InitBox({3, 250, true}, 0);
    EXPECT_FALSE(box->CanReward());
    EXPECT_FALSE(box->_canGetEffectGo->activeSelf());
    EXPECT_TRUE(box->_hasGetGo->activeSelf());

    box->_boxBtn->onClick().Invoke();
    // A claimed box still passes on its click, and just once although InitBox ran twice.
    EXPECT_EQ(box->clicks, 1);
}

}  // namespace
}  // namespace game::test

// The hanging tag: out of view until shown, drops to its offset, swings, answers taps and
// pulls back up.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/HangTagAnchor.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

// Runs one tag through its whole life: waiting, dropped, swinging, tapped and pulled up again. The
// height of itemRect's sizeDelta tells where the tag is, and RunSeconds moves the coroutines on
// between checks.
class HangTagTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::GameObject* prefab = engine::GameObject::CreateTemplate("HangTag");
        prefab->AddComponent<engine::ui::RectTransform>();
        engine::GameObject* tag = engine::GameObject::Create("Tag", &prefab->transform());
        tag->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({100, 80});
        tag->AddComponent<engine::ui::Image>();
        tag->AddComponent<engine::ui::Button>();
        engine::GameObject* anchorObject = UiObject("Anchor");
        anchorObject->SetActive(false);  // the asset's fields are set before it wakes
        anchor = anchorObject->AddComponent<HangTagAnchor>();
        anchor->_prefab = prefab;
        anchor->_showOffsetY = 30;
        anchorObject->SetActive(true);
    }
    // Adding 0.5 rounds to the nearest frame at 60 a second, so 0.1 s is 6 frames even if the
    // product falls just short.
    void RunSeconds(double s) { engine().RunFrames(static_cast<int>(s * 60 + 0.5)); }
    HangTagAnchor* anchor = nullptr;
};

TEST_F(HangTagTest, DropsSwingsAnswersTapsAndPullsBack) {
    ASSERT_TRUE(anchor->itemRect());
    // Minus the tag's own height of 80 is the pulled-up position.
    EXPECT_FLOAT_EQ(anchor->itemRect()->sizeDelta().y, -80);
    int taps = 0;
    anchor->Init({0, 0, 400, 600}, [&] { ++taps; });

    anchor->StartRoutine(anchor->ShowTag(0.2f));
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(anchor->itemRect()->sizeDelta().y, -80);  // still waiting
    RunSeconds(0.6);
    // After 0.7 s in all, 0.2 of it waiting, the tag has reached _showOffsetY.
    EXPECT_FLOAT_EQ(anchor->itemRect()->sizeDelta().y, 30);
    const float z = anchor->itemRect()->localEulerAngles().z;
    // Folds the angle to a signed one: 352 degrees becomes -8, so both sides of the swing meet the
    // same limit.
    const float swing = z > 180 ? z - 360 : z;
    EXPECT_LE(std::fabs(swing), 8.001f);
    EXPECT_GT(std::fabs(swing), 0);

    anchor->itemRect()->Find("Tag")->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
    EXPECT_EQ(taps, 1);

    anchor->StartRoutine(anchor->HideTag());
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(anchor->itemRect()->sizeDelta().y, -80);
}

}  // namespace
}  // namespace game::test

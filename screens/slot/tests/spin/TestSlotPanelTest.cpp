// The reel timing panel: a new panel per command on the popup layer, its fields written
// into the machine's settings (0 for text that is not a number), and its slide.

#include <string>
#include <vector>

#include "assets/tests/AssetsFixture.h"
#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/slot/ITestSlotPanel.h"
#include "features/slot/Slot.h"
#include "screens/slot/UITestSlot.h"
#include "screens/slot/SlotPrefabs.h"
#include "ui/tests/UiLayerReset.h"

namespace game::slot::test {
namespace {

using game::test::AssetsTest;
using game::test::Bundle;

// The base class supplies the asset handling, and this fixture adds one packed prefab and a live
// machine. Tests act on the panel's own fields and buttons and then read the result from slot_.
class TestSlotPanelTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterSlotPrefabs();
        // The packed entry carries the path under which the prefab was registered just above, and
        // the manifest is loaded only after the pack exists.
        Pack({Bundle("assets/slot", {{{"name", "UITestSlot"}, {"kind", "Prefab"}, {"prefab", UITestSlot::AssetPath}}})});
        LoadManifest();
        engine::GameObject::Create("GameManager")->AddComponent<GameAssets>();
        slot_ = engine::GameObject::Create("Slot")->AddComponent<Slot>();
    }
    void TearDown() override {
        AssetsTest::TearDown();
    }
    // Runs the panel's creation routine to its end before reading Instance(), so a test sees the
    // finished panel. A second call returns the newer panel.
    UITestSlot* MakePanel() {
        engine::RoutineHandle made = CoroutineProxy::Start(UITestSlot::Initialize());
        RunUntil([&] { return !made.IsRunning(); });
        return UITestSlot::Instance();
    }

    // Borrowed: the component belongs to the "Slot" game object made in SetUp.
    Slot* slot_ = nullptr;
};

TEST_F(TestSlotPanelTest, TheFieldsGoIntoTheMachinesSettings) {
    UITestSlot* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    panel->_leastTimeField->set_text("1.5");
    panel->_startTime1->set_text("0.1");
    panel->_startTime2->set_text("0.25");
    panel->_startTime3->set_text("");  // empty: 0
    panel->_scapeTimeField->set_text("0.3");
    panel->_scapeTimeField2->set_text("fast");  // not a number: 0
    panel->_speedField->set_text("3000");
    panel->_startBtn->Press();
    EXPECT_FLOAT_EQ(slot_->leastTime, 1.5f);
    // Vector equality is exact, unlike EXPECT_FLOAT_EQ, so "0.1" must parse to the same float as
    // 0.1f. An unreadable field still takes its place in the list as 0, so the list keeps its
    // length.
    EXPECT_EQ(slot_->startTimeList, (std::vector<float>{0.1f, 0.25f, 0.0f}));
    EXPECT_EQ(slot_->scapeTimeList, (std::vector<float>{0.3f, 0.0f}));
    EXPECT_FLOAT_EQ(slot_->velocity, 3000);
}

TEST_F(TestSlotPanelTest, EachCommandMakesANewPanelThatSlidesOutAndBack) {
    UITestSlot* first = MakePanel();
    UITestSlot* second = MakePanel();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(UITestSlot::Instance(), second);

    EXPECT_TRUE(second->IsShowing());
    second->_switchButton->Press();
    EXPECT_FALSE(second->IsShowing());
    // The extra 0.05 s carries the run past the end of the slide, so the resting position can be
    // compared.
    engine().RunFor(UITestSlot::SlideSeconds + 0.05f);
    EXPECT_FLOAT_EQ(second->_contentTrans->anchoredPosition().x, UITestSlot::HiddenX);
    second->OnSwitch();
    engine().RunFor(UITestSlot::SlideSeconds / 2);
    const float midway = second->_contentTrans->anchoredPosition().x;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, UITestSlot::HiddenX);
    // Half the slide is left here. Running a whole slide's time passes the end and shows that the
    // panel stays at 0.
    engine().RunFor(UITestSlot::SlideSeconds);
    EXPECT_FLOAT_EQ(second->_contentTrans->anchoredPosition().x, 0);
    EXPECT_TRUE(second->IsShowing());
}

// The pass without a provider must come first, because it expects that no panel exists yet.
TEST_F(TestSlotPanelTest, TheSlotCommandsPanelComesThroughItsServiceOnceProvided) {
    for (bool provided : {false, true}) {
        SCOPED_TRACE(provided);
        if (provided) ProvideTestSlotPanel(this);
        engine::RoutineHandle made = CoroutineProxy::Start(Services::Get<ITestSlotPanel>().Initialize());
        RunUntil([&] { return !made.IsRunning(); });
        EXPECT_EQ(UITestSlot::Instance() != nullptr, provided);
    }
    // The provider was registered with this fixture as its owner, so it is withdrawn before the
    // fixture goes away.
    Services::RemoveAllFor(this);
}

}  // namespace
}  // namespace game::slot::test

// The quit window over the spin page, pressed where a player presses: beside it and on the
// spin button under it.

#include <gtest/gtest.h>

#include "client/UIQuit.h"
#include <map>
#include <string>

#include "core/LanguageController.h"
#include "core/tests/TextPacks.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Selectable.h"
#include "state/Global.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupPresses.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

class QuitWindowTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        UIQuit::RegisterPrefab();
        Pack({Bundle("assets/quit", {{{"name", "UI_Quit"}, {"kind", "Prefab"}, {"prefab", UIQuit::PrefabPath}}})});
        LoadManifest();
        MakeMainGameCanvas();
        // The spin button, in the bottom bar on the content layer.
        wheel_ = engine::GameObject::Create("WheelButton", &Global::Canvas()->Content->transform());
        wheel_->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({300, 150});
        wheel_->transform().set_localPosition({0, -850, 0});
        wheel_->AddComponent<engine::ui::Image>();
        wheel_->AddComponent<engine::ui::Button>()->onClick().AddListener([this] { ++spins_; });
    }

    engine::GameObject* wheel_ = nullptr;
    int spins_ = 0;
};

// Opened by the back key on the spin page: while the player decides, a tap on the spin
// button or anywhere beside the window spins nothing, and the start-up queue waits.
TEST_F(QuitWindowTest, WhileItAsksAPressOnTheSpinButtonSpinsNothing) {
    UIWin* quit = OpenNow(WinID::UIQuit);
    ASSERT_NE(quit, nullptr);
    engine().RunFor(1.0);  // scaled in
    EXPECT_TRUE(PopupMgr::IsPopupActive()) << "the start-up queue goes on under it";
    std::vector<engine::Vector2> presses = ScreenEdges();
    presses.push_back(engine::ui::ScreenCenterOf(*wheel_));
    for (engine::Vector2 at : presses) {
        EXPECT_EQ(PressEscaping(quit->gameObject(), at), "") << "a press at " << at.x << "," << at.y;
        engine::ui::ClickAt(at);
    }
    EXPECT_EQ(spins_, 0);
    EXPECT_TRUE(quit->IsOpened());

    // Going on playing: the window goes and the spin button takes the next tap.
    engine::GameObject& goOn = quit->transform().Find("ContinueBtn")->gameObject();
    EXPECT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(goOn)));
    engine().RunFor(1.0);
    EXPECT_FALSE(quit->IsOpened());
    EXPECT_FALSE(PopupMgr::IsPopupActive());
    EXPECT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(*wheel_)));
    EXPECT_EQ(spins_, 1);
}

// Each button says what it does, in the served English pack's words, and nothing on the
// window reads as a blank a player cannot tell the use of.
TEST_F(QuitWindowTest, EachButtonReadsWhatItDoes) {
    for (const auto& [key, text] : ServedEnglishTexts()) LanguageController::Instance()->LanguageDict()[key] = text;
    UIWin* quit = OpenNow(WinID::UIQuit);
    ASSERT_NE(quit, nullptr);
    engine().RunFor(1.0);
    // Each button's caption as the player reads it, by the button's name.
    std::map<std::string, std::string> read;
    for (const engine::ui::ShownLabel& label : engine::ui::ShownLabels(&quit->gameObject())) {
        const std::string tail = "/Text";
        if (!label.path.ends_with(tail)) continue;
        const std::string button = label.path.substr(0, label.path.size() - tail.size());
        read[button.substr(button.rfind('/') + 1)] = label.text;
    }
    EXPECT_EQ(read["LogoutBtn"], "Log out");
    EXPECT_EQ(read["QuitBtn"], "Quit");
    EXPECT_EQ(read["ContinueBtn"], "Continue");
    EXPECT_EQ(read["CloseBtn"], "X");
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&quit->gameObject(), {}))
        ADD_FAILURE() << fault.path << " " << fault.what;
}

}  // namespace
}  // namespace game::test

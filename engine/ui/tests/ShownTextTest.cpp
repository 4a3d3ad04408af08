// What a player reads on the labels shown: a key, an unfilled placeholder or a button with
// nothing on it is named; a readable text, a version or a hidden label is not.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

TEST(ShownText, ATextThatNoPackGaveIsNamedAndAReadableOneIsNot) {
    struct Case {
        const char* text;
        const char* key;
        std::optional<std::string> fault;
    } cases[] = {
        {"Sign in as a guest", "Login.Guest", std::nullopt},
        {"Login.Guest", "Login.Guest", "shows its key"},
        {"Tips", "Tips", "shows its key"},
        {"Login.Facebook", "", "shows a key"},
        {"Tips | UI.QuitBuildOrMiner.tip | UI.QuitBuildOrMiner.usegold", "", "shows a key"},
        {"GuardCard.Rule.ruleTitles0", "", "shows a key"},
        {"Online {0} ago", "", "shows an unfilled {N}"},
        {"Ends in {1:D2}:{2:D2}", "", "shows an unfilled {N}"},
        {"{0,-5} left", "", "shows an unfilled {N}"},
        {"Version 1.0.2", "", std::nullopt},
        {"e.g. Reef", "", std::nullopt},
        {"www.example.com", "", std::nullopt},
        {"Mr. Crab", "", std::nullopt},
        {"{name}", "", std::nullopt},
        {"3/5 {", "", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFault(c.text, c.key), c.fault) << '"' << c.text << '"';
}

class ShownTextTest : public UITest {};

TEST_F(ShownTextTest, TheLabelsAndButtonsShownAreReadAndTheHiddenOnesAreNot) {
    auto* ok = Graphic<Text>("Title", {0, 300}, {400, 60});
    ok->set_text("Shop");
    auto* keyed = Graphic<Text>("Name", {0, 200}, {400, 60});
    keyed->set_text("UI.msg.day");
    auto* hidden = Graphic<Text>("Hidden", {0, 100}, {400, 60});
    hidden->set_text("Login.Guest");
    hidden->gameObject().SetActive(false);
    auto* faded = Rect("Faded", {0, 0}, {400, 60});
    faded->gameObject().AddComponent<CanvasGroup>()->set_alpha(0);
    Graphic<Text>("Label", {0, 0}, {400, 60}, &faded->gameObject())->set_text("{0}");
    auto* blank = Graphic("Confirm", {0, -200}, {200, 80})->gameObject().AddComponent<Button>();
    Graphic<Text>("Text", {0, 0}, {200, 80}, &blank->gameObject())->set_text(" ");
    // An icon's button with an empty count in its corner has no caption to read.
    auto* icon = Graphic("Entrance", {300, -200}, {100, 100})->gameObject().AddComponent<Button>();
    Graphic<Text>("Count", {40, 40}, {30, 30}, &icon->gameObject())->set_text("");

    const auto labels = ShownLabels(nullptr);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].path, "Canvas/Title");
    EXPECT_EQ(labels[0].text, "Shop");

    const auto faults = ShownLabelFaults(nullptr, {});
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].path, "Canvas/Name");
    EXPECT_EQ(faults[0].what, "shows a key");
    EXPECT_EQ(faults[1].path, "Canvas/Confirm");
    EXPECT_EQ(faults[1].what, "is a button with an empty label");

    // The label's own key, when the game says which it was given.
    ok->set_text("Shop.Title");
    const auto keyedFaults = ShownLabelFaults(&ok->gameObject(), [](const Text&) { return std::string("Shop"); });
    ASSERT_EQ(keyedFaults.size(), 1u);
    EXPECT_EQ(keyedFaults[0].what, "shows a key");
    ok->set_text("Shop");
    EXPECT_EQ(ShownLabelFaults(&ok->gameObject(), [](const Text&) { return std::string("Shop"); }).front().what,
              "shows its key");
}

}  // namespace
}  // namespace engine::ui::test

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/Sleep.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

class ControlsTest : public UITest {
protected:
    // A vertical scroll view 100 by 200 named "List" and a content `height` high with its
    // top at the view's top; handing the content to the view is the case's.
    struct List {
        Image* view;
        ScrollRect* scroll;
        RectTransform* content;
    };
    List VerticalList(float height, ScrollRect::MovementType movement = ScrollRect::MovementType::Elastic,
                      GameObject* parent = nullptr) {
        auto* view = Graphic("List", {0, 0}, {100, 200}, parent);
        auto* scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->set_horizontal(false);
        scroll->set_movementType(movement);
        RectTransform* content = Rect("Content", {0, 0}, {0, height}, &view->gameObject(), {0, 1}, {1, 1});
        content->set_pivot({0.5f, 1});
        return {view, scroll, content};
    }
};

TEST_F(ControlsTest, TogglesInAGroupSwitchEachOtherOff) {
    GameObject* tabs = &Rect("Tabs", {0, 0}, {300, 50})->gameObject();
    auto* group = tabs->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto* img = Graphic("Tab" + std::to_string(i), {-100.f + 100 * i, 0}, {90, 50}, tabs);
        auto* check = Graphic("Check", {0, 0}, {10, 10}, &img->gameObject());
        auto* toggle = img->gameObject().AddComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(false);
        toggle->set_graphic(check);
        toggle->set_group(group);
        toggle->onValueChanged().AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.push_back(toggle);
    }
    engine().RunFrame();  // the group starts: one toggle must be on
    EXPECT_TRUE(t[0]->isOn());
    EXPECT_TRUE(t[0]->graphic()->enabled());
    EXPECT_FALSE(t[1]->graphic()->enabled());

    Click("Canvas/Tabs/Tab2");
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[2]});
    Click("Canvas/Tabs/Tab2");  // the last one on cannot switch off
    EXPECT_TRUE(t[2]->isOn());
    group->set_allowSwitchOff(true);
    Click("Canvas/Tabs/Tab2");
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+", "2-"}));

    // A hidden toggle leaves its group.
    t[1]->gameObject().SetActive(false);
    t[0]->set_isOn(true);
    t[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[0]});
}

TEST_F(ControlsTest, CopiesPointAtTheirOwnGroupAndGraphics) {
    GameObject* panel = &Rect("Panel", {0, 0}, {300, 50})->gameObject();
    auto* group = panel->AddComponent<ToggleGroup>();
    auto* img = Graphic("Tab", {0, 0}, {90, 50}, panel);
    auto* toggle = img->gameObject().AddComponent<Toggle>();
    toggle->set_graphic(img);
    toggle->set_group(group);
    GameObject* copy = Instantiate(*panel, &canvasObject->transform());
    auto* copyToggle = copy->transform().Find("Tab")->gameObject().GetComponent<Toggle>();
    EXPECT_EQ(copyToggle->group(), copy->GetComponent<ToggleGroup>());
    EXPECT_EQ(copyToggle->graphic(), copy->transform().Find("Tab")->gameObject().GetComponent<Image>());
    EXPECT_EQ(copy->GetComponent<ToggleGroup>()->ActiveToggles(), std::vector<Toggle*>{copyToggle});
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggle});
}

TEST_F(ControlsTest, SlidersClampRoundAndFollowThePointer) {
    auto* bg = Graphic("Slider", {0, 0}, {200, 20});
    auto* slider = bg->gameObject().AddComponent<Slider>();
    RectTransform* area = Rect("Fill Area", {0, 0}, {0, 0}, &bg->gameObject(), {0, 0}, {1, 1});
    RectTransform* fill = Rect("Fill", {0, 0}, {0, 0}, &area->gameObject(), {0, 0}, {1, 1});
    slider->set_fillRect(fill);
    slider->set_minValue(0);
    slider->set_maxValue(10);
    std::vector<float> seen;
    slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    slider->set_value(25);
    EXPECT_EQ(slider->value(), 10);
    slider->set_wholeNumbers(true);
    slider->set_value(3.6f);
    EXPECT_EQ(slider->value(), 4);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    EXPECT_EQ(fill->anchorMax(), (Vector2{0.4f, 1}));
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(seen, (std::vector<float>{10, 4}));

    Drag(At({-100, 0}), At({50, 0}), 3);  // from the left end to three quarters
    EXPECT_EQ(slider->value(), 8);
    slider->set_interactable(false);
    Drag(At({50, 0}), At({-100, 0}), 3);
    EXPECT_EQ(slider->value(), 8);
}

TEST_F(ControlsTest, InputFieldsLimitAndReportEdits) {
    auto* box = Graphic("Name", {0, 0}, {300, 60});
    auto* field = box->gameObject().AddComponent<InputField>();
    auto* shown = Graphic<Text>("Text", {0, 0}, {300, 60}, &box->gameObject());
    auto* hint = Graphic<Text>("Placeholder", {0, 0}, {300, 60}, &box->gameObject());
    field->set_textComponent(shown);
    field->set_placeholder(hint);
    field->set_characterLimit(4);
    std::vector<std::string> changes, ends;
    field->onValueChanged().AddListener([&](const std::string& v) { changes.push_back(v); });
    field->onEndEdit().AddListener([&](const std::string& v) { ends.push_back(v); });
    EXPECT_TRUE(hint->enabled());

    EXPECT_TRUE(Click("Canvas/Name"));
    EXPECT_TRUE(field->isFocused());
    field->Type("ab\xf0\x9f\x98\x80" "cd");  // the emoji is two units: "ab", then the emoji fits, then "c" does not
    EXPECT_EQ(field->text(), "ab\xf0\x9f\x98\x80");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "ab\xf0\x9f\x98\x80"}));
    EXPECT_EQ(shown->text(), field->text());
    EXPECT_FALSE(hint->enabled());
    field->Backspace();
    EXPECT_EQ(field->text(), "ab");
    field->Submit();
    EXPECT_EQ(ends, std::vector<std::string>{"ab"});
    EXPECT_FALSE(field->isFocused());

    field->set_text("abcdef");  // set from code: cut to the limit, never inside a character
    EXPECT_EQ(field->text(), "abcd");
    field->set_text("a\xf0\x9f\x98\x80\xf0\x9f\x98\x80");
    EXPECT_EQ(field->text(), "a\xf0\x9f\x98\x80");
    EXPECT_EQ(Utf16Length("a\xf0\x9f\x98\x80"), 3);

    field->set_characterLimit(0);
    field->set_text("");
    field->set_contentType(InputField::ContentType::IntegerNumber);
    field->Type("-12a3-");
    EXPECT_EQ(field->text(), "-123");
    field->set_contentType(InputField::ContentType::Password);
    field->set_text("secret");
    EXPECT_EQ(shown->text(), "******");
    // Typing focused the field again; hiding it ends the edit.
    field->gameObject().SetActive(false);
    EXPECT_EQ(ends, (std::vector<std::string>{"ab", "secret"}));
}

TEST_F(ControlsTest, ScrollPositionsReadAndSetTheContent) {
    auto [view, scroll, content] = VerticalList(1000);
    scroll->set_content(content);
    std::vector<float> values;
    scroll->onValueChanged().AddListener([&](Vector2 v) { values.push_back(v.y); });
    engine().RunFrame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    scroll->set_verticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);  // 800 hidden, three quarters of it scrolled
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_TRUE(values.empty());  // reported at the frame's end
    engine().RunFrame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.25f, 1e-4f);
    engine().RunFrame();
    EXPECT_EQ(values.size(), 1u);
}

// Clamped content set beyond its bounds is back inside them at the frame's end: above its
// top, below its bottom, and bottom-aligned while shorter than the view, then grown.
TEST_F(ControlsTest, ClampedContentReturnsInsideItsBoundsByTheFramesEnd) {
    auto [view, scroll, content] = VerticalList(1000, ScrollRect::MovementType::Clamped);
    scroll->set_content(content);
    struct Case {
        float set, height, back;
    } cases[] = {{-70, 1000, 0}, {900, 1000, 800}, {300, 1000, 300}};
    for (const Case& c : cases) {
        content->set_sizeDelta({0, c.height});
        content->set_anchoredPosition({0, c.set});
        engine().RunFrame();
        EXPECT_NEAR(content->anchoredPosition().y, c.back, 1e-3f) << c.set;
    }
    // Placed at the bottom while short, the content stays put as it grows, beyond its top.
    content->set_sizeDelta({0, 130});
    scroll->set_verticalNormalizedPosition(0);
    content->set_sizeDelta({0, 300});
    engine().RunFrame();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f) << "its top at the view's top";
}

// A scroll view whose content stands still sleeps; what moves the content or changes its
// bounds wakes it for that frame's end, as if it had looked every frame.
TEST_F(ControlsTest, AScrollViewAtRestSleepsUntilItsContentOrBoundsChange) {
    auto [view, scroll, content] = VerticalList(1000, ScrollRect::MovementType::Clamped);
    std::vector<float> values;
    scroll->onValueChanged().AddListener([&](Vector2 v) { values.push_back(v.y); });
    engine().RunFrames(2);
    EXPECT_TRUE(IsAsleep(*scroll)) << "no content";
    scroll->set_content(content);
    EXPECT_FALSE(IsAsleep(*scroll));
    engine().RunFrames(3);
    EXPECT_TRUE(IsAsleep(*scroll));

    content->set_anchoredPosition({0, 400});
    engine().RunFrame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.5f, 1e-4f);
    engine().RunFrames(2);
    EXPECT_TRUE(IsAsleep(*scroll));
    content->set_sizeDelta({0, 500});  // 300 hidden: the content is clamped back to it
    engine().RunFrame();
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
    view->rectTransform()->set_sizeDelta({100, 400});  // a taller view shows more of it: 100 hidden
    engine().RunFrame();
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);
    scroll->set_movementType(ScrollRect::MovementType::Unrestricted);
    EXPECT_FALSE(IsAsleep(*scroll));
}

// A scroll set while a parent is scaled to nothing (a popup at the start of its pop-in)
// places the content as at full size: the bounds come through the transforms between the
// content and the view, not through the collapsed world space.
TEST_F(ControlsTest, AScrollSetUnderAParentScaledToNothingKeepsItsPlace) {
    RectTransform* holder = Rect("Holder", {0, 0}, {400, 400});
    auto [view, scroll, content] = VerticalList(120, ScrollRect::MovementType::Elastic, &holder->gameObject());
    scroll->set_content(content);
    engine().RunFrame();
    for (float scale : {0.0f, 0.5f}) {
        holder->set_localScale({scale, scale, scale});
        scroll->set_verticalNormalizedPosition(1);
        EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f) << "smaller than the view: its top at the view's top";
        content->set_anchoredPosition({0, 0});
    }
}

TEST_F(ControlsTest, AnimatedButtonsDriveTheirAnimator) {
    auto controller = std::make_shared<anim::AnimatorController>("Button");
    for (const char* p : {"Normal", "Pressed"}) controller->parameters.push_back({p});
    controller->clips.push_back({"Pressed", 0.25f, false, {}});
    controller->states = {{"Normal", "", 1}, {"Pressed", "Pressed", 1}};
    controller->transitions.push_back({"Any", "Pressed", {{"Pressed"}}});
    controller->transitions.push_back({"Any", "Normal", {{"Normal"}}});
    controller->Validate();
    auto* img = Graphic("Play", {0, 0}, {100, 100});
    auto* animator = img->gameObject().AddComponent<anim::Animator>();
    animator->set_runtimeAnimatorController(controller);
    auto* button = img->gameObject().AddComponent<Button>();
    button->set_transition(Selectable::Transition::Animation);
    PointerDown(At({0, 0}));
    engine().RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Pressed");
    PointerUp(At({0, 0}));
    engine().RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Normal");
    EXPECT_TRUE(errors_.empty()) << "triggers the controller lacks are skipped";
}

}  // namespace
}  // namespace engine::ui::test

/*
 * Checks the scene helpers of Utils on small object trees built by hand: canvas size, greying,
 * locked buttons, main scene parts, shared materials, HTML colours and the skin settings for text.
 * Each test creates its objects, calls one or more helpers and reads the state back from the
 * components. Grey is recognised by comparing with the facade's own grey material. The skin tests
 * build on the scene fixture, adding a text and a Language label on one object and feeding them
 * JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/ITextBend.h"
#include "core/Language.h"
#include "core/Utils.Scene.h"
#include "core/tests/helpers/HelpersFixture.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

using engine::GameObject;

class SceneTest : public HelpersTest {
protected:
    // The screen size is process-wide and the canvas tests change it, so it goes back to 1080 x
    // 1920 after each test.
    void TearDown() override {
        engine::Screen::SetResolution(1080, 1920);
        HelpersTest::TearDown();
    }
    GameObject* Child(GameObject* parent, const char* name) {
        return GameObject::Create(name, parent ? &parent->transform() : nullptr);
    }
    // The comparisons are by pointer, so they hold only while the facade hands out the same
    // material object each time.
    std::shared_ptr<engine::assets::Material> Grey() { return Services::Get<IAssetFacade>().GetImageGreyMaterial(); }
};

// A screen size and the canvas expected for it. The reference is 640 x 1138. A wider screen keeps
// the height: 1138 * 1080 / 1920 = 640.125. A narrower one keeps the width: 640 * 2340 / 1080 =
// 1386.67.
struct CanvasCase {
    int w, h;
    float expectedW, expectedH;
};

class CanvasSizes : public SceneTest, public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(CanvasSizes, KeepTheReferenceAspect) {
    const CanvasCase& c = GetParam();
    engine::Screen::SetResolution(c.w, c.h);
    EXPECT_EQ(Utils::GetResolution(), engine::Vector2(static_cast<float>(c.w), static_cast<float>(c.h)));
    const engine::Vector2 size = Utils::GetCanvasSize();
    // The table holds values rounded to two decimals, hence the tolerance.
    EXPECT_NEAR(size.x, c.expectedW, 0.01f);
    EXPECT_NEAR(size.y, c.expectedH, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasSizes,
                         ::testing::Values(CanvasCase{1080, 1920, 640.125f, 1138},  // a hair wider
                                           CanvasCase{1080, 2340, 640, 1386.67f},   // narrower
                                           CanvasCase{640, 1138, 640, 1138},        // exactly the reference
                                           CanvasCase{1280, 2276, 640, 1138},       // the same aspect, scaled
                                           CanvasCase{2048, 1536, 1517.33f, 1138})); // landscape

TEST_F(SceneTest, GreyOutImagesAndEveryActiveGraphicBelow) {
    GameObject* root = Child(nullptr, "Item");
    auto* image = root->AddComponent<engine::ui::Image>();
    auto* label = Child(root, "Label")->AddComponent<engine::ui::Text>();
    GameObject* hidden = Child(root, "Hidden");
    auto* hiddenImage = hidden->AddComponent<engine::ui::Image>();
    hidden->SetActive(false);

    // The flag means "normal", not "grey": false puts the grey material on and true sets the
    // material back to null.
    Utils::SetImageGreyStatus(image, false);
    EXPECT_EQ(image->material(), Grey());
    // The same helper also takes a game object and finds the image on it. One without an image is
    // passed over.
    Utils::SetImageGreyStatus(root, true);
    EXPECT_EQ(image->material(), nullptr);
    Utils::SetImageGreyStatus(Child(nullptr, "NoImage"), false);  // nothing to grey: no crash

    Utils::SetGreyStatusRecursively(root, false);
    EXPECT_EQ(image->material(), Grey());
    EXPECT_EQ(label->material(), Grey());
    EXPECT_EQ(hiddenImage->material(), nullptr);  // inactive graphics are left alone
}

TEST_F(SceneTest, LockedButtons) {
    GameObject* go = Child(nullptr, "Button");
    auto* image = go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    auto* text = Child(go, "Text")->AddComponent<engine::ui::Text>();

    // The second argument locks and the third asks for the normal look. Of the combinations tried
    // here, only unlocked with the normal look clears the grey material; the grey reaches the
    // child text as well as the button's own image.
    Utils::SetButtonLocked(button, true, true);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(image->material(), Grey());
    EXPECT_EQ(text->material(), Grey());

    Utils::SetButtonLocked(button, false, false);  // unlocked, still grey
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(image->material(), Grey());

    Utils::SetButtonLocked(button, false, true);
    EXPECT_EQ(image->material(), nullptr);
}

TEST_F(SceneTest, MainSceneSwitchesItsPartsAndLogsAMissingOne) {
    // SetMainSceneActive is given no object, so it has to find the root and its parts by name. The
    // names here must match the ones it looks for.
    GameObject* root = Child(nullptr, "Main Scene");
    GameObject* background = Child(root, "Background");
    GameObject* dolphins = Child(root, "DolphinMgr");
    GameObject* shells = Child(root, "Shanbei");
    Child(Child(root, "Other"), "MapScene");  // not a direct child: does not count

    Utils::SetMainSceneActive(false);
    EXPECT_FALSE(background->activeSelf());
    EXPECT_FALSE(dolphins->activeSelf());
    EXPECT_FALSE(shells->activeSelf());
    // MapScene is missing as a direct child, and this is logged once without keeping the other
    // parts from being switched. The count is read before the second call searches again.
    EXPECT_EQ(Logged("MapScene找不到游戏对象！"), 1);

    Utils::SetMainSceneActive(true);
    EXPECT_TRUE(background->activeSelf());
}

TEST_F(SceneTest, AddComponentOnlyWhenMissing) {
    GameObject* go = Child(nullptr, "Go");
    auto* first = Utils::AddComponentIfNotExist<engine::ui::Image>(*go);
    // The second call returns the component that is already there, so calling it repeatedly never
    // stacks up duplicates.
    EXPECT_EQ(Utils::AddComponentIfNotExist<engine::ui::Image>(*go), first);
    EXPECT_EQ(go->GetComponents<engine::ui::Image>().size(), 1u);
}

TEST_F(SceneTest, MeshShadersChangeOnTheSharedMaterialsOfActiveRenderers) {
    GameObject* root = Child(nullptr, "Island");
    auto shared = std::make_shared<engine::assets::Material>("rock", "Legacy/Diffuse");
    auto other = std::make_shared<engine::assets::Material>("sea", "Water");
    auto idle = std::make_shared<engine::assets::Material>("idle", "Legacy/Diffuse");
    root->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(shared);
    Child(root, "Sea")->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(other);
    GameObject* hidden = Child(root, "Hidden");
    hidden->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(idle);
    hidden->SetActive(false);
    auto* outside = Child(nullptr, "Outside")->AddComponent<engine::MeshRenderer>();
    outside->set_sharedMaterial(shared);

    // The second argument is the new shader and the third the one to replace. "sea" is kept
    // because its shader differs, and "idle" because its renderer is inactive.
    Utils::SetMeshShader(root, "Custom/Grey", "Legacy/Diffuse");
    EXPECT_EQ(shared->shader(), "Custom/Grey");  // shared: the object outside changes too
    EXPECT_EQ(Utils::GetSharedMaterial(*outside)->shader(), "Custom/Grey");
    EXPECT_EQ(other->shader(), "Water");
    EXPECT_EQ(idle->shader(), "Legacy/Diffuse");
    Utils::SetMeshShader(nullptr, "Custom/Grey", "Water");  // nothing to do

    // The own material is a private copy: changing it leaves the shared one alone.
    const auto own = Utils::GetMaterial(*outside);
    // Reading the material gives this renderer its own instance, so a shader set on it does not
    // reach other users of "rock".
    own->set_shader("Mine");
    EXPECT_EQ(shared->shader(), "Custom/Grey");
    EXPECT_EQ(Utils::GetSharedMaterials(*outside).size(), 1u);
}

// A text to parse. The colour counts only when ok is true, so failing cases leave it at its
// default.
struct HtmlCase {
    const char* text;
    bool ok;
    engine::Color color;
};

TEST_F(SceneTest, HtmlColours) {
    // Short forms double each digit: "#0F08" reads as 00FF0088, so its alpha is 0x88 = 136.
    // Without alpha digits the colour is opaque. Names match regardless of case. Five digits, a
    // non-hex letter, an empty text or a missing "#" all fail.
    for (const HtmlCase& c : {HtmlCase{"#FF0000", true, {1, 0, 0, 1}}, HtmlCase{"#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
                              HtmlCase{"#F00", true, {1, 0, 0, 1}}, HtmlCase{"#0F08", true, {0, 1, 0, 136 / 255.0f}},
                              HtmlCase{"Red", true, {1, 0, 0, 1}}, HtmlCase{"#GG0000", false, {}},
                              HtmlCase{"#12345", false, {}}, HtmlCase{"", false, {}}, HtmlCase{"FF0000", false, {}}}) {
        // Preset to a value no case expects, so a failed parse that still wrote to the colour
        // would be noticed.
        engine::Color color{0.25f, 0.25f, 0.25f, 0.25f};
        EXPECT_EQ(Utils::TryParseHtmlString(c.text, color), c.ok) << c.text;
        const engine::Color expected = c.ok ? c.color : engine::Color{0.25f, 0.25f, 0.25f, 0.25f};
        EXPECT_NEAR(color.r, expected.r, 1e-6) << c.text;
        EXPECT_NEAR(color.g, expected.g, 1e-6) << c.text;
        EXPECT_NEAR(color.a, expected.a, 1e-6) << c.text;
    }
}

class SkinTextTest : public SceneTest {
protected:
    // Text, label and position get known starting values, so a test can tell what the skin changed
    // from what it left alone.
    void SetUp() override {
        SceneTest::SetUp();
        GameObject* go = Child(nullptr, "Title");
        text_ = go->AddComponent<engine::ui::Text>();
        text_->set_text("Old");
        label_ = go->AddComponent<Language>();
        go->transform().set_localPosition({5, 6, 7});
    }
    void Apply(const char* json) { Utils::ParseSkinTextJsonCfg(label_, Json::parse(json)); }

    engine::ui::Text* text_ = nullptr;
    Language* label_ = nullptr;
};

// The interface framework's text bend as the skin sees it.
struct BendProbe : engine::Component, ITextBend {
    void set_isLowerArc(bool value) override { lower = value; }
    void set_bend(float value) override { bend = value; }
    // Passes the switch on to the component's own enabled flag, which the bend test reads back.
    void SetBendEnabled(bool enabled) override { set_enabled(enabled); }
    bool lower = false;
    // Starts at a value none of the cases expects, so a bend that is never set fails the first
    // check.
    float bend = -1;
};

TEST_F(SkinTextTest, TheBendFollowsTheSkinAndIsOffWithoutOne) {
    auto* bend = label_->gameObject().AddComponent<BendProbe>();
    // Type 0 bends to the lower arc, types 1 and 2 do not. The rate is held within 0 and 1: 3
    // becomes 1, -1 becomes 0, and a missing rate counts as 0.
    struct Case {
        const char* json;
        bool enabled, lower;
        float amount;
    } cases[] = {
        {R"({"style":1,"bendType":0,"bendRate":0.4})", true, true, 0.4f},
        {R"({"style":1,"bendType":2,"bendRate":3})", true, false, 1.0f},
        {R"({"style":1,"bendType":1,"bendRate":-1})", true, false, 0.0f},
        {R"({"style":1,"bendType":0})", true, true, 0.0f},
        {R"({"style":1,"bendRate":0.5})", false, true, 0.0f},  // no type: switched off, the rest kept
    };
    // All cases run on the same probe, so their order matters. The last one has no type and its
    // rate of 0.5 is not applied; the lower arc and 0 it expects are what the fourth case left
    // behind.
    for (const Case& c : cases) {
        Apply(c.json);
        EXPECT_EQ(bend->enabled(), c.enabled) << c.json;
        EXPECT_EQ(bend->lower, c.lower) << c.json;
        EXPECT_FLOAT_EQ(bend->bend, c.amount) << c.json;
    }
}

TEST_F(SkinTextTest, StyleZeroHidesAndAppliesNothingElse) {
    // Style 0 only hides the object. The position, key and colour are given to show that they are
    // not read after that.
    Apply(R"({"style":0,"positionX":1,"languageKey":"Pack.Title","color":"#FF0000"})");
    EXPECT_FALSE(label_->gameObject().activeSelf());
    EXPECT_EQ(label_->gameObject().transform().localPosition(), engine::Vector3(5, 6, 7));
    EXPECT_EQ(text_->text(), "Old");
}

TEST_F(SkinTextTest, StyleOneAloneShowsAndChangesNothing) {
    // Hidden first, so that being active afterwards proves style 1 shows the object.
    label_->gameObject().SetActive(false);
    // This outline has to survive, because JSON without an "effect" entry leaves the effects
    // alone.
    label_->SetOutlineEffect(TextEffect::OutlineEffectType::DarkRed, engine::Color::red());
    Apply(R"({"style":1})");
    EXPECT_TRUE(label_->gameObject().activeSelf());
    EXPECT_EQ(label_->gameObject().transform().localPosition(), engine::Vector3(5, 6, 7));
    EXPECT_EQ(text_->text(), "Old");
    EXPECT_EQ(label_->outlineEffectType, TextEffect::OutlineEffectType::DarkRed);
}

TEST_F(SkinTextTest, PositionTextAndColour) {
    Apply(R"({"style":2,"positionY":40,"languageKey":"Pack.Title","color":"#00FF00"})");
    // Only Y is given: X keeps its 5, Y becomes 40, and Z drops from 7 to 0. Any position entry
    // therefore flattens the depth.
    EXPECT_EQ(label_->gameObject().transform().localPosition(), engine::Vector3(5, 40, 0));
    EXPECT_EQ(text_->text(), "");  // the key has no text loaded here
    EXPECT_EQ(text_->color().g, 1.0f);
    EXPECT_EQ(text_->color().r, 0.0f);
}

TEST_F(SkinTextTest, EffectsNamedAreCustomAndTheOthersSwitchOff) {
    // Once "effect" is present, it describes the full set: outline and gradient are named and
    // become Custom, while the unnamed shadow goes to None. The two gradient colours are split at
    // the comma and fill color0 and color1 in that order.
    Apply(R"({"style":1,"effect":{"outline":"#112233","colorGradient":"#FF0000,#0000FF"}})");
    EXPECT_EQ(label_->outlineEffectType, TextEffect::OutlineEffectType::Custom);
    EXPECT_TRUE(label_->Outline()->enabled());
    EXPECT_NEAR(label_->Outline()->effectColor().r, 0x11 / 255.0f, 1e-6);
    EXPECT_EQ(label_->shadowEffectType, TextEffect::ShadowEffectType::None);
    EXPECT_EQ(label_->gradientEffectType, TextEffect::GradientEffectType::Custom);
    EXPECT_EQ(label_->Gradient()->color0().r, 1.0f);
    EXPECT_EQ(label_->Gradient()->color1().b, 1.0f);

    // The gradient needs two colours, so a single one counts as none. The outline from the first
    // call goes too, since this effect does not name it; its component stays on the object but is
    // disabled.
    Apply(R"({"style":1,"effect":{"colorGradient":"#FF0000"}})");  // one colour: everything off
    EXPECT_EQ(label_->outlineEffectType, TextEffect::OutlineEffectType::None);
    EXPECT_FALSE(label_->Outline()->enabled());
    EXPECT_EQ(label_->shadowEffectType, TextEffect::ShadowEffectType::None);
    EXPECT_EQ(label_->gradientEffectType, TextEffect::GradientEffectType::None);
}

TEST_F(SkinTextTest, MissingLabelOrJsonIsIgnored) {
    Utils::ParseSkinTextJsonCfg(nullptr, Json::parse(R"({"style":0})"));
    // A default Json is a null value, not an empty object. It is ignored, so the label stays
    // shown.
    Utils::ParseSkinTextJsonCfg(label_, Json());
    EXPECT_TRUE(label_->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test

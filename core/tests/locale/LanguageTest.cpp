/*
 * Exercises the text lookup of Language and the components that show localised text, fonts and
 * sprites. Static calls such as GetText ask the manager first and fall back to the controller's
 * dictionary, then fill in wildcards and format arguments. Labels apply their key, overflow and
 * effects when they are activated and refresh when FontReloaded is raised, taking the font from
 * the shared s_loadedFont. The font has to be in place before that event, and the packed texts
 * before a label is activated.
 */
#include "core/Language.h"

#include <gmock/gmock.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/LanguageEmbededSprite.h"
#include "core/LocalizationFont.h"
#include "core/LocalizationSprite.h"
#include "core/PrefsKeys.h"
#include "core/TextEffect.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/locale/LocaleFixture.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::HorizontalWrapMode;
using engine::ui::VerticalWrapMode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The common end of the warning, used to count such warnings whatever key they name.
constexpr const char* kMissingWarning = "doesn't exist or is empty.";

// Adds loaded English packed texts and a label builder to the locale fixture. The manager is not
// started, so a test that needs it calls InitI18N itself.
class LanguageTextTest : public LocaleTest {
protected:
    // The base set-up must run first because ReadPacked works on the folders it prepares. Logs are
    // cleared last, so tests count just their own messages.
    void SetUp() override {
        LocaleTest::SetUp();
        ReadPacked();
        ClearLogs();
    }

    // A label on an inactive object, set up by `configure`, then activated (its
    // creation step runs then).
    Language* Label(const std::function<void(Language&, engine::ui::Text&)>& configure) {
        engine::GameObject* go = engine::GameObject::Create("Label");
        // On an active object the creation step would run inside AddComponent, before configure
        // has set the key or the styles, and the label would be built from defaults.
        go->SetActive(false);
        go->AddComponent<engine::ui::RectTransform>();
        auto* text = go->AddComponent<engine::ui::Text>();
        auto* label = go->AddComponent<Language>();
        configure(*label, *text);
        go->SetActive(true);
        return label;
    }
    static engine::ui::Text& TextOf(Language* label) { return *label->gameObject().GetComponent<engine::ui::Text>(); }

    // A member rather than a local, because the FontReloaded listener is registered with the
    // fixture as its owner and counts here.
    int fontReloads_ = 0;
};

// ---- lookup ----

TEST_F(LanguageTextTest, AMissingOrEmptyKeyGivesAnEmptyTextAndOneWarning) {
    // The first key is absent, the second present with an empty text. Both are treated alike, so
    // an empty entry cannot be used to blank a label without a warning.
    for (const char* key : {"No.Such.Key", "UI.Empty"}) {
        ClearLogs();
        EXPECT_EQ(Language::GetText(key), "") << key;
        EXPECT_EQ(Logged(std::string("[Language] The key \"") + key + "\" " + kMissingWarning), 1) << key;
    }
    ClearLogs();
    // With arguments the outcome is the same: nothing is formatted, and there is still a single
    // warning.
    EXPECT_EQ(Language::GetText("No.Such.Key", 1, "two"), "");
    EXPECT_EQ(Logged(kMissingWarning), 1);
}

TEST_F(LanguageTextTest, BeforeTheManagerIsReadyThePackedTextsAnswer) {
    EXPECT_EQ(Language::GetText("Common.Hello"), "Hello (packed)");
    // The manager says it is not ready; the dictionary answers without a warning of its own.
    EXPECT_EQ(Logged("not initialized(status=None)"), 1);
    EXPECT_EQ(Logged(kMissingWarning), 0);
    EXPECT_TRUE(Language::ContainsKey("Common.Hello"));
    EXPECT_FALSE(Language::ContainsKey("No.Such.Key"));
}

TEST_F(LanguageTextTest, ThePlatformWildcardIsReplacedByTheLoginKindsAbbreviation) {
    EXPECT_EQ(Language::GetText("UI.Tip"), "Play as  or !");  // unbound: None, which has no text
    // The text holds the wildcard twice but the warning comes once, so the abbreviation is looked
    // up once per text and then put in both places.
    EXPECT_EQ(Logged("\"Common.Platform.Abbreviation.None\" " + std::string(kMissingWarning)), 1);

    int loginType = 0;
    // The fake captures loginType by reference, so changing the variable below changes the answer
    // without installing the fakes again.
    test::InstallCoreFakes({.LoginType = [&] { return loginType; }});
    EXPECT_EQ(Language::GetText("UI.Tip"), "Play as Guest Login or Guest Login!");
    loginType = 1;
    EXPECT_EQ(Language::GetText("UI.Tip"), "Play as Facebook or Facebook!");
    // False as the second argument skips the replacement and shows the wildcards as stored.
    EXPECT_EQ(Language::GetText("UI.Tip", false), "Play as [Platform.Abbreviation] or [Platform.Abbreviation]!");

    // The inserted text is not scanned again.
    Controller()->LanguageDict()["Common.Platform.Abbreviation.Facebook"] = "[Platform.Abbreviation]";
    // The login kind is still 1, so the inserted text is the wildcard itself. A replacement that
    // began again from the start would find it each time and not end.
    EXPECT_EQ(Language::ReplaceWildcard("a [Platform.Abbreviation] b"), "a [Platform.Abbreviation] b");
    EXPECT_EQ(Language::LoginTypeName(7), "Vozu");
    // A number without a name is returned as its digits, which keeps the abbreviation key well
    // formed.
    EXPECT_EQ(Language::LoginTypeName(42), "42");
}

TEST_F(LanguageTextTest, TextsAsFormatsAreFilledAndABrokenOneIsShownRaw) {
    EXPECT_EQ(Language::GetText("UI.Coins", 12345), "You have 12,345 coins");
    // A format that cannot be parsed must not throw into the UI: the stored text is returned and
    // the key is named in the log.
    EXPECT_EQ(Language::GetText("UI.Broken", 5), "{0 coins");
    EXPECT_EQ(Logged("[Language] The text of key \"UI.Broken\" is not a valid format"), 1);
    // An empty argument list means no formatting at all, so the placeholder stays visible instead
    // of causing a format error.
    EXPECT_EQ(Language::GetText("UI.Coins", std::span<const FormatArg>()), "You have {0:N0} coins");
}

TEST_F(LanguageTextTest, NumberedTextsStopAtTheFirstGap) {
    EXPECT_THAT(Language::GetArray("Tips.Loading"), ElementsAre("first", "second"));
    // A first text that is absent gives an empty list here, unlike the manager's
    // QueryLanguageTextArray, which returns no value.
    EXPECT_THAT(Language::GetArray("Nothing"), IsEmpty());
}

// ---- the general font ----

TEST_F(LanguageTextTest, FontReloadedIsRaisedOnceTheFirstInitialisationSucceeds) {
    EventCenter::AddListener(EventNames::FontReloaded, [this] { ++fontReloads_; }, this);
    Language::ReloadFont();
    Language::ReloadFont();  // asked twice before success: still one handler

    // A failed start must neither raise the event nor use up the waiting handler. The request made
    // above survives the failure and the Dispose, and is served by the English start below.
    Controller()->SetCurrentLanguage("German");  // its font bundle is missing everywhere
    ASSERT_FALSE(InitI18N());
    EXPECT_EQ(fontReloads_, 0);
    EXPECT_FALSE(Language::s_loadedFont);

    Manager()->Dispose();
    Controller()->SetCurrentLanguage("English");
    PublishFontBundle("dynamiclanguage_generalfont_english", "English/dynamiclanguage_generalfont_english-f001");
    ASSERT_TRUE(InitI18N());
    EXPECT_EQ(fontReloads_, 1);
    ASSERT_TRUE(Language::s_loadedFont);
    EXPECT_EQ(Language::s_loadedFont->name(), "MainFont");

    // Once localisation is up, asking again loads at once.
    Language::ReloadFont();
    // No initialisation runs between the request and this check, so the font was loaded inside
    // ReloadFont and the count went from 1 to 2.
    EXPECT_EQ(fontReloads_, 2);
    // A later initialisation does not raise it by itself.
    Manager()->Dispose();
    // The handler went away after its first success. A caller that wants the new font after a
    // language switch has to call ReloadFont again.
    ASSERT_TRUE(InitI18N());
    EXPECT_EQ(fontReloads_, 2);
}

TEST_F(LanguageTextTest, AMissingGeneralFontIsAnErrorAndKeepsTheOldOne) {
    // This list has no font resource, so the start itself succeeds and the failure appears only
    // when the waiting handler looks for MainFont.
    WriteCdn("English/ResConf.xml", R"(<r><res name="Language" resourcePath="{cdn}English/Language-e0e0e0.txt"
                                           unpackerType="stringtable"/></r>)");
    Language::ReloadFont();
    ASSERT_TRUE(InitI18N());
    EXPECT_EQ(Logged("Load General Font Failed: FontName=MainFont"), 1);
    EXPECT_FALSE(Language::s_loadedFont);
}

// ---- the label ----

TEST_F(LanguageTextTest, ASizeTagInTheTextSetsTheFontSize) {
    struct Case {
        const char* key;
        int fontSize;
    };
    // Label.Big carries a usable size and gets 40. Zero and letters are not sizes, so those two
    // labels stay at 14, the size the Text component starts with.
    for (const Case& c : {Case{"Label.Big", 40}, Case{"Label.Zero", 14}, Case{"Label.Letters", 14}}) {
        // Spaces and tabs around the key are removed, and the trimmed form is written back to the
        // label, as the next check shows.
        Language* label = Label([&](Language& l, engine::ui::Text&) { l.key = std::string("  ") + c.key + " \t"; });
        EXPECT_EQ(label->key, c.key);
        EXPECT_EQ(TextOf(label).fontSize(), c.fontSize) << c.key;
        // The size tag is read but not cut out; the component receives the text exactly as the
        // dictionary has it.
        EXPECT_EQ(TextOf(label).text(), Controller()->LanguageDict()[c.key]) << c.key;
    }
}

TEST_F(LanguageTextTest, OverflowFollowsWrapUnlessTheLabelKeepsIt) {
    struct Case {
        const char* what;
        std::string key;
        bool wrap, keep;
        HorizontalWrapMode h;
        VerticalWrapMode v;
        std::string text;
    };
    // Each label starts with horizontal Overflow, vertical Truncate and the text "scene", so a
    // changed value shows that the label wrote it. With a key, vertical becomes Overflow and
    // horizontal follows wrap. The keep flag protects both modes but not the text. Without a key
    // none of the three is touched.
    const std::vector<Case> cases = {
        {"wrap", "Common.Hello", true, false, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow, "Hello (packed)"},
        {"a key without wrap", "Common.Hello", false, false, HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow,
         "Hello (packed)"},
        {"kept", "Common.Hello", true, true, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate,
         "Hello (packed)"},
        {"no key: left alone", "", false, false, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, "scene"},
    };
    for (const Case& c : cases) {
        Language* label = Label([&](Language& l, engine::ui::Text& t) {
            l.key = c.key;
            l.wrap = c.wrap;
            l.dontChangeOverFlow = c.keep;
            t.set_horizontalOverflow(HorizontalWrapMode::Overflow);
            t.set_verticalOverflow(VerticalWrapMode::Truncate);
            t.set_text("scene");
        });
        EXPECT_EQ(TextOf(label).horizontalOverflow(), c.h) << c.what;
        EXPECT_EQ(TextOf(label).verticalOverflow(), c.v) << c.what;
        EXPECT_EQ(TextOf(label).text(), c.text) << c.what;
    }
}

TEST_F(LanguageTextTest, LabelsTakeEachNewGeneralFontAndRefreshOnFontReloaded) {
    Language* label = Label([](Language& l, engine::ui::Text& t) {
        l.key = "Common.Hello";
        t.set_lineSpacing(1.0f);
    });
    // The label does not watch the dictionary. The new text appears with the next FontReloaded,
    // which serves as the general refresh signal.
    Controller()->LanguageDict()["Common.Hello"] = "Hello again";
    Language::s_loadedFont = std::make_shared<engine::assets::Font>("MainFont");
    EventCenter::Invoke(EventNames::FontReloaded);
    EXPECT_EQ(TextOf(label).text(), "Hello again");
    EXPECT_EQ(TextOf(label).font(), Language::s_loadedFont);
    // Taking a new font multiplies the spacing by 1.2, so 1.0 becomes 1.2. Repeating this for a
    // font already in use would make the lines drift apart with each event.
    EXPECT_FLOAT_EQ(TextOf(label).lineSpacing(), 1.2f);
    EventCenter::Invoke(EventNames::FontReloaded);  // the same font: spacing unchanged
    EXPECT_FLOAT_EQ(TextOf(label).lineSpacing(), 1.2f);
    // Same name but a new object, which counts as a new font, so the factor applies again: 1.2 *
    // 1.2 = 1.44.
    Language::s_loadedFont = std::make_shared<engine::assets::Font>("MainFont");
    EventCenter::Invoke(EventNames::FontReloaded);
    EXPECT_FLOAT_EQ(TextOf(label).lineSpacing(), 1.44f);

    engine::Destroy(&label->gameObject());
    // The frame lets the destruction take effect. A listener left behind would now be called on an
    // object that is gone.
    engine().RunFrame();
    EventCenter::Invoke(EventNames::FontReloaded);  // a destroyed label no longer listens
}

TEST_F(LanguageTextTest, StylesAddEffectsOnlyWhenTheyShowSomething) {
    Language* label = Label([](Language& l, engine::ui::Text& t) {
        // Size 10 lies below the range in which the distances scale, so the values checked below
        // are the lower bounds.
        t.set_fontSize(10);
        l.shadowEffectType = TextEffect::ShadowEffectType::DarkBrown;
        l.outlineEffectType = TextEffect::OutlineEffectType::PaleBrown;
    });
    engine::GameObject& go = label->gameObject();
    EXPECT_FALSE(go.GetComponent<UIGradient>());  // no gradient style, none added
    ASSERT_TRUE(label->Shadow());
    EXPECT_EQ(label->Shadow()->effectColor(), TextEffect::GetShadowEffectColor(TextEffect::ShadowEffectType::DarkBrown));
    EXPECT_FLOAT_EQ(label->Shadow()->effectDistance().x, -0.55f);
    EXPECT_FLOAT_EQ(label->Shadow()->effectDistance().y, -0.825f);
    EXPECT_FLOAT_EQ(label->Outline()->effectDistance().x, 1.3f);
    EXPECT_EQ(label->Outline()->effectColor(), engine::ui::ToColor({125, 58, 6, 255}));
    // The outline is itself a kind of UIShadow, so a plain component search could return it in
    // place of the shadow. Shadow() has to tell them apart, or the two styles would overwrite each
    // other.
    EXPECT_NE(static_cast<UIShadow*>(label->Outline()), label->Shadow());

    label->SetShadowEffect(TextEffect::ShadowEffectType::None, Color::white());
    // None switches an existing shadow off but leaves the component attached, so a later style can
    // use it again.
    EXPECT_FALSE(label->Shadow()->enabled());
    label->SetGradientEffect(TextEffect::GradientEffectType::Custom, Color::red(), Color::blue());
    EXPECT_EQ(label->Gradient()->color0(), Color::red());
    EXPECT_EQ(label->gradientColor0, Color::white());  // custom colours are not stored
    // For a preset the passed red and blue are ignored; the preset's own colours go to the
    // gradient and also into the label's fields. Custom does the opposite: it uses the passed
    // colours and leaves the fields alone.
    label->SetGradientEffect(TextEffect::GradientEffectType::Yellow, Color::red(), Color::blue());
    EXPECT_EQ(label->gradientColor1, engine::ui::ToColor({249, 219, 115, 255}));
    label->SetGradientEffect(TextEffect::GradientEffectType::None, Color::red(), Color::blue());
    // This differs from the shadow, which None disables.
    EXPECT_TRUE(label->Gradient()->enabled());  // an earlier gradient stays
    EXPECT_EQ(label->Gradient()->color1(), engine::ui::ToColor({249, 219, 115, 255}));

    Language* plain = Label([](Language& l, engine::ui::Text&) {
        l.shadowEffectType = TextEffect::ShadowEffectType::None;
    });
    EXPECT_FALSE(plain->gameObject().GetComponent<UIShadow>());  // None adds nothing
}

TEST(TextEffectTest, DistancesScaleWithTheFontSizeWithinBounds) {
    struct Case {
        int size;
        Vector2 shadow, outline;
    };
    // The shadow is (-1.1, -1.65) times size / 32, held between 0.5 and 1.5. Size 30 gives 0.9375
    // and so -1.03125, size 10 is raised to 0.5, and size 90 is cut to 1.5. The outline is 1.3
    // times size / 30, held between 1 and 2: size 32 gives 1.3867, and size 90 would give 3 but
    // stops at 2.6.
    for (const Case& c : {Case{10, {-0.55f, -0.825f}, {1.3f, 1.3f}}, Case{32, {-1.1f, -1.65f}, {1.3867f, 1.3867f}},
                          Case{30, {-1.03125f, -1.546875f}, {1.3f, 1.3f}}, Case{90, {-1.65f, -2.475f}, {2.6f, 2.6f}}}) {
        const Vector2 shadow = Language::GetShadowDistance(c.size);
        const Vector2 outline = Language::GetOutlineDistance(c.size, Language::MainFont_FontOutline);
        EXPECT_NEAR(shadow.x, c.shadow.x, 1e-4) << c.size;
        EXPECT_NEAR(shadow.y, c.shadow.y, 1e-4) << c.size;
        EXPECT_NEAR(outline.x, c.outline.x, 1e-4) << c.size;
        EXPECT_NEAR(outline.y, c.outline.y, 1e-4) << c.size;
    }
    // Kinds without a preset colour answer white, so a caller gets a usable colour instead of an
    // error.
    EXPECT_EQ(TextEffect::GetShadowEffectColor(TextEffect::ShadowEffectType::Custom), Color::white());
    const auto none = TextEffect::GetGradientEffectColor(TextEffect::GradientEffectType::None);
    EXPECT_EQ(none.Color0, Color::white());
    EXPECT_EQ(none.Color1, Color::white());
}

TEST_F(LanguageTextTest, LocalisedFontsAndSpritesComeFromTheLanguagesBundles) {
    // The list holds just the two bundles and no texts, and the start still succeeds: no
    // particular resource is required.
    WriteCdn("English/ResConf.xml", R"(<r>
        <res name="Font.Localized" resourcePath="{cdn}English/dynamiclanguage_artfont_english-a1" unpackerType="assetbundle"/>
        <res name="Sprite.Localized" resourcePath="{cdn}English/dynamiclanguage_sprite_english-s1" unpackerType="assetbundle"/>
      </r>)");
    PublishBundle("dynamiclanguage_artfont_english", "English/dynamiclanguage_artfont_english-a1",
                  {{{"name", "Title"}, {"kind", "Font"}, {"fontSize", 48}}});
    PublishBundle("dynamiclanguage_sprite_english", "English/dynamiclanguage_sprite_english-s1",
                  {{{"name", "Banner"}, {"kind", "Sprite"}, {"width", 64}, {"height", 32}}});
    // The object is active, yet the font name can be set after AddComponent because the component
    // reads it when it starts, in the next frame. The frame run after each call is therefore
    // needed.
    auto fontLabel = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::ui::RectTransform>();
        auto* text = go->AddComponent<engine::ui::Text>();
        go->AddComponent<LocalizationFont>()->_fontName = "Title";
        return text;
    };

    // Started before localisation: waits for it, and follows every later initialisation.
    engine::ui::Text* early = fontLabel("Early");
    engine().RunFrame();
    EXPECT_FALSE(early->font());
    ASSERT_TRUE(InitI18N());
    ASSERT_TRUE(early->font());
    EXPECT_EQ(early->font()->fontSize(), 48);

    // Started after it: applied at once, and only then.
    engine::ui::Text* late = fontLabel("Late");
    engine().RunFrame();
    ASSERT_TRUE(late->font());
    // Holding the pointer keeps the first font object alive, so the comparisons after the second
    // start cannot be fooled by a new font at the same address.
    const auto first = late->font();

    engine::GameObject* banner = engine::GameObject::Create("Banner");
    banner->AddComponent<engine::ui::RectTransform>();
    auto* image = banner->AddComponent<engine::ui::Image>();
    auto* sprite = banner->AddComponent<LocalizationSprite>();
    sprite->spriteName = "Banner";
    engine().RunFrame();
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name(), "Banner");
    // The rectangle takes the 64 by 32 size of the published sprite.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(64, 32));
    EXPECT_EQ(sprite->GetSpritePath(), "Localization/English/");
    sprite->SetSprite("NoSuchSprite", false);  // nothing localised: the image keeps its sprite
    EXPECT_EQ(image->sprite()->name(), "Banner");

    Manager()->Dispose();  // a language switch
    ASSERT_TRUE(InitI18N());
    // The second start loads Title again as a new object, so the pointers differ although name and
    // size are the same.
    EXPECT_NE(early->font(), first);
    EXPECT_EQ(late->font(), first);
}

TEST_F(LanguageTextTest, AnEmbeddedSpriteFollowsTheCurrentLanguage) {
    auto english = std::make_shared<engine::assets::Sprite>("en", nullptr, engine::Rect{0, 0, 8, 8}, Vector2{0.5f, 0.5f},
                                                            100.0f, engine::Vector4{});
    auto german = std::make_shared<engine::assets::Sprite>("de", nullptr, engine::Rect{0, 0, 8, 8}, Vector2{0.5f, 0.5f},
                                                           100.0f, engine::Vector4{});
    // French has no entry in the component's list and gets the English sprite, so a language
    // without a match still shows a picture.
    for (const auto& [language, expected] :
         std::vector<std::pair<std::string, std::shared_ptr<engine::assets::Sprite>>>{{"German", german},
                                                                                      {"French", english}}) {
        Controller()->SetCurrentLanguage(language);
        engine::GameObject* go = engine::GameObject::Create("Flag");
        go->AddComponent<engine::ui::RectTransform>();
        auto* image = go->AddComponent<engine::ui::Image>();
        auto* embedded = go->AddComponent<LanguageEmbededSprite>();
        // The two lists are parallel: the sprite at an index belongs to the language at the same
        // index, so they must have the same order and length. They are filled before the frame in
        // which the component starts.
        embedded->_listTextMap = {"English", "German"};
        embedded->_listSpriteMap = {english, german};
        engine().RunFrame();
        EXPECT_EQ(image->sprite(), expected) << language;
    }
}

}  // namespace
}  // namespace game::test

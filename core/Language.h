#pragma once
// Every text the game shows, looked up by key in the current language, and the text
// label that shows one.
//
// Lookup asks the localisation manager's "Language" table first (it answers once the
// server's resources are loaded), then the language controller's dictionary (the texts
// packed with the app, later the same entries). A key found nowhere, or with an empty
// text, gives "" and a warning. Texts used as composite formats go through
// StringUtils::Format; a text that is not a valid format is shown raw, with a warning.
//
// The class also owns the shared general font ("MainFont" of "Font.General"): it is
// loaded once localisation has initialised, and "FontReloaded" tells every label to
// refresh. Engine thread only.

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/FormatArg.h"
#include "core/GameComponent.h"
#include "core/TextEffect.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"

namespace game {

class Language : public GameComponent {
public:
    static constexpr const char* MAIN_FONT_NAME = "MainFont";
    static constexpr const char* LogTag = "";
    static constexpr const char* PlatformWildcard = "[Platform.Abbreviation]";
    static constexpr float MainFont_FontLineSpaceing = 1.2f;
    static constexpr float MainFont_FontOutline = 1.3f;

    // The general font once loaded, shared by every label.
    static inline std::shared_ptr<engine::assets::Font> s_loadedFont;

    // ---- lookup ----

    // The text of the key, or "" with a warning. Callers pass true unless they are
    // resolving a wildcard themselves.
    static std::string GetText(const std::string& key, bool replaceWildcard = true);
    // The key's text (wildcards replaced) as a composite format filled with `args`.
    static std::string GetText(const std::string& key, std::span<const FormatArg> args);
    template <class... A>
        requires(sizeof...(A) > 0 && !(sizeof...(A) == 1 && (std::is_same_v<A, bool> && ...)))
    static std::string GetText(const std::string& key, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        return GetText(key, std::span<const FormatArg>(list));
    }
    // The texts of key0, key1, ... up to the first missing one; never null.
    static std::vector<std::string> GetArray(const std::string& key);
    // Whether the controller's dictionary holds the key.
    static bool ContainsKey(const std::string& key);
    // Every "[Platform.Abbreviation]" replaced by the text of
    // "Common.Platform.Abbreviation." + the login kind's name; inserted texts are not
    // scanned again.
    static std::string ReplaceWildcard(const std::string& value);

    // Loads the general font now, or as soon as localisation succeeds.
    static void ReloadFont();
    static void OnI18NInitFinish(bool isSuccess);

    // The login kind's name as its enumeration spells it; others as their number.
    static std::string LoginTypeName(int loginType);

    // No font (tests).
    static void Reset();

    // ---- the label: scene data ----

    std::string key;
    bool wrap = false;
    bool dontChangeOverFlow = false;
    TextEffect::ShadowEffectType shadowEffectType = TextEffect::ShadowEffectType::None;
    engine::Color shadowColor = engine::Color::white();
    TextEffect::OutlineEffectType outlineEffectType = TextEffect::OutlineEffectType::None;
    engine::Color outlineColor = engine::Color::white();
    TextEffect::GradientEffectType gradientEffectType = TextEffect::GradientEffectType::None;
    engine::Color gradientColor0 = engine::Color::white();
    engine::Color gradientColor1 = engine::Color::white();

    // Finds the text on its object, refreshes, and refreshes again on "FontReloaded".
    void Awake() override;

    // Font, styles, overflow and text again. A text "<size=N>...</size>" with N >= 1
    // sets the font size to N.
    void RefreshUI();
    // Puts the general font on the label; each new font multiplies the line spacing by
    // 1.2.
    void SetFont();
    void RefreshEffect();
    void SetShadowEffect(TextEffect::ShadowEffectType type, engine::Color color);
    void SetOutlineEffect(TextEffect::OutlineEffectType type, engine::Color color);
    void SetGradientEffect(TextEffect::GradientEffectType type, engine::Color color0, engine::Color color1);
    void SetGradient(engine::Color color0, engine::Color color1);

    static engine::Vector2 GetShadowDistance(int fontSize);
    static engine::Vector2 GetOutlineDistance(int fontSize, float rate);

    // The effects, added to the object when first asked.
    UIShadow* Shadow();
    UIOutline* Outline();
    UIGradient* Gradient();

private:
    void Subscribe();
    void OnFontReloaded();
    template <class T>
    T* FindEffect() const;

    engine::ui::Text* _text = nullptr;
    UIShadow* _shadow = nullptr;
    UIOutline* _outline = nullptr;
    UIGradient* _gradient = nullptr;
};

}  // namespace game

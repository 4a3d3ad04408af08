/*
 * Turns text keys into displayed strings and dresses labels with the shared font, shadow, outline
 * and gradient. A lookup falls back from the manager to the controller's dictionary, and wildcard
 * replacement calls the lookup once more for the platform's name. The font arrives separately:
 * ReloadFont runs OnI18NInitFinish at once or registers it, and that handler stores the shared
 * font before it raises the event on which subscribed labels run RefreshUI again. Each refresh
 * goes through font, effects, overflow and text in that order.
 */
#include "core/Language.h"

#include "core/ISessionState.h"
#include "core/Services.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <typeinfo>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/LanguageController.h"
#include "core/Listen.h"
#include "core/StringUtils.h"
#include "core/TextParser.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Text.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("Language.LoadedFont", [] { game::Language::s_loadedFont.reset(); });

namespace game {

namespace {

constexpr int kLoginTypeNone = 999;

}  // namespace

// ---- lookup ----

std::string Language::GetText(const std::string& key, bool replaceWildcard) {
    std::optional<std::string> text = I18NManager::Instance()->QueryLanguageText(key);
    // An empty answer counts as missing, so the dictionary still gets its turn.
    if (!text || text->empty()) {
        const I18NStringTable& dict = LanguageController::Instance()->LanguageDict();
        auto it = dict.find(key);
        text = it == dict.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    if (!text || text->empty()) {
        KTDebug::LogWarning(LogTag, StringUtils::Format("[Language] The key \"{0}\" doesn't exist or is empty.", key));
        return {};
    }
    return replaceWildcard ? ReplaceWildcard(*text) : std::move(*text);
}

std::string Language::GetText(const std::string& key, std::span<const FormatArg> args) {
    // Wildcards are replaced before the arguments go in, so a wildcard inside an argument stays as
    // it is. A missing key has already been logged by this call.
    std::string text = GetText(key, true);
    if (text.empty()) return text;
    try {
        return StringUtils::Format(text, args);
    } catch (const FormatException& e) {
        // Texts come from language packs: a broken one is shown as it is.
        KTDebug::LogWarning(LogTag, StringUtils::Format("[Language] The text of key \"{0}\" is not a valid format: {1}",
                                                        key, e.what()));
        return text;
    }
}

std::vector<std::string> Language::GetArray(const std::string& key) {
    // An answer from the manager is final, even an empty list; only no answer at all starts the
    // numbered scan.
    if (auto texts = I18NManager::Instance()->QueryLanguageTextArray(key)) return std::move(*texts);
    std::vector<std::string> texts;
    // With Tip0, Tip1 and Tip3 in the dictionary the result has two texts, because the scan stops
    // at Tip2. A key that is present with an empty text does not end the scan.
    for (int i = 0;; ++i) {
        const std::string numbered = key + std::to_string(i);
        if (!ContainsKey(numbered)) break;
        texts.push_back(GetText(numbered, true));
    }
    return texts;
}

bool Language::ContainsKey(const std::string& key) {
    return LanguageController::Instance()->LanguageDict().contains(key);
}

std::string Language::ReplaceWildcard(const std::string& value) {
    const std::string_view wildcard = PlatformWildcard;
    // Most of the work is skipped for a text without the wildcard, which then needs no session
    // service.
    if (value.find(wildcard) == std::string::npos) return value;
    const std::string name = LoginTypeName(Services::Get<ISessionState>().LoginType());
    if (name.empty()) return value;
    // Passing false stops endless recursion should the abbreviation's own text contain the
    // wildcard. Login kind 5 looks up "Common.Platform.Abbreviation.Apple"; when that text is
    // missing the wildcard is replaced by nothing.
    const std::string replacement = GetText("Common.Platform.Abbreviation." + name, false);
    std::string out;
    std::size_t from = 0;
    // For "Log in with [Platform.Abbreviation]!" the wildcard is found at 12 and is 23 long, so
    // from becomes 35 and the append after the loop adds the "!".
    for (std::size_t at = value.find(wildcard); at != std::string::npos; at = value.find(wildcard, from)) {
        out.append(value, from, at - from);
        out += replacement;
        from = at + wildcard.size();
    }
    out.append(value, from);
    return out;
}

// The result becomes the end of a text key in ReplaceWildcard, so a changed spelling here looks up
// a different entry. Kind 3, for instance, gives "3".
std::string Language::LoginTypeName(int loginType) {
    switch (loginType) {
        case 0: return "Guest";
        case 1: return "Facebook";
        case 5: return "Apple";
        case 6: return "RovIdo";
        case 7: return "Vozu";
        case kLoginTypeNone: return "None";
        default: return std::to_string(loginType);
    }
}


void Language::ReloadFont() {
    auto manager = I18NManager::Instance();
    if (manager->IsInitedSuccess()) {
        OnI18NInitFinish(true);
        return;
    }
    // Added once: the same function is the same handler.
    manager->RemoveOnInitializeComplete(&Language::OnI18NInitFinish);
    manager->AddOnInitializeComplete(&Language::OnI18NInitFinish);
}

void Language::OnI18NInitFinish(bool isSuccess) {
    // After a failure the handler stays registered, so a later report of success still loads the
    // font.
    if (!isSuccess) return;
    auto manager = I18NManager::Instance();
    manager->RemoveOnInitializeComplete(&Language::OnI18NInitFinish);
    std::shared_ptr<engine::assets::Font> font = manager->QueryGeneralFont(MAIN_FONT_NAME);
    // Without a font the previous one stays in place and no label is told to refresh. The handler
    // is already removed by then, so another try needs a new ReloadFont.
    if (!font) {
        KTDebug::LogError(LogTag, std::string("Load General Font Failed: FontName=") + MAIN_FONT_NAME);
        return;
    }
    // The font must be stored before the event goes out, because the listeners read it in SetFont.
    s_loadedFont = std::move(font);
    EventCenter::Invoke(EventNames::FontReloaded);
}

void Language::Reset() {
    s_loadedFont.reset();
}

// ---- the label ----

void Language::Awake() {
    // May be null on an object without a text; the methods that use it check first.
    _text = gameObject().GetComponent<engine::ui::Text>();
    _shadow = FindEffect<UIShadow>();
    _outline = FindEffect<UIOutline>();
    _gradient = FindEffect<UIGradient>();
    RefreshUI();
    Subscribe();
    // Labels on kept objects outlive a clear of the bus.
    Listen(EventCenter::Cleared(), {this, &Language::Subscribe}, this);
}

void Language::Subscribe() {
    EventCenter::AddListener(EventNames::FontReloaded, {this, &Language::OnFontReloaded}, this);
}

void Language::OnFontReloaded() { RefreshUI(); }

void Language::RefreshUI() {
    SetFont();
    RefreshEffect();
    // The trimmed key is written back to the field. A key of nothing but blanks becomes empty and
    // ends the refresh before the lookup.
    if (!key.empty()) key = std::string(TextParser::Trim(key));
    if (_text && !dontChangeOverFlow) {
        // Wrapping is applied with or without a key, but the overflow mode below only to labels
        // with a key. A label with neither keeps the modes set in the scene.
        if (wrap) {
            _text->set_horizontalOverflow(engine::ui::HorizontalWrapMode::Wrap);
            _text->set_verticalOverflow(engine::ui::VerticalWrapMode::Overflow);
        } else if (!key.empty()) {
            _text->set_horizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
            _text->set_verticalOverflow(engine::ui::VerticalWrapMode::Overflow);
        }
    }
    if (key.empty()) return;
    const std::string text = GetText(key, true);
    if (!_text) return;
    constexpr std::string_view open = "<size=", close = "</size>";
    if (text.starts_with(open) && text.ends_with(close)) {
        // The closing tag guarantees that a '>' is found. "<size=30>Hi</size>" has it at 8, so
        // digits is "30"; a value such as "50%" is not read to its end and leaves the font size
        // alone.
        const std::size_t end = text.find('>', open.size());
        const std::string_view digits = std::string_view(text).substr(open.size(), end - open.size());
        int size = 0;
        const auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        if (ec == std::errc() && stop == digits.data() + digits.size() && size >= 1) _text->set_fontSize(size);
    }
    _text->set_text(text);
}

void Language::SetFont() {
    // The font comparison keeps repeated refreshes from compounding the line spacing: 1 becomes
    // 1.2 once, not 1.44 on the second refresh.
    if (!s_loadedFont || !_text || _text->font() == s_loadedFont) return;
    _text->set_font(s_loadedFont);
    _text->set_lineSpacing(_text->lineSpacing() * MainFont_FontLineSpaceing);
}

void Language::RefreshEffect() {
    // The gradient goes first because it stores preset colours in the fields that the shadow and
    // outline steps pass to SetGradient.
    SetGradientEffect(gradientEffectType, gradientColor0, gradientColor1);
    SetShadowEffect(shadowEffectType, shadowColor);
    SetOutlineEffect(outlineEffectType, outlineColor);
}

void Language::SetGradientEffect(TextEffect::GradientEffectType type, engine::Color color0, engine::Color color1) {
    gradientEffectType = type;
    // None only records the type; a gradient already on the object keeps its state.
    if (!_text || type == TextEffect::GradientEffectType::None) return;
    if (type != TextEffect::GradientEffectType::Custom) {
        const TextEffect::GradientEffectColor preset = TextEffect::GetGradientEffectColor(type);
        color0 = gradientColor0 = preset.Color0;
        color1 = gradientColor1 = preset.Color1;
    }
    SetGradient(color0, color1);
}

void Language::SetGradient(engine::Color color0, engine::Color color1) {
    // The shadow and outline steps call this whatever the gradient type, so without this check
    // they would add a gradient to labels that have none.
    if (gradientEffectType == TextEffect::GradientEffectType::None) return;
    UIGradient* gradient = Gradient();
    gradient->set_enabled(true);
    gradient->set_color0(color0);
    gradient->set_color1(color1);
}

void Language::SetShadowEffect(TextEffect::ShadowEffectType type, engine::Color color) {
    shadowEffectType = type;
    if (!_text) return;
    if (type == TextEffect::ShadowEffectType::None) {
        // FindEffect is used here because Shadow() would add a component merely to disable it.
        if (UIShadow* shadow = FindEffect<UIShadow>()) shadow->set_enabled(false);
        return;
    }
    if (type != TextEffect::ShadowEffectType::Custom) color = TextEffect::GetShadowEffectColor(type);
    // Runs before Shadow(), so when both effects are missing the gradient is added to the object
    // first.
    SetGradient(gradientColor0, gradientColor1);
    UIShadow* shadow = Shadow();
    shadow->set_enabled(true);
    shadow->set_effectColor(color);
    shadow->set_effectDistance(GetShadowDistance(_text->fontSize()));
}

void Language::SetOutlineEffect(TextEffect::OutlineEffectType type, engine::Color color) {
    outlineEffectType = type;
    if (!_text) return;
    if (type == TextEffect::OutlineEffectType::None) {
        if (UIOutline* outline = FindEffect<UIOutline>()) outline->set_enabled(false);
        return;
    }
    if (type != TextEffect::OutlineEffectType::Custom) color = TextEffect::GetOutlineEffectColor(type);
    SetGradient(gradientColor0, gradientColor1);
    UIOutline* outline = Outline();
    outline->set_enabled(true);
    outline->set_effectColor(color);
    outline->set_effectDistance(GetOutlineDistance(_text->fontSize(), MainFont_FontOutline));
}

engine::Vector2 Language::GetShadowDistance(int fontSize) {
    // Size 32 gives (-1.1, -1.65). The scale stops at 0.5 for sizes up to 16 and at 1.5 from 48
    // on.
    return engine::Vector2(-1.0f, -1.5f) * (std::clamp(static_cast<float>(fontSize) / 32.0f, 0.5f, 1.5f) * 1.1f);
}

engine::Vector2 Language::GetOutlineDistance(int fontSize, float rate) {
    // With rate 1.3, size 45 gives 1.95 on both axes; sizes up to 30 give 1.3 and sizes from 60 on
    // give 2.6.
    return engine::Vector2(1.0f, 1.0f) * (std::clamp(static_cast<float>(fontSize) / 30.0f, 1.0f, 2.0f) * rate);
}

// An outline is a kind of shadow, so effects are told apart by their exact type.
template <class T>
T* Language::FindEffect() const {
    for (const auto& component : gameObject().components())
        if (component && typeid(*component) == typeid(T)) return static_cast<T*>(component.get());
    return nullptr;
}

UIShadow* Language::Shadow() {
    // The object is searched again before adding, so a shadow attached after Awake is reused and
    // not doubled.
    if (!_shadow) _shadow = FindEffect<UIShadow>();
    if (!_shadow) _shadow = gameObject().AddComponent<UIShadow>();
    return _shadow;
}

UIOutline* Language::Outline() {
    if (!_outline) _outline = FindEffect<UIOutline>();
    if (!_outline) _outline = gameObject().AddComponent<UIOutline>();
    return _outline;
}

UIGradient* Language::Gradient() {
    if (!_gradient) _gradient = FindEffect<UIGradient>();
    if (!_gradient) _gradient = gameObject().AddComponent<UIGradient>();
    return _gradient;
}

}  // namespace game

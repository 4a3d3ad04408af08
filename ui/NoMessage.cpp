/*
 * Shows a picture and text in place of an empty list. The wrapper hides itself in Awake, loads the
 * shared asset in a routine begun by Start, puts a copy under itself and lets that copy draw from
 * the wrapper's fields. Text set before the load ends waits in Message and is drawn once the copy
 * exists.
 */
#include "ui/NoMessage.h"

#include "assets/GameAssets.h"
#include "assets/SpriteCache.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace game {

// ---- NoMessageWrapper ----

void NoMessageWrapper::Awake() {
    // A key set on the asset overrides any Message stored there; without a key, Message stays as
    // it is.
    if (!languageKey.empty()) Message = Language::GetText(languageKey);
    // The owning window shows it when its list is empty.
    gameObject().SetActive(false);
}

void NoMessageWrapper::Start() { StartRoutine(Load()); }

engine::Routine NoMessageWrapper::Load() {
    co_await engine::NextFrame{};
    // Kept in a member so that OnDestroy can unload it, even when the load has not finished.
    _request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    co_await _request;
    auto prefab = _request->Get<engine::assets::Prefab>();
    if (prefab && prefab->gameObject()) {
        engine::GameObject* copy = engine::Instantiate(*prefab->gameObject(), &transform(), false);
        _noMessage = copy->GetComponent<NoMessage>();
        SetText(Message);
    }
    // The wrapper's own work ends here, loaded or not; SetText still redraws later, as it needs
    // only _noMessage.
    set_enabled(false);
}

void NoMessageWrapper::SetText(const std::string& text) {
    Message = text;
    SetText();
}

void NoMessageWrapper::SetText() {
    if (_noMessage) _noMessage->Refresh(*this);
}

void NoMessageWrapper::OnDestroy() {
    if (_request) _request->Unload();
    _request = nullptr;
}

// ---- NoMessage ----

void NoMessage::Awake() {
    if (_text) _text->gameObject().SetActive(false);
}

// A copy draws with its own parts, not the asset's.
void NoMessage::RemapReferences(const engine::CloneMap& map) {
    _assetCache = map.Map(_assetCache.get());
    _text = map.Map(_text.get());
    _img = map.Map(_img.get());
}

std::string NoMessage::SpriteName(NoMessageWrapper::PictureType picture, NoMessageWrapper::ColorType color) {
    using P = NoMessageWrapper::PictureType;
    using C = NoMessageWrapper::ColorType;
    // Role with Dark gives "roleDark". A value outside the enum is written as its number, so
    // picture 2 with Brown gives "2Brown".
    std::string name = picture == P::Role ? "role" : picture == P::Envelope ? "envelope" : std::to_string(int(picture));
    switch (color) {
        case C::Brown: return name + "Brown";
        case C::Dark: return name + "Dark";
        case C::Orange: return name + "Orange";
    }
    return name + std::to_string(static_cast<int>(color));
}

void NoMessage::Refresh(const NoMessageWrapper& wrapper) {
    SetImg(wrapper);
    SetText(wrapper);
}

void NoMessage::SetImg(const NoMessageWrapper& wrapper) {
    if (!_img || !_assetCache) return;
    _img->set_sprite(_assetCache->Get(SpriteName(wrapper.pictureType, wrapper.colorType)));
    _img->SetNativeSize();
}

void NoMessage::SetText(const NoMessageWrapper& wrapper) {
    if (!_text) return;
    // An empty message hides the text alone; the picture drawn by SetImg stays.
    if (wrapper.Message.empty()) {
        _text->gameObject().SetActive(false);
        return;
    }
    _text->gameObject().SetActive(true);
    _text->set_text(wrapper.Message);
    using C = NoMessageWrapper::ColorType;
    switch (wrapper.colorType) {
        case C::Brown: _text->set_color(colorBrown); break;
        case C::Dark: _text->set_color(colorDark); break;
        case C::Orange: _text->set_color(colorOrange); break;
        default: _text->set_color(engine::Color::white());
    }
    _text->set_fontSize(wrapper.pictureType == NoMessageWrapper::PictureType::Role ? SizeRole : SizeEnvelope);
}

}  // namespace game

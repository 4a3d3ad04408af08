#pragma once
// The empty-list message: a placeholder (NoMessageWrapper) in a window asset that, the
// first time it shows, loads the shared "NoMessage/NoMessage" and puts it inside itself;
// the loaded NoMessage draws a picture (envelope or role figure, in one of three
// colours) and the text.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;
class NoMessage;
class SpriteCache;

class NoMessageWrapper : public engine::Component {
public:
    static constexpr const char* AssetPath = "NoMessage/NoMessage";
    enum class PictureType { Envelope = 0, Role = 1 };
    enum class ColorType { Brown = 0, Dark = 1, Orange = 2 };

    PictureType pictureType = PictureType::Envelope;
    ColorType colorType = ColorType::Brown;
    std::string languageKey;
    std::string Message;

    // Stores the text; redraws once the message is loaded.
    void SetText(const std::string& text);
    void SetText();
    NoMessage* noMessage() const { return _noMessage.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Load();

    std::shared_ptr<GameAssetRequest> _request;
    engine::Ref<NoMessage> _noMessage;
};

class NoMessage : public engine::Component {
public:
    static constexpr int SizeEnvelope = 48;
    static constexpr int SizeRole = 32;
    static constexpr engine::Color colorBrown{148 / 255.f, 124 / 255.f, 91 / 255.f, 1};
    static constexpr engine::Color colorDark{62 / 255.f, 90 / 255.f, 86 / 255.f, 1};
    static constexpr engine::Color colorOrange{126 / 255.f, 47 / 255.f, 7 / 255.f, 1};

    // Set on the asset.
    engine::Ref<SpriteCache> _assetCache;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Image> _img;

    void Refresh(const NoMessageWrapper& wrapper);
    // The picture's sprite name: "envelopeBrown", "roleOrange", ...
    static std::string SpriteName(NoMessageWrapper::PictureType picture, NoMessageWrapper::ColorType color);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetImg(const NoMessageWrapper& wrapper);
    void SetText(const NoMessageWrapper& wrapper);
};

}  // namespace game

// Fuzzes a skin bundle's text settings, outside bytes from the CDN: the input is the
// text asset's bytes, decoded by its asset type and read into JSON as the skin manager
// reads it (SkinUIMgr::ParseJsonText); the document, and each of its members as the
// windows take their titles' entries, is applied to a label with a text under a running
// engine (Utils::ParseSkinTextJsonCfg), then a frame runs. Unreadable settings change
// nothing; none may crash.

#include <cstddef>
#include <cstdint>
#include <span>

#include <nlohmann/json.hpp>

#include "core/Language.h"
#include "core/Utils.Scene.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/SkinUIMgr.h"

namespace {

engine::Engine& TheEngine() {
    static engine::Engine* engine = [] {
        engine::Console::SetStderrEnabled(false);
        return new engine::Engine();
    }();
    return *engine;
}

game::Language& Label() {
    static game::Language* label = [] {
        engine::GameObject* go = engine::GameObject::Create("SkinnedTitle");
        go->AddComponent<engine::ui::RectTransform>();
        go->AddComponent<engine::ui::Text>();
        return go->AddComponent<game::Language>();
    }();
    return *label;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = TheEngine();
    engine::assets::Payload payload{"SkinCfg", engine::assets::AssetKind::TextAsset, "",
                                    std::span<const std::uint8_t>(data, size), nullptr};
    std::shared_ptr<engine::assets::Asset> asset;
    try {
        asset = engine::assets::TextAsset::Type().decode(payload);
    } catch (const std::exception&) {
        return 0;
    }
    const auto text = engine::assets::AssetCast<engine::assets::TextAsset>(asset);
    if (!text) return 0;
    const std::optional<nlohmann::json> skin = game::SkinUIMgr::ParseJsonText(*text);
    if (!skin) return 0;
    game::Language& label = Label();
    game::Utils::ParseSkinTextJsonCfg(&label, *skin);
    if (skin->is_object())
        for (const auto& [name, entry] : skin->items()) game::Utils::ParseSkinTextJsonCfg(&label, entry);
    engine.RunFrame();
    return 0;
}

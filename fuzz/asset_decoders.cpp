// Fuzzes the decoders of downloaded bundle content above the bundle reader. The first
// input byte picks the decoder for the rest:
//   0: a Prefab entry, built by the asset layer's registered builders under a running
//      engine: the second byte picks the prefab path, the rest is the entry's data;
//   1: a bitmap font's glyph description (BMFont XML);
//   2: the skin table "CommonSkinKeyName.bytes" as the configuration centre decodes it,
//      its rows read and every skin key asked for at a few times and versions.
// Decoders may refuse (an exception naming the entry, false, a logged row); they must
// not crash, and a template they build must go again with its frame.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetsStartup.h"
#include "assets/CurveRecord.h"
#include "assets/CustomFontImportor.h"
#include "assets/DolphinMgr.h"
#include "assets/GlobalAssets.h"
#include "assets/SpriteAssets.h"
#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/assets/Asset.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "proto/ConfigKeys.h"
#include "table.pb.h"
#include "ui/SkinUIMgr.h"

namespace {

const char* const kPrefabPaths[] = {
    game::TopTip::PrefabPath,       game::GlobalAssets::LaunchCachePath, "Common/GlobalCanvas",
    game::DolphinMgr::MgrPath,      game::DolphinMgr::DolphinPath,       game::CurveRecord::PrefabPath,
    game::PetAndPropSpriteAssets::AssetPath,
};

engine::Engine& TheEngine() {
    static engine::Engine* engine = [] {
        engine::Console::SetStderrEnabled(false);
        auto* e = new engine::Engine();
        game::RegisterAssetPrefabs();
        return e;
    }();
    return *engine;
}

void PrefabEntry(std::span<const std::uint8_t> rest) {
    engine::Engine& engine = TheEngine();
    if (rest.empty()) return;
    const char* path = kPrefabPaths[rest[0] % std::size(kPrefabPaths)];
    engine::assets::Payload payload{"FuzzEntry", engine::assets::AssetKind::Prefab, path, rest.subspan(1), nullptr};
    try {
        auto asset = engine::assets::Prefab::Type().decode(payload);
        if (!asset) __builtin_trap();
    } catch (const engine::assets::BundleError&) {
    }
    engine.RunFrame();  // the template of a dropped asset goes at the frame's end
}

void FontDescription(std::string_view xml) {
    std::vector<engine::assets::CharacterInfo> glyphs;
    if (!game::CustomFontImportor::ReadCharacters(xml, glyphs) && !glyphs.empty()) __builtin_trap();
}

void SkinRows(std::string_view bytes) {
    static const pb::ConfigKeys keys;
    auto table = keys.Parse(game::SkinUIMgr::ConfigKey, bytes, [](std::string_view, std::string_view) {});
    if (!table) return;
    game::SkinUIConfigData data;
    data.ParseConfig(*table);
    for (const auto& [key, items] : data.commonSkinDict())
        for (const auto& item : items) {
            (void)data.GetSkinName(key, item.StartTimeStamp(), "1.0.0");
            (void)data.GetSkinName(key, item.EndTimeStamp() - 1, item.Version());
            (void)data.GetSkinName(key, 0, "");
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 3) {
        case 0: PrefabEntry(rest); break;
        case 1: FontDescription(text); break;
        default: SkinRows(text); break;
    }
    return 0;
}

// Fuzzes the bundle reader and the decoders of the asset kinds engine_assets owns.
// The first input byte chooses whether the content hash is checked, so that mutated
// manifests and payloads reach the parsers behind it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleFile.h"

using namespace engine::assets;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ReadOptions options;
    options.verifyHash = (data[0] & 1) != 0;
    BundleArchive archive;
    try {
        archive = ReadBundle(std::span<const std::uint8_t>(data + 1, size - 1), options);
    } catch (const BundleError&) {
        return 0;
    }
    for (const BundleEntry& e : archive.entries) {
        const AssetType* type = nullptr;
        switch (e.kind) {
            case AssetKind::Texture2D: type = &Texture2D::Type(); break;
            case AssetKind::Sprite: type = &Sprite::Type(); break;
            case AssetKind::Font: type = &Font::Type(); break;
            case AssetKind::TextAsset: type = &TextAsset::Type(); break;
            case AssetKind::Material: type = &Material::Type(); break;
            case AssetKind::Manifest: type = &AssetBundleManifest::Type(); break;
            default: break;  // prefabs need an engine; other kinds belong to other libraries
        }
        if (!type) continue;
        try {
            Payload p{e.name, e.kind, e.prefab, archive.PayloadOf(e), nullptr};
            auto asset = type->decode(p);
            if (auto m = AssetCast<AssetBundleManifest>(asset))
                for (const auto& b : m->GetAllAssetBundles()) (void)m->GetAllDependencies(b);
        } catch (const BundleError&) {
        }
    }
    return 0;
}

#pragma once
// Builds bundle files from a folder description, for tools/bundlepack and for tests.
//
// The description is a JSON file (a folder's "bundles.json" when given a folder):
//
//   {"manifest": "Android",
//    "bundles": [
//      {"name": "assets/fonts", "assets": [{"name": "Main", "kind": "Font", "fontSize": 32}]},
//      {"name": "assets/common", "dependencies": ["assets/fonts"], "assets": [
//         {"name": "TopTip", "kind": "Prefab", "prefab": "Common/TopTip/TopTip", "data": {...}},
//         {"name": "Scene.bytes", "kind": "TextAsset", "file": "tables/Scene.bytes"},
//         {"name": "Note", "kind": "TextAsset", "text": "hello"},
//         {"name": "PetIcon", "kind": "Sprite", "width": 64, "height": 64, "border": [4, 4, 4, 4]},
//         {"name": "Login", "kind": "SkeletonData", "file": "spine/login.json"}]}]}
//
// An asset's payload is its "file" (relative to the description, inside its folder),
// else for a TextAsset its "text", for a Prefab its "data", and for every other kind
// the entry's own fields without "name", "kind" and "file". With "manifest", a bundle
// of that name holding the AssetBundleManifest of all the others is added last.
// Bundle files are written at their names under the output folder
// ("assets/common" -> <out>/assets/common).

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::assets {

struct PackedBundle {
    std::string name;
    std::string hash;
    std::vector<std::uint8_t> bytes;
};

// Throws BundleError naming the bundle and asset at fault.
std::vector<PackedBundle> PackDescription(const nlohmann::json& description, const std::filesystem::path& baseDir);
// Reads the description (a file, or a folder's bundles.json), packs and writes every
// bundle under `outDir`; returns what it wrote.
std::vector<PackedBundle> PackFolder(const std::filesystem::path& description, const std::filesystem::path& outDir);
// Packs a description read already (its relative paths from `baseDir`) and writes every
// bundle under `outDir`; returns what it wrote.
std::vector<PackedBundle> PackInto(const nlohmann::json& description, const std::filesystem::path& baseDir,
                                   const std::filesystem::path& outDir);

}  // namespace engine::assets

// Every window asset and every prefab the content packs, copied as the window manager
// and the lists copy them: no component of a copy still points into the asset it was
// copied from (a part the copy's RemapReferences forgot to move).
//
// Components have no reflection, so the check reads memory: each word of a copied
// component, and of the heap blocks it owns a few steps down (vectors, strings,
// functions), is compared with the addresses of the asset's objects. The sanitizer's
// allocator tells a block's size and whether an address starts one; without it the
// check has no safe way to follow pointers and skips.

#include <gtest/gtest.h>

#include <boost/core/demangle.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "client/StartScene.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePack.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/TempDir.h"
#include "engine/ui/RectTransform.h"
#include "engine/tests/EngineFixture.h"
#include "ui/WindowRegistry.h"
#include "ui/tests/UiLayerReset.h"

#if defined(__SANITIZE_ADDRESS__)
#define ISLAND_HEAP_OWNERSHIP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLAND_HEAP_OWNERSHIP 1
#endif
#endif

#ifdef ISLAND_HEAP_OWNERSHIP
// The sanitizer runtime's allocator queries (its header does not ship with every compiler).
extern "C" int __sanitizer_get_ownership(const volatile void* p);
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace game::test {
namespace {

namespace fs = std::filesystem;
using engine::Component;
using engine::GameObject;

#ifdef ISLAND_HEAP_OWNERSHIP

// The heap block that starts at `p`, or 0 when `p` starts none.
std::size_t BlockSize(const void* p) {
    return p && __sanitizer_get_ownership(p) ? __sanitizer_get_allocated_size(p) : 0;
}

std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

std::string TypeOf(const Component& c) { return boost::core::demangle(typeid(c).name()); }

template <class F>
void EachObject(const GameObject& go, F&& f) {
    f(go);
    for (engine::Transform* child : go.transform().children()) EachObject(child->gameObject(), f);
}

// The memory of the asset's objects, to tell an address that lies in one of them.
class AssetMemory {
public:
    explicit AssetMemory(const GameObject& root) {
        EachObject(root, [this](const GameObject& go) {
            Add(&go, "object " + PathOf(go));
            for (const auto& c : go.components()) Add(c.get(), TypeOf(*c) + " on " + PathOf(go));
        });
        std::sort(blocks_.begin(), blocks_.end(), [](const Block& a, const Block& b) { return a.begin < b.begin; });
    }

    // What lies at `address`, or null.
    const std::string* At(std::uintptr_t address) const {
        auto it = std::upper_bound(blocks_.begin(), blocks_.end(), address,
                                   [](std::uintptr_t a, const Block& b) { return a < b.begin; });
        if (it == blocks_.begin()) return nullptr;
        --it;
        return address < it->end ? &it->what : nullptr;
    }

private:
    struct Block {
        std::uintptr_t begin;
        std::uintptr_t end;
        std::string what;
    };
    void Add(const engine::Object* object, std::string what) {
        const void* start = dynamic_cast<const void*>(object);
        std::size_t size = BlockSize(start);
        if (!size) size = sizeof(engine::Object);  // not from the heap: its base at least
        auto begin = reinterpret_cast<std::uintptr_t>(start);
        blocks_.push_back({begin, begin + size, std::move(what)});
    }
    std::vector<Block> blocks_;
};

// Reads a copied component and what it owns, `depth` blocks down.
class CopyScan {
public:
    explicit CopyScan(const AssetMemory& asset) : asset_(asset) {}

    void Scan(const engine::Component& c, const std::string& where) {
        const void* start = dynamic_cast<const void*>(&c);
        std::size_t size = BlockSize(start);
        if (!size) return;
        seen_.insert(start);
        Block(start, size, where, 0);
    }
    // Also the copy's own objects are not followed: their own scan covers them.
    void Skip(const void* p) { seen_.insert(p); }

    // "<component> -> the asset's <object>", once each.
    std::set<std::string> findings;

private:
    static constexpr int kDepth = 3;

    void Block(const void* start, std::size_t size, const std::string& where, int depth) {
        const auto* bytes = static_cast<const unsigned char*>(start);
        for (std::size_t at = 0; at + sizeof(std::uintptr_t) <= size; at += sizeof(std::uintptr_t)) {
            std::uintptr_t word;
            std::memcpy(&word, bytes + at, sizeof word);
            if (!word) continue;
            if (const std::string* what = asset_.At(word)) {
                findings.insert(where + " -> the asset's " + *what);
                continue;
            }
            if (depth == kDepth) continue;
            const void* p = reinterpret_cast<const void*>(word);
            if (seen_.contains(p)) continue;
            if (std::size_t inner = BlockSize(p)) {
                seen_.insert(p);
                Block(p, inner, where, depth + 1);
            }
        }
    }

    const AssetMemory& asset_;
    std::set<const void*> seen_;
};

// Where each component of `copy` still points into `asset`.
std::set<std::string> PointersIntoAsset(const GameObject& asset, const GameObject& copy) {
    AssetMemory memory(asset);
    CopyScan scan(memory);
    EachObject(copy, [&](const GameObject& go) {
        scan.Skip(dynamic_cast<const void*>(&go));
        for (const auto& c : go.components()) scan.Skip(dynamic_cast<const void*>(c.get()));
    });
    EachObject(copy, [&](const GameObject& go) {
        for (const auto& c : go.components()) scan.Scan(*c, TypeOf(*c) + " on " + PathOf(go));
    });
    return scan.findings;
}

#endif  // ISLAND_HEAP_OWNERSHIP

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

class AssetCopiesTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetUiLayerState();
        StartScene::RegisterStartup();
    }
    void TearDown() override {
        engine::assets::AssetBundle::UnloadAllAssetBundles(true);
        ResetUiLayerState();
        EngineTest::TearDown();
    }

    // Packs and loads every bundle the content describes, so each prefab finds the
    // pictures, skeletons and animators its builder looks up; the prefab entries.
    std::vector<std::pair<std::shared_ptr<engine::assets::AssetBundle>, std::string>> LoadContent() {
        const fs::path content = fs::path(CLIENT_FIXTURE_DIR) / ".." / ".." / ".." / "content";
        std::vector<std::pair<std::shared_ptr<engine::assets::AssetBundle>, std::string>> prefabs;
        for (const char* folder : {"packed", "cdn"}) {
            const nlohmann::json description = ReadJson(content / folder / "bundles.json");
            for (const auto& packed : engine::assets::PackDescription(description, content / folder)) {
                const fs::path path = bundles_.path() / folder / packed.name;
                fs::create_directories(path.parent_path());
                std::ofstream(path, std::ios::binary)
                    .write(reinterpret_cast<const char*>(packed.bytes.data()),
                           static_cast<std::streamsize>(packed.bytes.size()));
            }
            for (const auto& bundle : description.at("bundles")) {
                std::string error;
                auto loaded = engine::assets::AssetBundle::LoadFromFile(
                    (bundles_.path() / folder / bundle.at("name").get<std::string>()).string(), &error);
                if (!loaded) {
                    ADD_FAILURE() << bundle.at("name") << ": " << error;
                    continue;
                }
                for (const auto& asset : bundle.at("assets"))
                    if (asset.value("kind", "") == "Prefab") prefabs.emplace_back(loaded, asset.at("name").get<std::string>());
            }
        }
        return prefabs;
    }

    engine::test::TempDir bundles_{"asset-copies"};
};

#ifdef ISLAND_HEAP_OWNERSHIP

// Copies `asset` under `shelf` and fails for every part the copy still takes from it.
void CheckCopy(const std::string& path, const GameObject& asset, engine::Transform& shelf) {
    GameObject* copy = engine::Instantiate(asset, &shelf);
    // A rectangle remembers the parent it last measured against, to tell a new one:
    // the first read measures the copy against its own.
    for (auto* rect : copy->GetComponentsInChildren<engine::ui::RectTransform>(true)) rect->anchoredPosition();
    for (const std::string& finding : PointersIntoAsset(asset, *copy)) ADD_FAILURE() << path << ": " << finding;
    engine::Destroy(copy);
}

#endif

TEST_F(AssetCopiesTest, NoCopyPointsIntoItsAsset) {
#ifndef ISLAND_HEAP_OWNERSHIP
    GTEST_SKIP() << "needs the address sanitizer's allocator";
#else
    // Under an inactive parent the copies' components do not wake: they need no service.
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    std::set<std::string> checked;
    for (const auto& [bundle, name] : LoadContent()) {
        std::string error;
        auto prefab = bundle->LoadAsset<engine::assets::Prefab>(name, &error);
        if (!prefab || !prefab->gameObject()) {
            // A builder that is not registered belongs to a part not built yet.
            if (prefab || error.find("no builder") == std::string::npos) ADD_FAILURE() << name << ": " << error;
            continue;
        }
        CheckCopy(prefab->path(), *prefab->gameObject(), shelf->transform());
        checked.insert(prefab->path());
        engine().RunFrame();
    }
    // Windows whose asset the content does not pack yet: their builder alone.
    for (const auto& [id, path] : WinConfig::WinAssetPathDict()) {
        if (checked.contains(path) || !engine::assets::PrefabRegistry::IsRegistered(path)) continue;
        std::string error;
        GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(path, path, nullptr, &error);
        if (!asset) {
            ADD_FAILURE() << path << ": " << error;
            continue;
        }
        CheckCopy(path, *asset, shelf->transform());
        checked.insert(path);
        engine::Destroy(asset);
        engine().RunFrame();
    }
    // The check cannot pass by finding nothing to copy.
    EXPECT_GT(checked.size(), 100u);
#endif
}

#ifdef ISLAND_HEAP_OWNERSHIP

// A part held alone and in a list, with or without the move to the copy.
struct Holder : Component {
    engine::Ref<GameObject> part;
    std::vector<engine::Ref<engine::Transform>> parts;
    bool remaps = true;
    void RemapReferences(const engine::CloneMap& map) override {
        if (!remaps) return;
        engine::Remap(map, part);
        engine::Remap(map, parts);
    }
};

TEST_F(AssetCopiesTest, TheCheckSeesAPartLeftOnTheAsset) {
    GameObject* asset = GameObject::CreateTemplate("Asset");
    GameObject* child = GameObject::Create("Part", &asset->transform());
    auto* holder = asset->AddComponent<Holder>();
    holder->part = child;
    holder->parts = {&child->transform()};
    // Outside the asset: stays as it is and is no fault.
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    holder->parts.emplace_back(&elsewhere->transform());

    GameObject* copy = engine::Instantiate(*asset);
    EXPECT_EQ(PointersIntoAsset(*asset, *copy), std::set<std::string>{});

    holder->remaps = false;
    copy = engine::Instantiate(*asset);
    const std::string where = boost::core::demangle(typeid(Holder).name()) + " on Asset";
    EXPECT_EQ(PointersIntoAsset(*asset, *copy),
              (std::set<std::string>{where + " -> the asset's engine::Transform on Asset/Part",
                                     where + " -> the asset's object Asset/Part"}));
}

#endif

}  // namespace
}  // namespace game::test

#pragma once
// Prefabs: object trees built by code. Code registers a builder under an asset path
// ("Common/TopTip/TopTip"); a bundle's Prefab entry names that path and may carry JSON
// data for it. Loading the entry builds a template (GameObject::CreateTemplate, so none
// of its components run) named after the entry; Instantiate makes live copies.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/assets/Asset.h"

namespace engine::assets {

// Fills `root` (a template) with components and children; `data` is the entry's JSON
// (null when it carries none). May throw; the half-built template is then dropped.
using PrefabBuilder = std::function<void(GameObject& root, const nlohmann::json& data)>;

class PrefabRegistry {
public:
    // Replaces an earlier builder of the same path.
    static void Register(std::string path, PrefabBuilder builder);
    static void Unregister(std::string_view path);
    static bool IsRegistered(std::string_view path);
    // A new template named `name` from the builder of `path`; null with the reason in
    // `error` when no builder is registered or it throws.
    static GameObject* BuildTemplate(std::string_view path, std::string name, const nlohmann::json& data,
                                     std::string* error = nullptr);
    static void Reset();
};

class Prefab : public Asset {
public:
    Prefab(std::string name, std::string path, GameObject* root);
    ~Prefab() override;
    static const AssetType& Type();

    // The template; null once unloaded.
    GameObject* gameObject() const { return root_.get(); }
    const std::string& path() const { return path_; }

private:
    void OnUnload() override;
    std::string path_;
    Ref<GameObject> root_;
};

}  // namespace engine::assets

/*
 * Keeps one table of prefab builders and turns a bundle's prefab entry into a template object. The
 * loader in Type parses the payload and calls BuildTemplate, which runs the registered builder on
 * a new template; the Prefab then holds that root until it is unloaded. A builder has to be
 * registered, and an engine be current, before an entry naming its path is loaded.
 */
#include "engine/assets/Prefab.h"

#include <map>

#include "engine/Engine.h"
#include "engine/JsonParse.h"

namespace engine::assets {

namespace {
// A function-local static is built on first use, so builders can be registered during static
// initialisation. std::less<> allows lookup by string_view without making a string.
std::map<std::string, PrefabBuilder, std::less<>>& Builders() {
    static std::map<std::string, PrefabBuilder, std::less<>> builders;
    return builders;
}
}  // namespace

void PrefabRegistry::Register(std::string path, PrefabBuilder builder) { Builders()[std::move(path)] = std::move(builder); }

void PrefabRegistry::Unregister(std::string_view path) {
    if (auto it = Builders().find(path); it != Builders().end()) Builders().erase(it);
}

bool PrefabRegistry::IsRegistered(std::string_view path) { return Builders().find(path) != Builders().end(); }

void PrefabRegistry::Reset() { Builders().clear(); }

GameObject* PrefabRegistry::BuildTemplate(std::string_view path, std::string name, const nlohmann::json& data,
                                          std::string* error) {
    auto fail = [&](std::string why) -> GameObject* {
        if (error) *error = "prefab " + std::string(path) + ": " + why;
        return nullptr;
    };
    auto it = Builders().find(path);
    if (it == Builders().end()) return fail("no builder is registered for it");
    if (!Engine::Current()) return fail("prefabs need a running engine");
    // A copy: the builder may register others while it runs.
    PrefabBuilder builder = it->second;
    GameObject* root = GameObject::CreateTemplate(std::move(name));
    try {
        builder(*root, data);
    } catch (const std::exception& e) {
        Destroy(root);
        return fail(std::string("its builder failed: ") + e.what());
    }
    // Clears what an earlier failure may have left in a string the caller uses again.
    if (error) error->clear();
    return root;
}

Prefab::Prefab(std::string name, std::string path, GameObject* root)
    : Asset(AssetKind::Prefab, std::move(name), 0), path_(std::move(path)), root_(root) {}

// Inside a destructor the call resolves to this class's own OnUnload. After an earlier unload
// root_ is null already, so running it twice does no harm.
Prefab::~Prefab() { OnUnload(); }

void Prefab::OnUnload() {
    // With no current engine the template is not passed to Destroy; only the reference is dropped.
    if (GameObject* go = root_.get(); go && Engine::Current()) Destroy(go);
    root_ = nullptr;
}

const AssetType& Prefab::Type() {
    static const AssetType type{AssetKind::Prefab, [](const Payload& p) -> std::shared_ptr<Asset> {
        nlohmann::json data;
        // An empty payload leaves `data` as JSON null, which is what the builder sees for an entry
        // without data.
        if (!p.bytes.empty()) {
            data = engine::TryParseJson<nlohmann::json>(
                std::string_view(reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size()));
            if (data.is_discarded())
                throw BundleError("Prefab '" + std::string(p.name) + "': its data is not valid JSON");
        }
        std::string error;
        GameObject* root = PrefabRegistry::BuildTemplate(p.prefab, std::string(p.name), data, &error);
        if (!root) throw BundleError(error);
        return std::make_shared<Prefab>(std::string(p.name), std::string(p.prefab), root);
    }};
    return type;
}

}  // namespace engine::assets

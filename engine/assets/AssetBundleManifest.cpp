/*
 * Holds the dependency graph of a build's bundles and answers lookups on it. The constructor
 * validates the graph once, so the const lookups can walk it without checking again. Type()
 * supplies the decoder that turns a JSON payload into such an object by way of that constructor,
 * and Encode writes the same JSON shape, so the keys in the two must change together.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <algorithm>
#include <functional>
#include <set>

namespace engine::assets {

// Copied entry by entry because the member map has another comparator, std::less<>, which lets
// lookups take a string_view without building a string.
AssetBundleManifest::AssetBundleManifest(std::string name, std::map<std::string, BundleInfo> bundles)
    : Asset(AssetKind::Manifest, std::move(name), 0), bundles_(bundles.begin(), bundles.end()) {
    // Must run before the search below, which dereferences bundles_.find(b) without testing for
    // end().
    for (const auto& [bundle, info] : bundles_)
        for (const std::string& d : info.dependencies)
            if (!bundles_.count(d)) throw BundleError("manifest: " + bundle + " depends on unknown bundle " + d);
    // Depth-first search; a bundle met again while on the path closes a cycle.
    std::map<std::string_view, int> state;  // 1 on the path, 2 done
    // The bundles being visited, outermost first, kept for the error text. With a -> b -> c -> b
    // the path is a, b, c; printing starts at the repeated b and gives "b -> c -> b".
    std::vector<std::string_view> path;
    std::function<void(std::string_view)> visit = [&](std::string_view b) {
        int& s = state[b];
        if (s == 2) return;
        if (s == 1) {
            std::string cycle;
            auto it = std::find(path.begin(), path.end(), b);
            for (; it != path.end(); ++it) cycle += std::string(*it) + " -> ";
            throw BundleError("manifest: dependency cycle " + cycle + std::string(b));
        }
        s = 1;
        path.push_back(b);
        for (const std::string& d : bundles_.find(b)->second.dependencies) visit(d);
        path.pop_back();
        state[b] = 2;
    };
    // Starts from every bundle, since one start reaches only its own dependencies; those already
    // done return at once.
    for (const auto& entry : bundles_) visit(entry.first);
}

const AssetType& AssetBundleManifest::Type() {
    static const AssetType type{AssetKind::Manifest, [](const Payload& p) -> std::shared_ptr<Asset> {
        Fields f(p);
        std::map<std::string, BundleInfo> bundles;
        for (auto& [name, info] : f.Members("bundles")) {
            if (name.empty()) f.Fail("a bundle without a name");
            bundles[name] = {info.Strings("dependencies"), info.String("hash")};
        }
        return std::make_shared<AssetBundleManifest>(std::string(p.name), std::move(bundles));
    }};
    return type;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& entry : bundles_) out.push_back(entry.first);
    return out;
}

bool AssetBundleManifest::Has(std::string_view bundle) const { return bundles_.find(bundle) != bundles_.end(); }

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    auto it = bundles_.find(bundle);
    // An unknown bundle and one without dependencies both give an empty list; Has tells them
    // apart.
    return it == bundles_.end() ? std::vector<std::string>{} : it->second.dependencies;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> out;
    // Seeded with the bundle itself, which keeps it out of its own list.
    std::set<std::string_view> seen{bundle};
    // The graph is acyclic (checked at construction), so this ends.
    std::function<void(std::string_view)> visit = [&](std::string_view b) {
        auto it = bundles_.find(b);
        if (it == bundles_.end()) return;
        for (const std::string& d : it->second.dependencies) {
            if (!seen.insert(d).second) continue;
            visit(d);
            // Added only after its own dependencies. If a needs b and c, and b needs c, the result
            // is c, b; the second meeting with c is skipped.
            out.push_back(d);
        }
    };
    visit(bundle);
    return out;
}

std::string AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
    auto it = bundles_.find(bundle);
    return it == bundles_.end() ? std::string{} : it->second.hash;
}

std::string AssetBundleManifest::Encode(const std::map<std::string, BundleInfo>& bundles) {
    nlohmann::json b = nlohmann::json::object();
    for (const auto& [name, info] : bundles) b[name] = {{"dependencies", info.dependencies}, {"hash", info.hash}};
    return nlohmann::json{{"bundles", b}}.dump();
}

}  // namespace engine::assets

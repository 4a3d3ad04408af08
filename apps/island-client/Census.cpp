/*
 * Builds the census text from five tallies: event listeners, open windows, loaded bundles, asset
 * references and scene objects. Each loop adds to a total and to a detail line at the same time,
 * so the two agree. The objects come from Parts, which cuts the scene into roots and their
 * children's trees. Each census also replaces the object list the next one compares with, so
 * calling it changes what the following "kept" line says.
 */
#include "apps/island-client/Census.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "assets/GameAssets.h"
#include "core/EventCenterCensus.h"
#include "core/ProcessState.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/assets/AssetBundle.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"

namespace island {

namespace {

std::size_t CountTree(const engine::Transform& node) {
    std::size_t count = 1;
    for (int i = 0; i < node.childCount(); ++i) count += CountTree(*node.GetChild(i));
    return count;
}

// A root or a root's child with the objects it counts: a root counts itself, a child its
// whole tree, so the parts add up to every object.
struct Part {
    std::string path;
    std::size_t count = 0;
    engine::Ref<engine::GameObject> object;
};

// Names go into a space-separated list; a name repeated among siblings gets "#2", "#3".
std::string Entry(const std::string& name, std::map<std::string, int>& seen) {
    std::string entry = name;
    for (char& c : entry)
        if (c == ' ' || c == '=') c = '_';
    // Counted after the replacement, so siblings "A B" and "A=B" both become A_B and come out as
    // A_B and A_B#2.
    int n = ++seen[entry];
    return n == 1 ? entry : entry + "#" + std::to_string(n);
}

std::vector<Part> Parts() {
    std::vector<Part> parts;
    std::map<std::string, int> roots;
    for (engine::GameObject* root : engine::GameObject::Roots()) {
        const engine::Transform& node = root->transform();
        const std::string path = Entry(root->name(), roots);
        parts.push_back({path, 1, root});
        // A fresh map for each root, as names are numbered among siblings only. A root with two
        // children whose trees hold 3 and 5 objects gives parts of 1, 3 and 5, nine in all.
        std::map<std::string, int> children;
        for (int i = 0; i < node.childCount(); ++i) {
            engine::Transform& child = *node.GetChild(i);
            parts.push_back(
                {path + "/" + Entry(child.gameObject().name(), children), CountTree(child), &child.gameObject()});
        }
    }
    return parts;
}

// The parts' objects at the previous census: a part whose object is still the same one
// lived through whatever happened in between (after a logout, the scene change).
std::vector<engine::Ref<engine::GameObject>>& Previous() {
    static std::vector<engine::Ref<engine::GameObject>> previous;
    // A static initialiser runs once, so the callback that empties the list is joined only once
    // however often this is called.
    [[maybe_unused]] static const bool joined = game::ProcessState::Join("Census Previous", [] { previous = {}; });
    return previous;
}

}  // namespace

std::string CensusText() {
    std::size_t listeners = 0;
    std::string byEvent;
    for (const auto& [event, count] : game::EventCenterCensus::ListenerCounts()) {
        listeners += count;
        byEvent += " " + event + "=" + std::to_string(count);
    }
    std::size_t windows = 0;
    std::string open;
    if (const game::UIManager* manager = game::UIManager::Instance())
        for (const game::UIWin* window : manager->OpenWindows()) {
            ++windows;
            open += " " + window->gameObject().name();
        }
    std::size_t bundles = 0;
    std::string loaded;
    for (const auto& bundle : engine::assets::AssetBundle::GetAllLoadedAssetBundles()) {
        ++bundles;
        loaded += " " + bundle->name();
    }
    std::size_t assets = 0;
    std::string referenced;
    for (const auto& [path, request] : game::GameAssets::Requests()) {
        // Entries without a request or without references are left out; a negative count would
        // also wrap to a huge number in the cast below.
        if (!request || request->referencedCount() <= 0) continue;
        assets += static_cast<std::size_t>(request->referencedCount());
        referenced += " " + path + "=" + std::to_string(request->referencedCount());
    }
    std::size_t objects = 0;
    std::string where, kept;
    std::vector<engine::Ref<engine::GameObject>> now;
    for (const Part& part : Parts()) {
        objects += part.count;
        where += " " + part.path + "=" + std::to_string(part.count);
        // Matched by object, not by path: one rebuilt under the same name does not count as kept.
        for (const auto& before : Previous())
            if (before.get() == part.object.get()) {
                kept += " " + part.path;
                break;
            }
        now.push_back(part.object);
    }
    // Only after the loop, which still reads the old list. The first census finds it empty and so
    // reports nothing kept.
    Previous() = std::move(now);
    return "listeners=" + std::to_string(listeners) + " objects=" + std::to_string(objects) +
           " windows=" + std::to_string(windows) + " bundles=" + std::to_string(bundles) +
           " assets=" + std::to_string(assets) + "\n  listeners:" + byEvent + "\n  windows:" + open +
           "\n  bundles:" + loaded + "\n  assets:" + referenced + "\n  objects:" + where + "\n  kept:" + kept;
}

}  // namespace island

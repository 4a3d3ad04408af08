#pragma once
// Live copies of the social windows' code-built templates, as the window manager would
// make them (built under the name "Window", made active and run one frame), and the
// tear-down of fixtures that keep such copies.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"

namespace game::test {

// The copy of the template at `path`; null, with a failure naming the builder's error,
// when the template does not build.
inline engine::GameObject* ActiveWindowCopy(const char* path) {
    std::string error;
    engine::GameObject* tpl =
        engine::assets::PrefabRegistry::BuildTemplate(path, "Window", nlohmann::json::object(), &error);
    EXPECT_NE(tpl, nullptr) << error;
    if (!tpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(*tpl);
    go->SetActive(true);
    engine::Engine::Current()->RunFrame();
    return go;
}

// The window component `W` of such a copy; null when the template does not build.
template <class W>
W* ActiveWindowCopyOf(const char* path) {
    engine::GameObject* go = ActiveWindowCopy(path);
    return go ? go->GetComponent<W>() : nullptr;
}

// Tear-down of fixtures that keep their windows' copies and their managers' object:
// destroys them, runs the frame that ends them and drops the registered templates.
inline void DestroyWindowsAndManagers(std::vector<engine::Ref<engine::GameObject>>& windows,
                                      engine::Ref<engine::GameObject>& managers) {
    for (auto& go : windows)
        if (go) engine::Destroy(go.get());
    if (managers) engine::Destroy(managers.get());
    engine::Engine::Current()->RunFrame();
}

}  // namespace game::test

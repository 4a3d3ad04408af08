#pragma once
// Windows and panels made straight from their code-built prefabs, on top of any feature's
// fixture: `PrefabWindowTest<FeatureTest>` adds the popup curves, copies of registered
// templates (destroyed at tear-down, before the feature's own state), an optional canvas
// that lays lists out, opening by hand and the texts a window shows as their own keys.
// A screen folder's fixture derives from it and adds only its prefabs, texts and helpers.

#include <any>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/LanguageController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/WindowBase.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

// A canvas to make windows under; a size, where given, is the screen's design size.
inline engine::GameObject* MakeWindowCanvas(std::optional<engine::Vector2> size = std::nullopt) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto* rect = canvas->AddComponent<engine::ui::RectTransform>();
    if (size) rect->set_sizeDelta(*size);
    canvas->AddComponent<engine::ui::Canvas>();
    return canvas;
}

// Language keys that show as themselves, so a test reads which text a window chose.
inline void TextsAsKeys(std::initializer_list<const char*> keys) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    for (const char* key : keys) texts[key] = key;
}

// A live copy of the template at `path`, its root named after the path, made active and
// kept in `made`, opened with `param` after its first frame: for fixtures that keep their
// own list of windows.
template <class W>
W& OpenActiveCopy(std::vector<engine::Ref<engine::GameObject>>& made, const char* path,
                  UIWin::ErasedCloseCallback onClose, std::any param) {
    std::string error;
    engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(path, path, nlohmann::json::object(), &error);
    EXPECT_NE(tpl, nullptr) << error;
    engine::GameObject* go = engine::Instantiate(*tpl);
    go->SetActive(true);
    made.push_back(go);
    engine::Engine::Current()->RunFrame();
    W* win = go->GetComponent<W>();
    win->Open(std::move(onClose), std::move(param));
    return *win;
}

template <class Base>
class PrefabWindowTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (popupCurves_) InstallPopupCurves();
    }
    void TearDown() override {
        DestroyCopies();
        Base::TearDown();
    }
    // For a fixture whose own tear-down comes between the copies' end and the base's.
    void DestroyCopies() {
        for (const engine::Ref<engine::GameObject>& go : made_)
            if (go) engine::Destroy(go.get());
        made_.clear();
        this->engine().RunFrame();
    }

    // Where Make puts its copies: the scene's root unless the fixture gives a canvas.
    virtual engine::Transform* WindowParent() { return canvas_ ? &canvas_->transform() : nullptr; }

    // The fixture's canvas, made at the first call and destroyed with the copies.
    engine::GameObject* MakeCanvas(std::optional<engine::Vector2> size = std::nullopt) {
        if (!canvas_) {
            canvas_ = MakeWindowCanvas(size);
            made_.emplace_back(canvas_);
        }
        return canvas_;
    }

    // A copy of the template registered under `path` (its root named `name`), after its
    // first frame; null, with a failure, when nothing is registered there.
    engine::GameObject* Make(const char* path, const char* name = "Window") {
        std::string error;
        engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(path, name, templateData_, &error);
        EXPECT_NE(asset, nullptr) << error;
        if (!asset) return nullptr;
        return Keep(engine::Instantiate(*asset, WindowParent()));
    }
    template <class W>
    W* Make(const char* path) {
        engine::GameObject* go = Make(path);
        return go ? go->GetComponent<W>() : nullptr;
    }
    // A copy of a template the test holds (a window's row prefab), as Make treats it.
    engine::GameObject* Copy(const engine::GameObject& original, engine::Transform* parent = nullptr) {
        return Keep(engine::Instantiate(original, parent));
    }
    // Made and opened by hand, as the window manager would, after `frames` frames.
    template <class W>
    W* OpenWin(const char* path, std::any param = {}, UIWin::ErasedCloseCallback onClose = {}, int frames = 1) {
        W* win = Make<W>(path);
        if (win) win->Open(std::move(onClose), std::move(param));
        for (int i = 0; i < frames; ++i) this->engine().RunFrame();
        return win;
    }

    // What the builders are given, whether copies are made active (a template's root may
    // be built inactive, as a shipped window waits to be opened), and whether popups get
    // their curves; a fixture's constructor changes them.
    nlohmann::json templateData_;
    bool activeCopies_ = false;
    bool popupCurves_ = true;
    engine::GameObject* canvas_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> made_;

private:
    engine::GameObject* Keep(engine::GameObject* go) {
        if (activeCopies_) go->SetActive(true);
        made_.emplace_back(go);
        this->engine().RunFrame();
        return go;
    }
};

}  // namespace game::test

#pragma once
// The smash-eggs windows from their code-built assets: the manager's fixture with the
// prefabs registered, windows made from their templates and opened by hand with the
// manager's model. A window they open by id is not packed, so its opening shows in the
// manager fixture's log of failed loads.

#include <any>
#include <vector>

#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "features/events/smasheggs/tests/SmashEggsFixture.h"
#include "screens/events/smasheggs/EggItem.h"
#include "screens/events/smasheggs/SmashEggsPrefabs.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

class SmashEggsWindowTest : public SmashEggsTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    SmashEggsWindowTest();
    ~SmashEggsWindowTest() override;
    void SetUp() override;
    void TearDown() override;
    template <class W>
    W* Make(const char* path) {
        engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(path, "Window", {});
        EXPECT_NE(asset, nullptr);
        if (!asset) return nullptr;
        engine::GameObject* go = engine::Instantiate(*asset, &canvas_->transform());
        made_.emplace_back(go);
        engine().RunFrame();
        return go->GetComponent<W>();
    }
    template <class W>
    W* OpenWin(const char* path, std::any param = {}, UIWin::CloseCallback onClose = {}) {
        W* win = Make<W>(path);
        if (win) win->Open(std::move(onClose), std::move(param));
        engine().RunFrame();
        return win;
    }
    std::any Model();

    engine::GameObject* canvas_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::test

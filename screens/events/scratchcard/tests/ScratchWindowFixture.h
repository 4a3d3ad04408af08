#pragma once
// The scratch-card windows from their code-built assets: the manager's fixture with the
// prefabs registered, windows made from their templates and opened by hand.

#include <any>
#include <vector>

#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "features/events/scratchcard/tests/ScratchFixture.h"
#include "screens/events/scratchcard/ScratchCardPrefabs.h"
#include "ui/WindowBase.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

class ScratchWindowTest : public ScratchTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    ScratchWindowTest();
    ~ScratchWindowTest() override;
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
    void Seconds(float seconds);

    engine::GameObject* canvas_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::test

#pragma once
// The pass windows from their code-built assets: the pass manager's fixture with the
// prefabs registered, windows made from their templates and opened by hand, the texts
// the windows show as their own keys (patterns with their arguments after a colon).

#include <any>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "features/events/pass/tests/PassFixture.h"
#include "features/shop/ProductMgr.h"
#include "screens/events/pass/PassPrefabs.h"
#include "screens/reward/RewardPrefabs.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

class PassWindowTest : public PassTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    PassWindowTest();
    ~PassWindowTest() override;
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
    W* OpenWin(std::any param = {}, UIWin::CloseCallback onClose = {}) {
        W* win = Make<W>(W::AssetPath);
        if (win) win->Open(std::move(onClose), std::move(param));
        engine().RunFrame();
        return win;
    }

    // The catalogue from the devserver's content tables, with the pass product (801).
    void LoadCatalogue();
    template <class T>
    static std::shared_ptr<const T> Table(const std::string& name) {
        std::ifstream in(std::string(PASS_WINDOWS_FIXTURE_DIR) + "/../../../../../content/devserver/config/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        auto table = std::make_shared<T>();
        EXPECT_TRUE(table->ParseFromString(tablegen::EncodeTable(name + ".bytes", text.str()))) << name;
        return table;
    }

    engine::GameObject* canvas_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::test

#pragma once
// The scratch-card windows from their code-built assets: the manager's fixture with the
// prefabs registered, windows made from their templates and opened by hand.

#include <vector>

#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "features/events/scratchcard/tests/ScratchFixture.h"
#include "screens/events/scratchcard/ScratchCardPrefabs.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

class ScratchWindowTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        InstallPopupCurves();
        scratchcard::RegisterScratchCardPrefabs();
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<engine::ui::RectTransform>();
        canvas_->AddComponent<engine::ui::Canvas>();
        made_.emplace_back(canvas_);
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key :
             {"ScratchCard.TopTip.NeedScratchOver", "ScratchCard.Roll.RewardMax", "ScratchCard.Roll.Win",
              "ScratchCard.Process.Tips", "ScratchCard.Process.NoMore", "ScratchCard.QuickBuyTip0"})
            texts[key] = key;
        texts["ScratchCard.QuickBuyTip1"] = "Buy {0}";
        texts["ScratchCard.UIBuyMutiple.Tips"] = "{0} cards";
    }
    void TearDown() override {
        for (const engine::Ref<engine::GameObject>& go : made_)
            if (go) engine::Destroy(go.get());
        engine().RunFrame();
        ScratchTest::TearDown();
    }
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
    void Seconds(float seconds) { engine().RunFor(seconds); }

    engine::GameObject* canvas_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::test

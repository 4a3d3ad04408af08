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
    void SetUp() override {
        PassTest::SetUp();
        InstallPopupCurves();
        RegisterRewardPrefabs();
        pass::RegisterPassPrefabs();
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<engine::ui::RectTransform>();
        canvas_->AddComponent<engine::ui::Canvas>();
        made_.emplace_back(canvas_);
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key :
             {"UIPass.SeasonEndsIn.End", "UIPass.ActBtn.BuyBoost", "UIPass.ActBtn.BuyPass", "UIPass.CompleteTips",
              "UIPass.BuyBoost.BuyLimit", "UIPass.BuyBoost.NoDiamond", "UIPass.ActEnd.Content", "UIPass.ActivePassTips",
              "UIPass.GetMoreExpTips"})
            texts[key] = key;
        texts["UIPass.SeasonEndsIn.Days"] = "days:{0},{1}";
        texts["UIPass.SeasonEndsIn.Hours"] = "hours:{0},{1}";
        texts["UIPass.SeasonEndsIn.Minute"] = "minutes:{0},{1}";
        texts["UIPass.SeasonEndsIn.Second"] = "seconds:{0}";
        texts["UIPass.UIPassDisplayReward.CalimAllTip"] = "waiting:{0}";
        texts["UIPass.BuyBoost.Tips"] = "to:{0}";
    }
    void TearDown() override {
        for (const engine::Ref<engine::GameObject>& go : made_)
            if (go) engine::Destroy(go.get());
        engine().RunFrame();
        PassTest::TearDown();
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
    W* OpenWin(std::any param = {}, UIWin::CloseCallback onClose = {}) {
        W* win = Make<W>(W::AssetPath);
        if (win) win->Open(std::move(onClose), std::move(param));
        engine().RunFrame();
        return win;
    }

    // The catalogue from the devserver's content tables, with the pass product (801).
    void LoadCatalogue() {
        auto* products = managers_->AddComponent<ProductMgr>();
        products->OnPriceConfig(Table<pb::PayPriceConfigAry>("PayPrice"));
        products->ParseShopItemCfg(Table<pb::ProductInfoConfigAry>("ProductInfo"));
        ASSERT_TRUE(products->IsDataBack());
    }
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

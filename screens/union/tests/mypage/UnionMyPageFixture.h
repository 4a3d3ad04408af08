#pragma once
// The my-union tab's tests: the union page's asset builder against the devserver's union,
// the level table, and a page made and woken as the union window's opening does.

#include <any>
#include <string>
#include <tuple>
#include <vector>

#include "core/EventCenter.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/MyChatMgr.h"
#include "features/union/UnionRedController.h"
#include "screens/union/UIUnionMyPanel.h"
#include "screens/union/UnionMainPanel.h"
#include "screens/union/UnionSign.h"
#include "screens/union/UnionUIPrefabs.h"
#include "screens/union/tests/UnionLifeFixture.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

inline std::string TextOf(engine::Component& root, const char* part) {
    engine::Transform* t = root.transform().Find(part);
    auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
}

inline bool Shown(engine::Component& root, const char* part) {
    engine::Transform* t = root.transform().Find(part);
    return t && t->gameObject().activeInHierarchy();
}


class UnionMyPageTest : public UnionLifeTest {
protected:
    void SetUp() override {
        UnionLifeTest::SetUp();
        RegisterUnionUIPrefabs();
        InstallPopupCurves();
        texts_["UI.union.member.rank"] = "rank {0}";
        texts_["ui.UnionRankSeaon.comeToEnd"] = "the season ends in {0}";
        texts_["unionSpecialtips.info.star"] = "stars";
    }
    void TearDown() override {
        for (auto& go : made_)
            if (go) engine::Destroy(go.get());
        made_.clear();
        engine().RunFrame();
        UnionLifeTest::TearDown();
    }
    // The level table with level 2's contribution ceiling.
    static void LevelTable(int maxContribution) {
        pb::FamilyLevelConfigAry table;
        for (auto [level, max, ctb] : {std::tuple{1, 5, 500}, std::tuple{2, 30, maxContribution}}) {
            auto* row = table.add_ary();
            row->set_level(level);
            row->set_maxmember(max);
            row->set_maxcontribution(ctb);
        }
        UnionConfig::Instance()->SetupFamilyLevelConfig(&table);
    }
    UIUnionMyPanel* Page() {
        std::string error;
        engine::GameObject* tpl =
            engine::assets::PrefabRegistry::BuildTemplate(UIUnionMainPanel::AssetPath, "Window", nlohmann::json::object(), &error);
        EXPECT_NE(tpl, nullptr) << error;
        engine::GameObject* go = engine::Instantiate(*tpl);
        go->SetActive(true);
        made_.emplace_back(go);
        engine().RunFrame();
        // As the window's opening does: the panel wakes and its tab bar sets up the pages.
        go->transform().Find("UnionPanel")->gameObject().SetActive(true);
        engine().RunFrame();
        engine::Transform* page = go->transform().Find("UnionPanel/TabSelect/PageMyUnion");
        return page ? page->gameObject().GetComponent<UIUnionMyPanel>() : nullptr;
    }

    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::test

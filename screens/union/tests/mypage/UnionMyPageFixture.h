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
#include "screens/union/tests/UnionWindowFixture.h"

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

class UnionMyPageTest : public UnionWindowTest<UnionLifeTest> {
protected:
    void SetUp() override {
        UnionWindowTest::SetUp();
        RegisterUnionUIPrefabs();
        texts_["UI.union.member.rank"] = "rank {0}";
        texts_["ui.UnionRankSeaon.comeToEnd"] = "the season ends in {0}";
        texts_["unionSpecialtips.info.star"] = "stars";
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
        engine::GameObject* go = Make(UIUnionMainPanel::AssetPath);
        if (!go) return nullptr;
        // As the window's opening does: the panel wakes and its tab bar sets up the pages.
        go->transform().Find("UnionPanel")->gameObject().SetActive(true);
        engine().RunFrame();
        engine::Transform* page = go->transform().Find("UnionPanel/TabSelect/PageMyUnion");
        return page ? page->gameObject().GetComponent<UIUnionMyPanel>() : nullptr;
    }
};

}  // namespace game::test

// The event entrances wear their event's skin: when the skin's bundle arrives, the icon
// takes the skin's picture of the same name at its native size; other skins leave it.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/IAssetFacade.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/main/entrance/IEntranceSources.h"
#include "features/main/entrance/MainEntranceHangers.h"
#include "features/main/entrance/tests/FakeEntranceSources.h"
#include "screens/main/tests/EntranceFixture.h"
#include "ui/SkinUIMgr.h"

namespace game::test {
namespace {

class EntranceSkinTest : public EntranceTest {
protected:
    void SetUp() override {
        EntranceTest::SetUp();
        for (const char* id : {"passMedal", "starComp"}) registry_->paths[id] = MainEntranceKinds::EntrancePath(id);
        Services::Provide<IEntranceSources>(std::static_pointer_cast<IEntranceSources>(sources_), this);
        Services::Provide<IAssetFacade>(std::static_pointer_cast<IAssetFacade>(assets_), this);
        mgr_ = engine::GameObject::Create("SkinUIMgr")->AddComponent<SkinUIMgr>();
    }
    static engine::ui::Image* Icon(MainEntranceItem& item) {
        engine::Transform* t = item.transform().Find("MainEntranceBaseItem/Content/Icon/0/Icon");
        return t ? t->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    }
    // The skin of `key` arrives: a bundle holding a 80 x 20 picture named `sprite`.
    void Arrive(const std::string& key, const std::string& sprite) {
        engine::assets::BundleSource source;
        source.name = "skin_" + key + "_" + sprite;
        const std::string size = R"({"width": 80, "height": 20})";
        source.assets.push_back({sprite, engine::assets::AssetKind::Sprite, "", {size.begin(), size.end()}});
        auto bundle = engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source));
        ASSERT_TRUE(bundle);
        mgr_->SetActSkinNameCfg(key, source.name);
        mgr_->OnDownloadSkinBundleSuccess(key, bundle);
    }

    std::shared_ptr<FakeEntranceSources> sources_ = std::make_shared<FakeEntranceSources>();
    std::shared_ptr<RecordingAssets> assets_ = std::make_shared<RecordingAssets>();
    SkinUIMgr* mgr_ = nullptr;
};

TEST_F(EntranceSkinTest, TheIconTakesItsEventsSkinPicture) {
    // The pass's and the island championship's; the treasure hunt's and smash eggs' are
    // built the same way.
    const char* ids[] = {"passMedal", "starComp"};
    int order = 1;
    for (const char* id : ids) registry_->Add(TopLeft, id, order++);
    MainEntranceAnchor* left = Anchor(OpenEntrances(), true);
    ASSERT_NE(left, nullptr);
    RunUntil([&] { return !left->IsLoadingItems() && left->Items().size() >= std::size(ids); });
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        auto found = left->Items().find(id);
        ASSERT_NE(found, left->Items().end());
        MainEntranceItem* item = found->second.get();
        ASSERT_NE(item, nullptr);
        auto* skin = item->gameObject().GetComponent<SkinUI>();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->skinKey, id);
        engine::ui::Image* icon = Icon(*item);
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->sprite());
        const std::shared_ptr<engine::assets::Sprite> own = icon->sprite();

        Arrive("another", id);  // not this entrance's skin
        EXPECT_EQ(icon->sprite(), own);

        Arrive(id, id);
        ASSERT_TRUE(icon->sprite());
        EXPECT_NE(icon->sprite(), own);
        EXPECT_EQ(icon->sprite()->name(), id);
        if (std::string(id) == "passMedal") {
            EXPECT_FLOAT_EQ(icon->rectTransform()->sizeDelta().x, 80) << "at the skin picture's size";
        }
    }
}

// The progress hanger beside an event entrance shows only while it counts: at rest its
// node lies under the mask that is off, so no empty numbers stand beside the icon; out, it
// reads the numbers it counts.
TEST_F(EntranceSkinTest, TheProgressHangerShowsOnlyWhileItCountsAndThenReadsItsNumbers) {
    const char* ids[] = {"passMedal", "starComp"};
    int order = 1;
    for (const char* id : ids) registry_->Add(TopLeft, id, order++);
    UIMainEntrance* window = OpenEntrances();
    MainEntranceAnchor* left = Anchor(window, true);
    ASSERT_NE(left, nullptr);
    RunUntil([&] { return !left->IsLoadingItems() && left->Items().size() >= std::size(ids); });
    engine().RunFor(1.0);
    auto emptyLabels = [&] {
        std::vector<std::string> named;
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window->gameObject(), {}))
            if (fault.path.find("/Progress/") != std::string::npos) named.push_back(fault.path + " " + fault.what);
        return named;
    };
    EXPECT_EQ(emptyLabels(), std::vector<std::string>{});
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        MainEntranceItem* item = left->Items().at(id).get();
        ASSERT_NE(item, nullptr);
        auto* hanger = item->gameObject().GetComponentInChildren<MainEntranceProgressHanger>();
        ASSERT_NE(hanger, nullptr) << "the hanger under the column's attach point";
        EXPECT_FALSE(hanger->_curProgessText->gameObject().activeInHierarchy());
        hanger->SetProgress(3, 10);
        hanger->_maskNode->gameObject().SetActive(true);
        EXPECT_TRUE(hanger->_curProgessText->gameObject().activeInHierarchy());
        EXPECT_EQ(hanger->_curProgessText->text(), "3");
        EXPECT_EQ(hanger->_totalProgressText->text(), "/10");
    }
}

}  // namespace
}  // namespace game::test

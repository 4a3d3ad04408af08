// Skin bundles: stored under their own name, announced with the skin key, and their
// assets handed out and put on windows; anything missing leaves the window as it is.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/Graphic.h"
#include "ui/SkinUIMgr.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

// Builds a small bundle in memory, hands it to SkinUIMgr as a finished download and checks what
// can then be fetched from it or put on a window. A lookup takes two steps: the skin key gives a
// skin name, and that name gives the stored bundle. Both must be in place before an asset comes
// back, which is why the tests ask before and after the download.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class SkinBundleTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        mgr = engine::GameObject::Create("SkinUIMgr")->AddComponent<SkinUIMgr>();
        EventCenter::AddListener(
            EventNames::SkinUIDownloadComplete, [this](const std::string& key) { announced.push_back(key); }, this);
        engine::assets::BundleSource source;
        source.name = "skin_gold";
        source.assets.push_back({"btn_gold", engine::assets::AssetKind::Sprite, "", Bytes(R"({"width": 64, "height": 32})")});
        source.assets.push_back({"layout", engine::assets::AssetKind::TextAsset, "", Bytes(R"({"rows": 3})")});
        // Has no bytes, so it is present in the bundle but yields no JSON.
        source.assets.push_back({"blank", engine::assets::AssetKind::TextAsset, "", {}});
        bundle = engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source));
        // A failed assertion in SetUp keeps the test body from running, so the tests can count on
        // a loaded bundle.
        ASSERT_TRUE(bundle);
    }
    void TearDown() override {
        bundle.reset();
        WidgetsTest::TearDown();
    }
    // Makes a 10 by 10 sprite under a given name; the width then tells it from the bundle's 64
    // wide one of the same name.
    static std::shared_ptr<engine::assets::Sprite> Named(const std::string& name) {
        return std::make_shared<engine::assets::Sprite>(name, std::make_shared<engine::assets::Texture2D>(name, 10, 10),
                                                        engine::Rect{0, 0, 10, 10}, engine::Vector2{0.5f, 0.5f}, 100,
                                                        engine::Vector4{});
    }

    SkinUIMgr* mgr = nullptr;
    std::shared_ptr<engine::assets::AssetBundle> bundle;
    std::vector<std::string> announced;
};

TEST_F(SkinBundleTest, AssetsComeFromTheKeysBundleOnceItIsStored) {
    mgr->SetActSkinNameCfg("shop", "skin_gold");
    EXPECT_FALSE(mgr->GetSprite("shop", "btn_gold"));  // not loaded yet

    mgr->OnDownloadSkinBundleSuccess(std::string("shop"), bundle);
    mgr->OnDownloadSkinBundleSuccess(std::string("shop"), bundle);  // stored once, announced again
    EXPECT_EQ(announced, (std::vector<std::string>{"shop", "shop"}));
    // Bundles are found by their own name, "skin_gold", while the announcement carried the key
    // "shop".
    EXPECT_EQ(mgr->GetSkinUIBundle("skin_gold"), bundle);

    auto sprite = mgr->GetSprite("shop", "btn_gold");
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->rect().width, 64);
    EXPECT_FALSE(mgr->GetSprite("shop", "missing"));
    EXPECT_FALSE(mgr->GetSprite("bag", "btn_gold"));  // a key without a skin

    const auto json = mgr->GetJsonData("shop", "layout");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["rows"], 3);
    EXPECT_FALSE(mgr->GetJsonData("shop", "blank"));
}

TEST_F(SkinBundleTest, AWindowSkinSwapsOnlyThePicturesTheBundleHas) {
    mgr->SetActSkinNameCfg("shop", "skin_gold");
    auto* root = UiObject("Window");
    auto* skinned = Graphic<engine::ui::Image>("Button", {0, 0}, {10, 10}, root);
    skinned->set_sprite(Named("btn_gold"));
    auto* kept = Graphic<engine::ui::Image>("Back", {0, 0}, {10, 10}, root);
    // Kept in a variable so the last check can compare the very same sprite object, not just its
    // name.
    const auto own = Named("back");
    kept->set_sprite(own);
    auto* skin = root->AddComponent<SkinUI>();
    skin->skinKey = "shop";
    // The flag asks for the picture's native size. The sprite's present name is what links it to
    // the bundle: "btn_gold" is in there, "back" is not.
    skin->_skinnedImgs = {{skinned, true}, {kept, false}};

    skin->SetupSkin();  // bundle not loaded: nothing changes
    EXPECT_EQ(skinned->sprite()->name(), "btn_gold");
    EXPECT_FLOAT_EQ(skinned->sprite()->rect().width, 10);

    mgr->OnDownloadSkinBundleSuccess(std::string("shop"), bundle);
    // Called a second time by hand, now that the bundle is stored.
    skin->SetupSkin();
    EXPECT_FLOAT_EQ(skinned->sprite()->rect().width, 64);
    EXPECT_FLOAT_EQ(skinned->rectTransform()->sizeDelta().x, 64);  // native size asked for
    EXPECT_EQ(kept->sprite(), own);
}

}  // namespace
}  // namespace game::test

// A skinned title picture and a skinned skeleton: the skin's assets of the same names
// replace the widget's own, and anything missing leaves the widget as it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LocalizationSprite.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/Graphic.h"
#include "ui/SkinComponents.h"
#include "ui/SkinUIMgr.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

// Loads a small skin bundle into SkinUIMgr and checks two components that take their look from it,
// SkinUILocalizationImg for a picture and SkinUISkeletonReplace for a skeleton. Both look up the
// skin by skinKey and the assets by the names the widget already uses, and both do their work by
// the end of the frame that MakeTitle and MakeSkeleton run before they return. Bytes turns the
// JSON texts into the raw asset contents.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

const char* kSkeleton = R"({"animations": {"idle": {"duration": 1}}, "slots": [], "skins": {"default": {}}})";

class SkinComponentsTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        mgr = engine::GameObject::Create("SkinUIMgr")->AddComponent<SkinUIMgr>();
        engine::assets::BundleSource source;
        source.name = "skin_gold";
        source.assets.push_back({"title", engine::assets::AssetKind::Sprite, "", Bytes(R"({"width": 80, "height": 20})")});
        source.assets.push_back({"hero", engine::assets::AssetKind::SkeletonData, "", Bytes(kSkeleton)});
        source.assets.push_back({"hero_mat", engine::assets::AssetKind::Material, "", Bytes(R"({"shader": "Gold"})")});
        // The test pairs this skeleton with a material name that is not in the bundle.
        source.assets.push_back({"lonely", engine::assets::AssetKind::SkeletonData, "", Bytes(kSkeleton)});
        auto bundle = engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source));
        ASSERT_TRUE(bundle);
        // Two steps are needed: the key is tied to the skin name, then the bundle is handed in
        // under the same key.
        mgr->SetActSkinNameCfg("event", "skin_gold");
        mgr->OnDownloadSkinBundleSuccess(std::string("event"), bundle);
    }
    struct Title {
        engine::ui::Image* image;
        LocalizationSprite* localized;
    };
    // The image starts 10 wide, so a later width of 80 comes from the skin sprite.
    Title MakeTitle(const std::string& key, const std::string& spriteName) {
        auto* image = Graphic<engine::ui::Image>("Title", {0, 0}, {10, 10}, UiObject("Window"));
        engine::GameObject* made = &image->gameObject();
        made->AddComponent<LocalizationSprite>()->spriteName = spriteName;
        made->AddComponent<SkinUILocalizationImg>()->skinKey = key;
        // skinKey is set after the component was added to a live object; the replacement happens
        // in this frame, which sees it.
        engine().RunFrame();
        return {made->GetComponent<engine::ui::Image>(), made->GetComponent<LocalizationSprite>()};
    }

    // Built as a template so that the data, material, key and callback are in place when the live
    // copy starts. The callback writes through completions, so the counter must outlive the frames
    // in which it can run.
    engine::anim::SkeletonGraphic* MakeSkeleton(const std::string& key, const std::string& dataName,
                                                const std::string& materialName, int* completions) {
        engine::GameObject* go = engine::GameObject::CreateTemplate("Hero");
        auto* graphic = go->AddComponent<engine::anim::SkeletonGraphic>();
        const std::vector<std::uint8_t> bytes = Bytes(kSkeleton);
        engine::assets::Payload p{dataName, engine::assets::AssetKind::SkeletonData, {}, bytes, nullptr};
        graphic->set_skeletonDataAsset(std::static_pointer_cast<engine::anim::SkeletonData>(
            engine::anim::SkeletonData::Type().decode(p)));
        graphic->set_material(std::make_shared<engine::assets::Material>(materialName));
        auto* replace = go->AddComponent<SkinUISkeletonReplace>();
        replace->skinKey = key;
        replace->SetSkeletonCompleteCallback = [completions] { ++*completions; };
        engine::GameObject* made = engine::Instantiate(*go);
        engine().RunFrame();
        return made->GetComponent<engine::anim::SkeletonGraphic>();
    }

    SkinUIMgr* mgr = nullptr;
};

TEST_F(SkinComponentsTest, TitleTakesTheSkinSpriteAtItsNativeSize) {
    const Title title = MakeTitle("event", "title");
    ASSERT_TRUE(title.image->sprite());
    EXPECT_FLOAT_EQ(title.image->sprite()->rect().width, 80);
    EXPECT_FLOAT_EQ(title.image->rectTransform()->sizeDelta().x, 80);
    // The localized picture is switched off so that it cannot put the language sprite back over
    // the skin's.
    EXPECT_FALSE(title.localized->enabled());
}

TEST_F(SkinComponentsTest, TitleWithoutASkinSpriteKeepsTheLanguagePicture) {
    // First a configured key with no such sprite, then an existing sprite name under a key that
    // has no skin.
    for (const auto& [key, name] : {std::pair{"event", "missing"}, std::pair{"unskinned", "title"}}) {
        SCOPED_TRACE(key);
        const Title title = MakeTitle(key, name);
        EXPECT_FALSE(title.image->sprite());
        EXPECT_TRUE(title.localized->enabled());
    }
}

TEST_F(SkinComponentsTest, SkeletonIsReplacedOnlyWhenDataAndMaterialAreBothSkinned) {
    int completions = 0;
    auto* skinned = MakeSkeleton("event", "hero", "hero_mat", &completions);
    EXPECT_EQ(skinned->material()->shader(), "Gold");
    EXPECT_NE(skinned->skeletonDataAsset(), nullptr);
    EXPECT_EQ(completions, 1);

    // The bundle has the data but not the material: the graphic stays as it was.
    auto* half = MakeSkeleton("event", "lonely", "own_mat", &completions);
    EXPECT_EQ(half->material()->shader(), "UI/Default");
    // The callback reports the end of the attempt, not a replacement: it runs here too, though
    // nothing was changed.
    EXPECT_EQ(completions, 2);

    // Both assets exist in the bundle, but this key is tied to no skin.
    auto* unskinned = MakeSkeleton("nobody", "hero", "hero_mat", &completions);
    EXPECT_EQ(unskinned->material()->shader(), "UI/Default");
    EXPECT_EQ(completions, 3);
}

}  // namespace
}  // namespace game::test

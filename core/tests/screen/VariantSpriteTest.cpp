/*
 * Follows a sprite component from its name to the loaded picture and back to the release of the
 * asset. The fixture's fake loader and unloader write down the paths they are given, so the tests
 * compare whole histories and not just the final state. Make builds the object while it is
 * inactive, and a frame is then run before the results are read. The rule under test is that a
 * path that was loaded is released once, and a path that failed to load is not released.
 */
#include "core/VariantSprite.h"

#include <gtest/gtest.h>

#include "core/tests/CoreFakes.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// The two overrides are all a concrete sprite supplies here. The folder ends in a slash because
// the name is appended as it is: "Assets/Res/Shop/" and "coin" give "Assets/Res/Shop/coin".
class ShopSprite : public VariantSprite {
protected:
    std::string GetSpritePath() override { return "Assets/Res/Shop/"; }
    std::string GetSubCategory() override { return "Shop"; }
};

class VariantSpriteTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        test::InstallCoreFakes({.LoadSprite = [this](const std::string& path) -> std::shared_ptr<engine::assets::Sprite> {
                                            loads_.push_back(path);
                                            // A path containing "missing" plays the asset that
                                            // does not exist. It is recorded before this check, so
                                            // a failed attempt also shows in loads_.
                                            if (path.find("missing") != std::string::npos) return nullptr;
                                            auto texture = std::make_shared<engine::assets::Texture2D>(path, 64, 32);
                                            // The sprite covers its whole 64 x 32 texture, which
                                            // is where the width of 64 expected on the rectangle
                                            // comes from.
                                            return engine::assets::Sprite::Create(texture, {0, 0, 64, 32});
                                        },
                                        .UnloadSprite = [this](const std::string& path) { unloads_.push_back(path); }});
    }
    void TearDown() override {
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }

    ShopSprite* Make(const std::string& name) {
        auto* go = engine::GameObject::Create("Icon");
        // An inactive object does not start its components, so the name can be set before the
        // sprite component first runs. Were the object active, the component would wake up before
        // it had a name.
        go->SetActive(false);
        go->AddComponent<engine::ui::RectTransform>();
        image_ = go->AddComponent<engine::ui::Image>();
        auto* sprite = go->AddComponent<ShopSprite>();
        sprite->spriteName = name;
        go->SetActive(true);
        return sprite;
    }

    // Belongs to the object Make built last; a second call in the same test would replace it.
    engine::ui::Image* image_ = nullptr;
    std::vector<std::string> loads_, unloads_;
};

TEST_F(VariantSpriteTest, FallsBackToTheAssetFolderAndReleasesIt) {
    ShopSprite* sprite = Make("coin");
    engine().RunFrames(1);
    EXPECT_EQ(std::vector<std::string>{"Assets/Res/Shop/coin"}, loads_);
    ASSERT_NE(nullptr, image_->sprite());
    EXPECT_TRUE(sprite->isNeedUnload());
    // Showing the sprite also resizes the rectangle to the sprite's own size.
    EXPECT_EQ(64, static_cast<engine::ui::RectTransform&>(image_->gameObject().transform()).sizeDelta().x);

    sprite->SetSprite("gem", false);  // the previous one is released first
    // Checked before the object is destroyed, so this release can only come from the change of
    // name.
    EXPECT_EQ(std::vector<std::string>{"Assets/Res/Shop/coin"}, unloads_);
    engine::Destroy(&sprite->gameObject());
    // The release of "gem" comes with the destruction, which needs this frame. The full list then
    // shows one release for each of the two loads, in the order they were loaded.
    engine().RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"Assets/Res/Shop/coin", "Assets/Res/Shop/gem"}), unloads_);
}

TEST_F(VariantSpriteTest, NothingFoundLeavesTheImageAlone) {
    ShopSprite* sprite = Make("missing");
    engine().RunFrames(1);
    EXPECT_EQ(nullptr, image_->sprite());
    EXPECT_FALSE(sprite->isNeedUnload());
    // An explicit unload must be harmless after a failed load: releasing a path that was not
    // loaded would upset the count kept for it.
    sprite->UnloadSprite();
    EXPECT_TRUE(unloads_.empty());
}

TEST_F(VariantSpriteTest, EmptyNameShowsNothing) {
    Make("");
    engine().RunFrames(1);
    EXPECT_TRUE(loads_.empty());
}

}  // namespace
}  // namespace game

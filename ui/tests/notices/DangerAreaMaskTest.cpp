// The notch mask: the shared mask sprite of its kind, only on phones with a notch.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "state/Global.h"
#include "assets/SpriteAssets.h"
#include "assets/GlobalAssets.h"
#include "assets/SafeAreaAdaptiver.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "ui/DangerAreaMask.h"
#include "ui/tests/shared/SharedFixture.h"

namespace game::test {
namespace {

// Packs a bundle whose prefab carries a set of two sprites, then checks what DangerAreaMask does
// to the Image beside it. The mask acts when it is instantiated and again when RefreshSafeArea is
// invoked, and both times SafeAreaAdaptiver::HasDangerArea decides whether a sprite is set.
// MakeMask therefore has to run after the fixture has packed the bundle and loaded the manifest.
constexpr const char* kMaskPath = "Common/TextureAssets/DangerAreaMaskAssets";

json PrefabEntry(const std::string& name, const std::string& path) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", path}};
}

// The widths used, 30 and 40, differ from the 100 an untouched mask keeps, so a native size shows
// in sizeDelta.
std::shared_ptr<engine::assets::Sprite> Sized(const std::string& name, float width) {
    return std::make_shared<engine::assets::Sprite>(name, std::make_shared<engine::assets::Texture2D>(name, 64, 64),
                                                    engine::Rect{0, 0, width, 20}, engine::Vector2{0.5f, 0.5f}, 100,
                                                    engine::Vector4{});
}

class DangerAreaMaskTest : public SharedUiTest {
protected:
    void SetUp() override {
        SharedUiTest::SetUp();
        // The builder is registered under the same path the packed entry names, so loading
        // DangerAreaMaskAssets ends in this SpriteAssets set.
        engine::assets::PrefabRegistry::Register(kMaskPath, [](engine::GameObject& root, const nlohmann::json&) {
            root.AddComponent<SpriteAssets>()->sprites = {Sized("top", 30), Sized("union", 40)};
        });
        Pack({Bundle("assets/common", {PrefabEntry("DangerAreaMaskAssets", kMaskPath)})});
        LoadManifest();
    }
    // The fields are set on the template because the copy already acts during Instantiate; the
    // returned image belongs to the copy.
    engine::ui::Image* MakeMask(DangerAreaMask::MaskType type, bool nativeSize) {
        engine::GameObject* go = engine::GameObject::CreateTemplate("Mask");
        go->AddComponent<engine::ui::RectTransform>();
        go->AddComponent<engine::ui::Image>();
        auto* mask = go->AddComponent<DangerAreaMask>();
        mask->_type = type;
        mask->_setNativeSize = nativeSize;
        return engine::Instantiate(*go)->GetComponent<engine::ui::Image>();
    }
};

TEST_F(DangerAreaMaskTest, WithoutANotchTheImageIsLeftAlone) {
    engine::ui::Image* image = MakeMask(DangerAreaMask::MaskType::NormalTop, true);
    EXPECT_FALSE(image->sprite());
    // A later measurement that finds a notch sets the sprite.
    SafeAreaAdaptiver::HasDangerArea = true;
    // The live mask learns of the new flag through this event.
    EventCenter::Invoke(EventNames::RefreshSafeArea);
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name(), "top");
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().x, 30);
}

TEST_F(DangerAreaMaskTest, TheKindPicksTheSpriteOfTheSet) {
    SafeAreaAdaptiver::HasDangerArea = true;
    // The flag is set before this call, so no event is needed.
    engine::ui::Image* image = MakeMask(DangerAreaMask::MaskType::ApplyUnionTop, false);
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name(), "union");
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().x, 100);  // kept: no native size asked for
}

}  // namespace
}  // namespace game::test

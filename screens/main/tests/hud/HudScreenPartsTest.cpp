// The HUD's screen-bound parts: the notch cover along its top, which takes the shared
// notch picture only on phones with a notch, and the menu button, which pulses every few
// seconds while its red dot shows.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "assets/SafeAreaAdaptiver.h"
#include "assets/SpriteAssets.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "screens/main/UIMain.h"
#include "screens/main/tests/HudFixture.h"

namespace game::test {
namespace {

constexpr const char* kMaskSprites = "Common/TextureAssets/DangerAreaMaskAssets";

class HudScreenPartsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::assets::PrefabRegistry::Register(kMaskSprites, [](engine::GameObject& root, const json&) {
            auto sprite = [](const char* name, float width) {
                return std::make_shared<engine::assets::Sprite>(
                    name, std::make_shared<engine::assets::Texture2D>(name, 256, 64), engine::Rect{0, 0, width, 40},
                    engine::Vector2{0.5f, 0.5f}, 100, engine::Vector4{});
            };
            root.AddComponent<SpriteAssets>()->sprites = {sprite("top", 200), sprite("union", 240)};
        });
        // The fixture's bundles again, with the notch pictures in the common one.
        Pack({Bundle("assets/common", {{{"name", "DangerAreaMaskAssets"}, {"kind", "Prefab"}, {"prefab", kMaskSprites}}}),
              Bundle("assets/ui", {HudPrefabEntry("UIMenu", "UI/UIMenu")}, {"assets/common"}),
              Bundle("assets/sharkassistantui", {HudPrefabEntry("UI_Assistant", "SharkAssistantUI/UI_Assistant")},
                     {"assets/common"})});
        LoadManifest();
    }
    void TearDown() override {
        if (hud_) engine::Destroy(hud_);
        engine().RunFrame();
        HudTest::TearDown();
    }
    UIMain& Hud() {
        if (!hud_) hud_ = Make(UIMain::AssetPath, "UIMain");
        return *hud_->GetComponent<UIMain>();
    }
    engine::ui::Image* Notch() {
        engine::Transform* t = Hud().transform().Find("DangerAreaMask");
        return t ? t->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    }
    // Seconds until the menu button's scale first leaves one; -1 within `limit`.
    double UntilMenuPulse(double limit) {
        engine::Transform& menu = Hud().MenuButton()->transform();
        for (double t = 0; t < limit;) {
            engine().RunFrame();
            t += engine::Time::deltaTime();
            const engine::Vector3 s = menu.localScale();
            if (std::abs(s.x - 1) > 1e-3f || std::abs(s.y - 1) > 1e-3f) return t;
        }
        return -1;
    }

    engine::GameObject* hud_ = nullptr;
};

TEST_F(HudScreenPartsTest, TheNotchCoverShowsTheTopPictureOnlyOnANotchedPhone) {
    struct Case {
        const char* name;
        bool notch;
        const char* sprite;  // nullptr: no picture
        float width;
    };
    const Case cases[] = {{"full screen", false, nullptr, 0}, {"notched", true, "top", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(1125, 2436);
        if (c.notch) engine::Screen::set_safeArea({0, 102, 1125, 2246});
        SafeAreaAdaptiver::Reset();
        SafeAreaAdaptiver::Initialize();
        engine::ui::Image* notch = Notch();
        ASSERT_NE(notch, nullptr);
        EXPECT_FALSE(notch->raycastTarget()) << "the cover takes no taps from the HUD";
        if (c.sprite) {
            ASSERT_TRUE(notch->sprite());
            EXPECT_EQ(notch->sprite()->name(), c.sprite);
        } else {
            EXPECT_FALSE(notch->sprite());
        }
        EXPECT_FLOAT_EQ(notch->rectTransform()->sizeDelta().x, c.width);
        engine::Destroy(hud_);
        hud_ = nullptr;
        engine().RunFrame();
        engine::Screen::Reset();
    }
}

TEST_F(HudScreenPartsTest, TheMenuButtonPulsesOnlyWhileItsDotShows) {
    Hud();
    EXPECT_EQ(UntilMenuPulse(7), -1) << "no dot, no pulse";
    EventCenter::Invoke(EventNames::UpdateMenuNotice, true);
    const double first = UntilMenuPulse(7);
    EXPECT_GT(first, 0);
    EXPECT_LE(first, 5.1);
    for (double t = 0; t < 0.6; t += engine::Time::deltaTime()) engine().RunFrame();
    EventCenter::Invoke(EventNames::UpdateMenuNotice, false);
    EXPECT_EQ(UntilMenuPulse(11), -1) << "the dot gone, the pulses stop";
}

}  // namespace
}  // namespace game::test

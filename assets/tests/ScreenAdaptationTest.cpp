// Safe-area anchors, clipping masks, the canvas scaler's match and full-screen scaling.

#include "assets/ScreenAdaptiver.h"
#include "assets/tests/AssetsFixture.h"
#include "core/EventNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace game::test {
namespace {

class ScreenAdaptationTest : public AssetsTest {
protected:
    // A rectangle whose adaptiver has `type` before it wakes.
    engine::ui::RectTransform* Adapted(AdapteType type) {
        // The holder is inactive, so the adaptiver does not wake when it is added. It wakes at
        // SetActive(true), by which time its type is set; under an active parent it would wake
        // with the default type.
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        holder->SetActive(false);
        engine::GameObject* go = engine::GameObject::Create("Panel", &holder->transform());
        auto* rect = go->AddComponent<engine::ui::RectTransform>();
        go->AddComponent<SafeAreaAdaptiver>()->_adapteType = type;
        holder->SetActive(true);
        return rect;
    }

public:
    int refreshes_ = 0;
    // Public because the tests are derived classes that form &ScreenAdaptationTest::OnRefresh,
    // which C++ refuses for a protected member named through the base class.
    void OnRefresh() { ++refreshes_; }
};

TEST_F(ScreenAdaptationTest, ANotchedScreenAnchorsToItsSafeArea) {
    EventCenter::AddListener(EventNames::RefreshSafeArea, {this, &ScreenAdaptationTest::OnRefresh}, this);
    engine::Screen::SetResolution(1125, 2436);
    // The safe area starts 102 pixels above the bottom and is 2246 high. Its edges as fractions of
    // the screen are 102 / 2436 = 0.0419 and (102 + 2246) / 2436 = 0.9639.
    engine::Screen::set_safeArea({0, 102, 1125, 2246});
    // Called after the screen is set, because the danger flag and the single refresh event come
    // from the values current at this call.
    SafeAreaAdaptiver::Initialize();
    EXPECT_TRUE(SafeAreaAdaptiver::HasDangerArea);
    EXPECT_EQ(refreshes_, 1);
    // Top moves just the upper anchor and Bottom just the lower one; the other anchor keeps the
    // 0.5 a new rectangle has. Both moves the two of them.
    struct Case {
        AdapteType type;
        engine::Vector2 min, max;
    } cases[] = {
        {AdapteType::Both, {0, 0.0419f}, {1, 0.9639f}},
        {AdapteType::Top, {0.5f, 0.5f}, {1, 0.9639f}},
        {AdapteType::Bottom, {0, 0.0419f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        engine::ui::RectTransform* rect = Adapted(c.type);
        EXPECT_NEAR(rect->anchorMin().x, c.min.x, 1e-4) << static_cast<int>(c.type);
        EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-4) << static_cast<int>(c.type);
        EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-4) << static_cast<int>(c.type);
        EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-4) << static_cast<int>(c.type);
    }
    // A clipping mask only where borders are unsafe.
    auto* masked = engine::GameObject::Create("Masked");
    masked->AddComponent<engine::ui::RectTransform>();
    masked->AddComponent<SafeAreaRectMask>();
    EXPECT_NE(masked->GetComponent<engine::ui::RectMask2D>(), nullptr);
}

TEST_F(ScreenAdaptationTest, AScreenWithoutUnsafeBordersKeepsTheDesignedAnchors) {
    EventCenter::AddListener(EventNames::RefreshSafeArea, {this, &ScreenAdaptationTest::OnRefresh}, this);
    engine::Screen::SetResolution(1080, 1920);
    // With no border to avoid, the adaptiver leaves the rectangle's 0.5 anchors alone, sends no
    // refresh event, and the mask component below adds no RectMask2D.
    engine::ui::RectTransform* rect = Adapted(AdapteType::Both);
    EXPECT_FALSE(SafeAreaAdaptiver::HasDangerArea);
    EXPECT_EQ(refreshes_, 0);
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vector2{0.5f, 0.5f}));
    auto* masked = engine::GameObject::Create("Masked");
    masked->AddComponent<engine::ui::RectTransform>();
    masked->AddComponent<SafeAreaRectMask>();
    EXPECT_EQ(masked->GetComponent<engine::ui::RectMask2D>(), nullptr);
}

TEST_F(ScreenAdaptationTest, CanvasesMatchByAspectAndFullScreenObjectsGrow) {
    // Match is 1 (height) for screens wider than 640:1138 and 0 (width) otherwise, the exact ratio
    // included. At 1536 by 2048 the height matches, so the canvas is 1138 * 1536 / 2048 = 853.5
    // units wide and the scale is 853.5 / 720 = 1.1854. At 1125 by 2437 the width matches, so it
    // is 640 * 2437 / 1125 = 1386 units high, and 1386 / 1138 gives about 1.218.
    struct Case {
        int width, height;
        float match, scale;
    } cases[] = {
        {1080, 1920, 1, 1},           // 9:16, a touch wider than the design
        {1125, 2437, 0, 1.2187f},     // 9:19.5
        {1536, 2048, 1, 1.1854f},     // 3:4
        {640, 1138, 0, 1},
        {720, 1138, 1, 1},
    };
    for (const Case& c : cases) {
        // The resolution comes first: no frame runs before the checks, so both components must act
        // on the screen as it is when they are added.
        engine::Screen::SetResolution(c.width, c.height);
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        canvas->AddComponent<ScreenAdaptiver>();
        EXPECT_EQ(canvas->GetComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight(), c.match) << c.width;
        auto* sea = engine::GameObject::Create("Sea");
        // A starting scale other than 1 shows that the scaler multiplies the object's scale and
        // does not replace it.
        sea->transform().set_localScale({2, 2, 2});
        auto* scaler = sea->AddComponent<FullScreenScaler>();
        EXPECT_NEAR(scaler->Scale, c.scale, 1e-3) << c.width;
        EXPECT_NEAR(sea->transform().localScale().x, 2 * c.scale, 2e-3) << c.width;
    }
}

}  // namespace
}  // namespace game::test

// The invisible hit area, the dash line's whole number of tiles, the blur weights.

#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/RectTransform.h"
#include "ui/ImageWidgets.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

class ImageWidgetsTest : public WidgetsTest {};

TEST_F(ImageWidgetsTest, TheHitAreaDrawsNothing) {
    auto* area = Graphic<EmptyForRaycast>("Blocker", {0, 0}, {300, 300});
    EXPECT_TRUE(area->mesh().vertices().empty());
    // With an empty mesh the hit can only come from the rectangle, which is what lets the area
    // block input unseen.
    EXPECT_TRUE(area->Raycast(At({0, 0}), nullptr));
}

TEST_F(ImageWidgetsTest, TheDashLineIsCentredAndAWholeNumberOfTilesWide) {
    auto* parent = Rect("Bar", {0, 0}, {305, 20});
    // Anchored across the whole parent, so its width is the parent's 305 plus whatever the offsets
    // add. Reaching 310 takes 5 more, split as 2.5 on each side to stay centred.
    auto* line = Rect("Dash", {0, 0}, {0, 4}, &parent->gameObject(), {0, 0.5f}, {1, 0.5f});
    line->gameObject().AddComponent<engine::ui::Image>()->set_sprite(SpriteOf(10, 4));
    line->gameObject().AddComponent<DashLineFixedWidth>();
    engine().RunFrame();
    EXPECT_FLOAT_EQ(line->rect().width, 310);  // 30.5 tiles round up to 31
    EXPECT_FLOAT_EQ(line->offsetMin().x, -2.5f);
    EXPECT_FLOAT_EQ(line->offsetMax().x, 2.5f);

    // The same parent width: left alone.
    line->set_offsetMin({0, line->offsetMin().y});
    // The offset changed by hand survives a frame, so the line is laid out again only when the
    // parent's width changes.
    engine().RunFrame();
    EXPECT_FLOAT_EQ(line->offsetMin().x, 0);

    // 291 is 29.1 tiles of 10, rounded up to 30.
    parent->set_sizeDelta({291, 20});
    engine().RunFrame();
    EXPECT_FLOAT_EQ(line->rect().width, 300);
}

TEST_F(ImageWidgetsTest, TheBlurMaterialGetsItsWeightsWhenStartedAndWhenTheRadiusChanges) {
    auto* raw = Graphic<engine::ui::RawImage>("Blur", {0, 0}, {128, 128});
    auto mat = std::make_shared<engine::assets::Material>("blur", "UI/Gauss");
    raw->set_material(mat);
    auto* blur = raw->gameObject().AddComponent<GaussFuzzyTexture>();
    // The weights are written on the component's first frame, into the shared material itself, so
    // mat can be read directly.
    engine().RunFrame();
    EXPECT_FLOAT_EQ(mat->GetFloat("_BlurRadius"), 5);
    EXPECT_FLOAT_EQ(mat->GetFloat("_TextureSize"), 128);
    const float five = mat->GetFloat("_WeightTotal");
    EXPECT_GT(five, 0);
    // The setter writes at once; no frame is needed before reading.
    blur->set_BlurRadius(2);
    EXPECT_FLOAT_EQ(mat->GetFloat("_BlurRadius"), 2);
    EXPECT_NE(mat->GetFloat("_WeightTotal"), five);
}

}  // namespace
}  // namespace game::test

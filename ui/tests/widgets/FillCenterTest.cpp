// The fill-centre image: off by default, the offsets from the sprite's borders, the
// rounded scale, one panel at a time, and a move that updates only the position.

#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/FillCenter.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Fixture for the fill-centre tests. SetUp registers the prefab a centre is built from, On
// supplies what the component needs to stay alive, and Panel makes the sliced image it is attached
// to. Effects on the centre object are read only after a RunFrame.
class FillCenterTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The centre is made from this prefab: a root with one quad that carries the renderer and
        // its material. It has to be registered before a FillCenter runs its first frame.
        engine::assets::PrefabRegistry::Register("Prefabs/FillCenter/Panel1", [](engine::GameObject& root, const auto&) {
            engine::GameObject* quad = engine::GameObject::Create("Quad", &root.transform());
            quad->AddComponent<FillCenterRenderer>()->sharedMaterial =
                std::make_shared<engine::assets::Material>("Panel1");
        });
    }
    // Meets both conditions a FillCenter checks: the static switch, and an object named
    // "FillCenter" to hold the centres. Call it before adding the component, which otherwise
    // removes itself within a frame.
    void On() {
        FillCenter::fillCenterEnable = true;
        engine::GameObject::Create("FillCenter");
    }
    // A sliced panel image of `size` whose sprite has the given borders.
    engine::ui::Image* Panel(const std::string& name, Vector2 size, Vector4 border) {
        // The position is always the origin, so a test that moves the panel can treat its new
        // anchored position as the distance moved.
        auto* image = Rect(name, {0, 0}, size)->gameObject().AddComponent<engine::ui::Image>();
        image->set_sprite(SpriteOf(64, 64, border));
        image->set_type(engine::ui::Image::Type::Sliced);
        return image;
    }
};

TEST_F(FillCenterTest, SwitchedOffThePanelDrawsItsOwnCentre) {
    engine::GameObject::Create("FillCenter");
    engine::ui::Image* image = Panel("Panel", {100, 100}, {10, 10, 10, 10});
    // Held through a Ref because the component destroys itself during the frame; the Ref then
    // tests false, where a raw pointer would dangle.
    engine::Ref<FillCenter> fill(image->gameObject().AddComponent<FillCenter>());
    engine().RunFrame();
    EXPECT_FALSE(fill);
    EXPECT_TRUE(image->fillCenter());
    // The container exists here, so the missing child shows that the switch alone stopped a centre
    // from being created.
    EXPECT_EQ(engine::GameObject::Find("FillCenter")->transform().childCount(), 0);
}

TEST_F(FillCenterTest, WithoutAContainerItRemovesItself) {
    FillCenter::fillCenterEnable = true;
    // The switch is on but On was not called, so there is no container to find. The component logs
    // that once and goes away.
    engine::Ref<FillCenter> fill(Panel("Panel", {100, 100}, {})->gameObject().AddComponent<FillCenter>());
    engine().RunFrame();
    EXPECT_FALSE(fill);
    EXPECT_EQ(Logged("FillCenter container not found."), 1);
}

// Works per axis, and only on whether a side has a border, not on how wide it is. Both sides
// bordered give a scale offset of 1.5 and no shift; one side gives 3 and a shift of 1.5 towards
// that side; none gives zero. So {0, 0, 8, 8}, right and top, shifts by +1.5 and grows by 3 on
// both axes.
TEST_F(FillCenterTest, OffsetsFollowTheBorderedSides) {
    On();
    struct Case {
        Vector4 border;  // left, bottom, right, top
        Vector3 positionOffset;
        Vector2 scaleOffset;
    } cases[] = {
        {{10, 0, 10, 0}, {0, 0, 0}, {1.5f, 0}},
        {{10, 0, 0, 0}, {-1.5f, 0, 0}, {3, 0}},
        {{0, 0, 8, 8}, {1.5f, 1.5f, 0}, {3, 3}},
        {{4, 4, 4, 4}, {0, 0, 0}, {1.5f, 1.5f}},
        {{0, 0, 0, 0}, {0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        engine::ui::Image* image = Panel("Panel", {100, 100}, c.border);
        auto* fill = image->gameObject().AddComponent<FillCenter>();
        // Read before any frame has run: the offsets are ready as soon as the component is added.
        EXPECT_EQ(fill->positionOffset(), c.positionOffset);
        EXPECT_EQ(fill->scaleOffset(), c.scaleOffset);
        engine::Destroy(&image->gameObject());
        // Lets the destruction take effect before the next case adds its panel. Two active panels
        // at once would switch each other off.
        engine().RunFrame();
    }
}

TEST_F(FillCenterTest, TheCentreCoversTheInnerRectangleWithEvenRounding) {
    On();
    struct Case {
        // The whole panel width; the left and right borders of 10 each take 20 off it.
        float width;
        float scaleX;
    } cases[] = {{29, 10}, {30, 12}, {40, 22}};  // inner 9 + 1.5 = 10.5 -> 10; 10 + 1.5 = 11.5 -> 12
    // Every case lands on a half, which goes to the even neighbour: 40 leaves 20 + 1.5 = 21.5 ->
    // 22. Rounding halves up would give 11 for the first case. The height has no borders and no
    // offset, so it stays 50.
    for (const Case& c : cases) {
        engine::ui::Image* image = Panel("Panel", {c.width, 50}, {10, 0, 10, 0});
        auto* fill = image->gameObject().AddComponent<FillCenter>();
        engine().RunFrame();
        // An assertion that ends the test, since the lines below dereference the centre.
        ASSERT_NE(fill->center(), nullptr);
        EXPECT_EQ(fill->center()->transform().localScale(), (Vector3{c.scaleX, 50, 1})) << c.width;
        EXPECT_TRUE(fill->center()->activeSelf());
        EXPECT_FALSE(image->fillCenter());  // the panel keeps only its border slices
        engine::Destroy(&image->gameObject());
        engine().RunFrame();
    }
}

TEST_F(FillCenterTest, MovingThePanelUpdatesOnlyThePosition) {
    On();
    // Borders of 10 and 30 leave an inner width from 10 to 70, whose middle is 40 against the
    // panel's 50. All four sides are bordered, so the border offsets add no shift of their own.
    engine::ui::Image* image = Panel("Panel", {100, 60}, {10, 10, 30, 10});
    auto* fill = image->gameObject().AddComponent<FillCenter>();
    engine().RunFrame();
    const Vector3 before = fill->center()->transform().localPosition();
    // The inner rectangle's centre is 10 left of the panel's (the right border is wider).
    EXPECT_EQ(before, (image->transform().position() + Vector3{-10, 0, 0}));
    image->rectTransform()->set_anchoredPosition({40, -20});
    fill->center()->transform().set_localScale({1, 1, 1});  // a rescale would show
    engine().RunFrame();
    EXPECT_EQ(fill->center()->transform().localScale(), (Vector3{1, 1, 1}));
    // The panel started at the origin, so the centre must move by exactly the new anchored
    // position.
    EXPECT_EQ(fill->center()->transform().localPosition(), (before + Vector3{40, -20, 0}));
}

TEST_F(FillCenterTest, ASecondActivePanelTurnsTheCentreOffForBoth) {
    On();
    engine::ui::Image* first = Panel("First", {100, 100}, {10, 10, 10, 10});
    auto* a = first->gameObject().AddComponent<FillCenter>();
    // Alone, the first panel is enabled; this frame fixes that state before the second one
    // arrives.
    engine().RunFrame();
    EXPECT_TRUE(a->fillEnabled());
    engine::ui::Image* second = Panel("Second", {100, 100}, {10, 10, 10, 10});
    auto* b = second->gameObject().AddComponent<FillCenter>();
    engine().RunFrame();
    EXPECT_EQ(Logged("FillCenter can only active one at the same time. Current total count: 2"), 1);
    // Besides the count, the log names each panel concerned by its path in the hierarchy.
    EXPECT_EQ(Logged("Canvas/First"), 1);
    EXPECT_EQ(Logged("Canvas/Second"), 1);
    EXPECT_FALSE(a->fillEnabled());
    EXPECT_FALSE(b->fillEnabled());
    // With the shared centre off, both images draw their own middle slice again, so neither panel
    // is left with a hole.
    EXPECT_TRUE(first->fillCenter());
    EXPECT_TRUE(second->fillCenter());
    // The first panel's centre object is hidden, not destroyed, and both components stay
    // registered in the static list.
    EXPECT_FALSE(a->center()->activeSelf());
    EXPECT_EQ(FillCenter::fillCenters().size(), 2u);
    // The default names are numbered from 0 in the order the components were added.
    EXPECT_EQ(a->identify, "default0");
    EXPECT_EQ(b->identify, "default1");
}

}  // namespace
}  // namespace game::test

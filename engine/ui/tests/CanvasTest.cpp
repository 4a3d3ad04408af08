#include <gtest/gtest.h>

#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

class CanvasTest : public UITest {
protected:
    Canvas* CanvasAt(const std::string& name, GameObject* parent) {
        return Rect(name, {0, 0}, {100, 100}, parent)->gameObject().AddComponent<Canvas>();
    }
    // The root each canvas reports, and whether it is one, read twice: the second
    // answer is the remembered one.
    static void ExpectRoots(std::initializer_list<std::pair<const Canvas*, const Canvas*>> canvasAndRoot) {
        for (int round = 0; round < 2; ++round)
            for (auto [c, root] : canvasAndRoot) {
                SCOPED_TRACE(c->name());
                EXPECT_EQ(c->rootCanvas(), root);
                EXPECT_EQ(c->isRootCanvas(), c == root);
            }
    }
};

// The canvases above a canvas follow every change that moves them: a re-parent, a
// canvas added or destroyed above, a copy.
TEST_F(CanvasTest, RootAndParentCanvasesFollowTheHierarchy) {
    canvas->set_sortingOrder(3);
    Canvas* panel = CanvasAt("Panel", nullptr);
    GameObject* holder = &Rect("Holder", {0, 0}, {50, 50}, &panel->gameObject())->gameObject();
    Canvas* popup = CanvasAt("Popup", holder);
    ExpectRoots({{canvas, canvas}, {panel, canvas}, {popup, canvas}});
    EXPECT_EQ(popup->effectiveSortingOrder(), 3);
    popup->set_overrideSorting(true);
    popup->set_sortingOrder(7);
    EXPECT_EQ(popup->effectiveSortingOrder(), 7);
    popup->set_overrideSorting(false);

    // The panel leaves the canvas: it is a root, and the popup's root.
    panel->transform().SetParent(nullptr);
    ExpectRoots({{canvas, canvas}, {panel, panel}, {popup, panel}});
    EXPECT_EQ(popup->effectiveSortingOrder(), 0);

    // A canvas added between them is the popup's parent canvas.
    auto* between = holder->AddComponent<Canvas>();
    between->set_overrideSorting(true);
    between->set_sortingOrder(9);
    EXPECT_EQ(popup->effectiveSortingOrder(), 9);
    ExpectRoots({{panel, panel}, {between, panel}, {popup, panel}});

    // Back under the canvas, then the canvas destroyed (at the end of the frame).
    panel->transform().SetParent(&canvasObject->transform());
    ExpectRoots({{panel, canvas}, {popup, canvas}});
    Destroy(canvas);
    ExpectRoots({{panel, canvas}});
    engine().RunFrame();
    ExpectRoots({{panel, panel}, {between, panel}, {popup, panel}});

    // A copy's canvases find their own roots.
    GameObject* copy = Instantiate(panel->gameObject());
    Canvas* copiedPopup = copy->transform().Find("Holder/Popup")->gameObject().GetComponent<Canvas>();
    ASSERT_NE(copiedPopup, nullptr);
    Canvas* copiedPanel = copy->GetComponent<Canvas>();
    ExpectRoots({{copiedPanel, copiedPanel}, {copiedPopup, copiedPanel}, {popup, panel}});
    EXPECT_EQ(copiedPopup->effectiveSortingOrder(), 9);
}

}  // namespace
}  // namespace engine::ui::test

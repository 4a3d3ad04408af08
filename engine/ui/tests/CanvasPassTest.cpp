#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Sleep.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

// A layout element that counts how often the layout asks for its height.
class CountingElement : public Component, public ILayoutElement {
public:
    mutable int asked = 0;
    float minWidth() const override { return -1; }
    float preferredWidth() const override { return -1; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override {
        ++asked;
        return 40;
    }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 1; }
};

// A root canvas's pass runs only in frames after something it reads changed, and then
// leaves what a pass every frame would have left.
class CanvasPassTest : public UITest {
protected:
    struct List {
        RectTransform* rect;
        VerticalLayoutGroup* group;
        std::vector<RectTransform*> items;
    };

    // Three items of preferred heights 50, 100 and 30, spaced 5 below a padding of 10.
    List MakeList(GameObject* parent) {
        List l;
        l.rect = Rect("List", {0, 0}, {300, 500}, parent);
        l.group = l.rect->gameObject().AddComponent<VerticalLayoutGroup>();
        l.group->set_padding({0, 0, 10, 0});
        l.group->set_spacing(5);
        l.group->set_childForceExpandHeight(false);
        for (float h : {50.f, 100.f, 30.f}) {
            RectTransform* item = Rect("Item", {}, {10, 10}, &l.rect->gameObject());
            item->gameObject().AddComponent<LayoutElement>()->set_preferredHeight(h);
            item->gameObject().AddComponent<Image>();
            l.items.push_back(item);
        }
        return l;
    }

    // A list under the fixture's canvas and one under a second root canvas, "Other".
    struct TwoLists {
        GameObject* otherObject;
        Canvas* other;
        List mine;
        List theirs;
    };
    TwoLists MakeTwoLists() {
        GameObject* otherObject = GameObject::Create("Other");
        otherObject->AddComponent<RectTransform>();
        auto* other = otherObject->AddComponent<Canvas>();
        List mine = MakeList(nullptr);
        return {otherObject, other, mine, MakeList(otherObject)};
    }

    // Each active item's top, down from the list's top edge.
    static std::vector<float> Tops(const List& l) {
        std::vector<float> out;
        for (Transform* t : l.rect->children()) {
            auto* item = AsRectTransform(t);
            if (!item || !item->gameObject().activeInHierarchy()) continue;
            out.push_back(l.rect->rect().yMax() - (item->localPosition().y + item->rect().yMax()));
        }
        return out;
    }

    // Runs frames until the passes stop (a pass that changes something is followed by
    // one more); fails when they do not.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            const int passes = canvas->passCount();
            engine().RunFrame();
            if (canvas->passCount() == passes) return;
        }
        ADD_FAILURE() << "the canvas still passes every frame";
    }
};

TEST_F(CanvasPassTest, AFrameWithNothingChangedDoesNoPass) {
    List list = MakeList(nullptr);
    Text* label = Graphic<Text>("Label", {0, 300}, {200, 40});
    label->set_text("Hello");
    Settle();
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 65, 170}));
    const int passes = canvas->passCount();
    const int meshes = label->meshBuildCount();
    engine().RunFrames(10);
    Canvas::ForceUpdateCanvases();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas->passCount(), passes);
    EXPECT_EQ(label->meshBuildCount(), meshes);
    // Setting what is already there changes nothing.
    list.group->set_spacing(5);
    list.items[0]->set_sizeDelta(list.items[0]->sizeDelta());
    list.items[1]->set_localPosition(list.items[1]->localPosition());
    label->set_text("Hello");
    engine().RunFrames(3);
    EXPECT_EQ(canvas->passCount(), passes);
}

TEST_F(CanvasPassTest, ReadingBoundsAsksTheLayoutOnlyAfterAChange) {
    List list = MakeList(nullptr);
    RectTransform* last = Rect("Counted", {}, {10, 10}, &list.rect->gameObject());
    const CountingElement* counted = last->gameObject().AddComponent<CountingElement>();
    Settle();
    ASSERT_EQ(Tops(list), (std::vector<float>{10, 65, 170, 205}));
    // What a scroll view does every frame: at rest its bounds are as the last pass left them.
    const int asked = counted->asked;
    for (int i = 0; i < 3; ++i) Canvas::ForceUpdateBounds(*last);
    EXPECT_EQ(counted->asked, asked);
    // After a change the bounds read before the next frame see it.
    list.items[0]->gameObject().GetComponent<LayoutElement>()->set_preferredHeight(80);
    Canvas::ForceUpdateBounds(*last);
    EXPECT_GT(counted->asked, asked);
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 95, 200, 235}));
}

TEST_F(CanvasPassTest, EachKindOfChangeRelaysOutAtTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(List&)> change;
        std::vector<float> tops;
    } cases[] = {
        {"a preferred height", [](List& l) { l.items[0]->gameObject().GetComponent<LayoutElement>()->set_preferredHeight(80); },
         {10, 95, 200}},
        {"the group's spacing", [](List& l) { l.group->set_spacing(15); }, {10, 75, 190}},
        {"the group's padding", [](List& l) { l.group->set_padding({0, 0, 20, 0}); }, {20, 75, 180}},
        {"an item hidden", [](List& l) { l.items[1]->gameObject().SetActive(false); }, {10, 65}},
        {"an item's layout element disabled",
         [](List& l) { l.items[1]->gameObject().GetComponent<LayoutElement>()->set_enabled(false); }, {10, 65, 70}},
        {"an item ignoring layout", [](List& l) { l.items[0]->gameObject().GetComponent<LayoutElement>()->set_ignoreLayout(true); },
         {10, 10, 115}},  // the ignored item stays where it was
        {"an item destroyed", [](List& l) { Destroy(&l.items[0]->gameObject()); }, {10, 115}},
        {"an item moved first", [](List& l) { l.items[2]->SetAsFirstSibling(); }, {10, 45, 100}},
        {"an item added", [this](List& l) { Rect("Late", {}, {10, 20}, &l.rect->gameObject()); }, {10, 65, 170, 205}},
    };
    for (const Case& c : cases) {
        List list = MakeList(nullptr);
        Settle();
        ASSERT_EQ(Tops(list), (std::vector<float>{10, 65, 170})) << c.what;
        const int passes = canvas->passCount();
        c.change(list);
        engine().RunFrames(2);  // a destroy lands at the end of the first
        EXPECT_GT(canvas->passCount(), passes) << c.what;
        EXPECT_EQ(Tops(list), c.tops) << c.what;
        Settle();
        Destroy(&list.rect->gameObject());
        engine().RunFrame();
    }
}

TEST_F(CanvasPassTest, MeshesRebuildOnlyForWhatChanged) {
    Image* image = Graphic<Image>("Image", {0, 0}, {100, 100});
    Text* text = Graphic<Text>("Text", {0, 200}, {300, 40});
    text->set_text("1");
    Settle();
    const int imageBuilds = image->meshBuildCount(), textBuilds = text->meshBuildCount();
    text->set_text("2");
    engine().RunFrame();
    EXPECT_EQ(text->meshBuildCount(), textBuilds + 1);
    EXPECT_EQ(image->meshBuildCount(), imageBuilds);
    image->set_color(Color::red());
    engine().RunFrame();
    EXPECT_EQ(image->meshBuildCount(), imageBuilds + 1);
    EXPECT_EQ(image->mesh().vertices()[0].color, ToColor32(Color::red()));
    image->rectTransform()->set_sizeDelta({50, 50});
    engine().RunFrame();
    EXPECT_EQ(image->meshBuildCount(), imageBuilds + 2);
    EXPECT_EQ(image->mesh().vertices()[2].position, (Vector3{25, 25, 0}));
}

TEST_F(CanvasPassTest, AScreenResizeReachesStretchedRectanglesAndTheirMeshes) {
    Image* full = Graphic<Image>("Full", {0, 0}, {0, 0});
    full->rectTransform()->SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Settle();
    Screen::SetResolution(800, 600);
    engine().RunFrame();
    EXPECT_EQ(full->rectTransform()->rect().size(), (Vector2{800, 600}));
    EXPECT_EQ(full->mesh().vertices()[2].position, (Vector3{400, 300, 0}));
}

TEST_F(CanvasPassTest, AMovedRectangleFollowsItsParentsResizeFromWhereItWasPut) {
    // A local position set through the Transform becomes the anchored position at the
    // frame's pass; a later resize of the parent moves it with its anchors.
    RectTransform* parent = Rect("Parent", {0, 0}, {200, 200});
    RectTransform* child = Rect("Child", {0, 0}, {20, 20}, &parent->gameObject(), {1, 1}, {1, 1});
    Settle();
    child->set_localPosition({50, 60, 0});
    engine().RunFrame();
    parent->set_sizeDelta({400, 400});
    engine().RunFrame();
    EXPECT_EQ(child->localPosition(), (Vector3{150, 160, 0}));
}

TEST_F(CanvasPassTest, AnItemMovedToAnotherCanvasRelaysOutBoth) {
    auto [otherObject, other, mine, theirs] = MakeTwoLists();
    Settle();
    const int otherPasses = other->passCount();
    mine.items[0]->SetParent(theirs.rect, false);
    mine.items[0]->SetAsFirstSibling();
    engine().RunFrame();
    EXPECT_EQ(Tops(mine), (std::vector<float>{10, 115}));
    EXPECT_EQ(Tops(theirs), (std::vector<float>{10, 65, 120, 225}));
    EXPECT_GT(other->passCount(), otherPasses);
    Destroy(otherObject);
    engine().RunFrame();
    Canvas::ForceUpdateCanvases();  // the destroyed canvas is gone from what it walks
    EXPECT_EQ(Tops(mine), (std::vector<float>{10, 115}));
}

TEST_F(CanvasPassTest, AChangeUnderOneCanvasLeavesTheOthersAlone) {
    auto [otherObject, other, mine, theirs] = MakeTwoLists();
    Settle();
    const int passes = canvas->passCount(), otherPasses = other->passCount();
    theirs.items[0]->gameObject().GetComponent<LayoutElement>()->set_preferredHeight(20);
    theirs.items[2]->gameObject().GetComponent<Image>()->set_color(Color::red());
    theirs.items[1]->set_localScale({2, 2, 1});
    engine().RunFrame();
    EXPECT_EQ(canvas->passCount(), passes);
    EXPECT_GT(other->passCount(), otherPasses);
    EXPECT_EQ(Tops(theirs), (std::vector<float>{10, 35, 140}));
    EXPECT_EQ(Tops(mine), (std::vector<float>{10, 65, 170}));
}

TEST_F(CanvasPassTest, CopiesOfATemplateAreLaidOutAndMeshedOnTheirFirstFrame) {
    Settle();
    GameObject* prefab = GameObject::CreateTemplate("Prefab");
    prefab->AddComponent<RectTransform>()->set_sizeDelta({300, 500});
    prefab->AddComponent<VerticalLayoutGroup>()->set_childForceExpandHeight(false);
    for (float h : {40.f, 60.f}) {
        GameObject* item = GameObject::Create("Item", &prefab->transform());
        item->AddComponent<RectTransform>();
        item->AddComponent<LayoutElement>()->set_preferredHeight(h);
        item->AddComponent<Image>();
    }
    GameObject* copy = Instantiate(*prefab, &canvasObject->transform());
    engine().RunFrame();
    auto& copyRect = static_cast<RectTransform&>(copy->transform());
    List l{&copyRect, copy->GetComponent<VerticalLayoutGroup>(), {}};
    EXPECT_EQ(Tops(l), (std::vector<float>{0, 40}));
    for (Image* img : copy->GetComponentsInChildren<Image>()) EXPECT_EQ(img->meshBuildCount(), 1);
    // A second copy, from the laid-out first, starts marked as well.
    GameObject* second = Instantiate(*copy, &canvasObject->transform());
    engine().RunFrame();
    for (Image* img : second->GetComponentsInChildren<Image>()) EXPECT_EQ(img->meshBuildCount(), 1);
}

TEST_F(CanvasPassTest, ChangesWhileHiddenOrUnderANestedCanvasApplyWhenShown) {
    GameObject* window = &Rect("Window", {0, 0}, {400, 800})->gameObject();
    window->AddComponent<Canvas>()->set_overrideSorting(true);
    List list = MakeList(window);
    Settle();
    window->SetActive(false);
    list.items[0]->gameObject().GetComponent<LayoutElement>()->set_preferredHeight(20);
    Settle();
    window->SetActive(true);
    engine().RunFrame();
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 35, 140}));
    canvas->set_enabled(false);
    list.group->set_spacing(0);
    Settle();
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 35, 140}));  // a disabled root canvas does no pass
    canvas->set_enabled(true);
    engine().RunFrame();
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 30, 130}));
}

// A nested canvas does nothing of its own: it sleeps until a change of the scene's
// shape may have made it topmost, and passes as a root from the frame it is one.
TEST_F(CanvasPassTest, ANestedCanvasSleepsUntilItIsTopmost) {
    GameObject* window = &Rect("Window", {0, 0}, {400, 800})->gameObject();
    auto* nested = window->AddComponent<Canvas>();
    List list = MakeList(window);
    Settle();
    EXPECT_TRUE(IsAsleep(*nested));
    EXPECT_EQ(nested->passCount(), 0);
    window->transform().SetParent(nullptr, false);
    EXPECT_FALSE(IsAsleep(*nested));
    list.group->set_spacing(0);
    engine().RunFrame();
    EXPECT_EQ(nested->passCount(), 1);
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 60, 160}));
    EXPECT_FALSE(IsAsleep(*nested)) << "a root canvas";
    window->transform().SetParent(&canvasObject->transform(), false);
    list.group->set_spacing(5);
    Settle();
    EXPECT_TRUE(IsAsleep(*nested));
    EXPECT_EQ(nested->passCount(), 1);
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 65, 170}));
}

// A component that changes nothing a pass reads.
class Inert : public Component {};

TEST_F(CanvasPassTest, AChangeOutsideEveryCanvasPassesNone) {
    List list = MakeList(nullptr);
    GameObject* world = GameObject::Create("World");
    GameObject* prop = GameObject::Create("Prop", &world->transform());
    GameObject* other = GameObject::Create("Other", &world->transform());
    Inert* inert = prop->AddComponent<Inert>();
    Settle();
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"an object made", [] { GameObject::Create("Made"); }},
        {"a child made", [&] { GameObject::Create("Child", &prop->transform()); }},
        {"a component added", [&] { prop->AddComponent<Inert>(); }},
        {"a component disabled", [&] { inert->set_enabled(false); }},
        {"a component enabled", [&] { inert->set_enabled(true); }},
        {"an object hidden", [&] { prop->SetActive(false); }},
        {"an object shown", [&] { prop->SetActive(true); }},
        {"an object re-parented", [&] { prop->transform().SetParent(&other->transform(), false); }},
        {"an object reordered", [&] { prop->transform().SetAsFirstSibling(); }},
        {"an object copied", [&] { Instantiate(*other); }},
        {"a component destroyed", [&] { Destroy(prop->GetComponents<Inert>().back()); }},
        {"an object destroyed", [&] { Destroy(other); }},
    };
    for (const Case& c : cases) {
        const int passes = canvas->passCount();
        c.change();
        engine().RunFrames(2);
        EXPECT_EQ(canvas->passCount(), passes) << c.what;
    }
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 65, 170}));
}

TEST_F(CanvasPassTest, EachKindOfShapeChangeUnderACanvasPassesIt) {
    GameObject* outside = GameObject::Create("Outside");
    struct Case {
        const char* what;
        std::function<void(List&)> change;
    } cases[] = {
        {"a child made", [](List& l) { GameObject::Create("Child", &l.items[0]->transform()); }},
        {"a component added", [](List& l) { l.items[0]->gameObject().AddComponent<Inert>(); }},
        {"a component disabled", [](List& l) { l.items[0]->gameObject().GetComponent<Image>()->set_enabled(false); }},
        {"a component destroyed", [](List& l) { Destroy(l.items[0]->gameObject().GetComponent<Image>()); }},
        {"an object hidden", [](List& l) { l.items[0]->gameObject().SetActive(false); }},
        {"an object reordered", [](List& l) { l.items[0]->SetAsLastSibling(); }},
        {"an object destroyed", [](List& l) { Destroy(&l.items[0]->gameObject()); }},
        {"an object moved out", [outside](List& l) { l.items[0]->SetParent(&outside->transform(), false); }},
        {"an object moved in", [outside](List& l) { GameObject::Create("In", &outside->transform())->transform().SetParent(l.rect); }},
        {"an object copied in", [](List& l) { Instantiate(l.items[0]->gameObject(), l.rect); }},
    };
    for (const Case& c : cases) {
        List list = MakeList(nullptr);
        Settle();
        const int passes = canvas->passCount();
        c.change(list);
        engine().RunFrames(2);  // a destroy lands at the end of the first
        EXPECT_GT(canvas->passCount(), passes) << c.what;
        Settle();
        Destroy(&list.rect->gameObject());
        engine().RunFrame();
    }
    // What was enabled or shown again passes too.
    List list = MakeList(nullptr);
    Image* image = list.items[2]->gameObject().GetComponent<Image>();
    image->set_enabled(false);
    list.items[1]->gameObject().SetActive(false);
    Settle();
    int passes = canvas->passCount();
    image->set_enabled(true);
    engine().RunFrame();
    EXPECT_GT(canvas->passCount(), passes) << "a component enabled";
    passes = canvas->passCount();
    list.items[1]->gameObject().SetActive(true);
    engine().RunFrame();
    EXPECT_GT(canvas->passCount(), passes) << "an object shown";
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 65, 170}));
}

TEST_F(CanvasPassTest, ASceneLoadLeavesAKeptCanvasAloneUnlessItBuildsUnderIt) {
    List list = MakeList(nullptr);
    DontDestroyOnLoad(canvasObject);
    GameObject::Create("Level");
    SceneManager::Register(0, "Plain", [] { GameObject::Create("Ground"); });
    SceneManager::Register(1, "WithItem", [] {
        GameObject* item = GameObject::Create("Item", &GameObject::Find("List")->transform());
        item->AddComponent<RectTransform>();
        item->AddComponent<LayoutElement>()->set_preferredHeight(20);
    });
    Settle();
    int passes = canvas->passCount();
    SceneManager::LoadScene("Plain");
    engine().RunFrames(2);
    EXPECT_EQ(canvas->passCount(), passes);
    SceneManager::LoadScene("WithItem");
    engine().RunFrames(2);
    EXPECT_GT(canvas->passCount(), passes);
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 65, 170, 205}));
}

TEST_F(CanvasPassTest, ACanvasTopmostAgainAppliesWhatChangedUnderItMeanwhile) {
    // A window canvas that has passed on its own is put under the game canvas; what
    // changes under it then marks the game canvas. Once it is topmost again, by a move
    // or by the canvas above going, its own pass must not be skipped.
    struct Case {
        const char* what;
        std::function<void(GameObject& between, GameObject& holder)> release;
    } cases[] = {
        {"what holds it moved to the root", [](GameObject& between, GameObject&) { between.transform().SetParent(nullptr, false); }},
        {"the canvas above destroyed",
         [](GameObject&, GameObject& holder) {
             // Disabled first: its pass would otherwise catch the change before the destroy lands.
             holder.GetComponent<Canvas>()->set_enabled(false);
             Destroy(holder.GetComponent<Canvas>());
         }},
    };
    for (const Case& c : cases) {
        GameObject* window = GameObject::Create("Window");
        window->AddComponent<RectTransform>()->set_sizeDelta({400, 800});
        auto* own = window->AddComponent<Canvas>();
        List list = MakeList(window);
        GameObject* holder = GameObject::Create("Holder");
        holder->AddComponent<RectTransform>();
        holder->AddComponent<Canvas>();
        GameObject* between = GameObject::Create("Between", &holder->transform());
        between->AddComponent<RectTransform>();
        Settle();
        ASSERT_GT(own->passCount(), 0) << c.what;
        window->transform().SetParent(&between->transform(), false);
        engine().RunFrame();
        list.items[0]->gameObject().GetComponent<LayoutElement>()->set_preferredHeight(20);
        engine().RunFrame();  // laid out by the holder's pass
        list.group->set_spacing(0);
        c.release(*between, *holder);
        engine().RunFrames(2);
        EXPECT_EQ(Tops(list), (std::vector<float>{10, 30, 130})) << c.what;
        Destroy(between);
        Destroy(holder);
        engine().RunFrame();
    }
}

TEST_F(CanvasPassTest, AGraphicsChangeRebuildsItAndTheLayoutsAboveItOnly) {
    // A countdown's text in a row that sizes it, beside an icon; elsewhere a list whose
    // layout counts what it is asked.
    RectTransform* row = Rect("Row", {0, -300}, {400, 40});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->set_childForceExpandWidth(false);
    Text* count = Graphic<Text>("Count", {}, {10, 10}, &row->gameObject());
    count->set_fontSize(20);
    count->set_text("59");
    Image* icon = Graphic<Image>("Icon", {}, {10, 10}, &row->gameObject());
    icon->gameObject().AddComponent<LayoutElement>()->set_preferredWidth(30);
    List list = MakeList(nullptr);
    const CountingElement* counted = Rect("Counted", {}, {10, 10}, &list.rect->gameObject())->gameObject().AddComponent<CountingElement>();
    Settle();
    const auto iconLeft = [&] { return icon->rectTransform()->localPosition().x + icon->rectTransform()->rect().x; };
    ASSERT_EQ(count->rectTransform()->rect().width, 20);
    ASSERT_EQ(iconLeft(), -180);
    const int passes = canvas->passCount(), asked = counted->asked;
    const int textBuilds = count->meshBuildCount(), iconBuilds = icon->meshBuildCount();

    // The same width: its mesh only.
    count->set_text("58");
    engine().RunFrame();
    EXPECT_EQ(canvas->passCount(), passes + 1);
    EXPECT_EQ(count->meshBuildCount(), textBuilds + 1);
    EXPECT_EQ(icon->meshBuildCount(), iconBuilds);
    EXPECT_EQ(counted->asked, asked);
    EXPECT_EQ(iconLeft(), -180);

    // Wider: the row lays out again in the same frame, the icon moves, the meshes follow.
    count->set_text("100");
    engine().RunFrame();
    EXPECT_EQ(count->rectTransform()->rect().width, 30);
    EXPECT_EQ(iconLeft(), -170);
    EXPECT_EQ(count->meshBuildCount(), textBuilds + 2);
    EXPECT_EQ(count->mesh().vertices()[0].position.x, -15);
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 65, 170, 205}));
    Settle();

    // With another kind of change in the same frame, the whole pass runs and sees both.
    const int before = counted->asked;
    count->set_text("7");
    list.items[0]->gameObject().GetComponent<LayoutElement>()->set_preferredHeight(80);
    engine().RunFrame();
    EXPECT_GT(counted->asked, before);
    EXPECT_EQ(count->rectTransform()->rect().width, 10);
    EXPECT_EQ(iconLeft(), -190);
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 95, 200, 235}));
}

TEST_F(CanvasPassTest, AGraphicsChangeAfterAMoveOrWhileUnderAnotherCanvasIsNotTakenAlone) {
    // A graphic's change counts alone only while nothing else marked the canvas: a move
    // before it still reaches the rectangles.
    RectTransform* parent = Rect("Parent", {0, 0}, {200, 200});
    Image* image = Graphic<Image>("Image", {0, 0}, {20, 20}, &parent->gameObject());
    image->rectTransform()->SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Settle();
    parent->set_sizeDelta({100, 100});
    image->set_color(Color::red());
    engine().RunFrame();
    EXPECT_EQ(image->rectTransform()->rect().size(), (Vector2{100, 100}));
    EXPECT_EQ(image->mesh().vertices()[2].position, (Vector3{50, 50, 0}));
    EXPECT_EQ(image->mesh().vertices()[0].color, ToColor32(Color::red()));
    // A window canvas's graphic marked while it is topmost, then the window is put
    // under the game canvas and its layout changed there: back on its own, it lays out.
    GameObject* window = GameObject::Create("Window");
    window->AddComponent<RectTransform>()->set_sizeDelta({400, 800});
    window->AddComponent<Canvas>();
    List list = MakeList(window);
    Image* badge = Graphic<Image>("Badge", {0, 0}, {10, 10}, window);
    GameObject* between = GameObject::Create("Between", &canvasObject->transform());
    between->AddComponent<RectTransform>();
    Settle();
    badge->set_color(Color::red());
    window->transform().SetParent(&between->transform(), false);
    list.group->set_spacing(0);
    between->transform().SetParent(nullptr, false);
    engine().RunFrame();
    EXPECT_EQ(Tops(list), (std::vector<float>{10, 60, 160}));
}

}  // namespace
}  // namespace engine::ui::test

/*
 * Checks where layout groups put their children, how sizes are settled between competing layout
 * elements, and when the canvas lays out again. The table tests build a new group for each row,
 * call ForceRebuildLayoutImmediate to get positions without a frame, compare, and destroy the
 * group. The later tests leave the work to the canvas by running frames, so they also cover what
 * must trigger a pass and what must not. Positions are compared as edges, worked out from
 * localPosition and rect, or as anchoredPosition, which for these children is the centre measured
 * from the list's top left corner.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

using LayoutTest = UITest;

struct Child {
    float preferred;     // preferred height (width for horizontal groups); < 0: none
    // Negative means no value, as for preferred. sizeDelta matters only in the case where the
    // group does not control heights.
    float flexible = -1;
    Vector2 sizeDelta{40, 40};
};

// Each child's (top offset from the group's top edge, height), read from its rectangle.
std::vector<std::pair<float, float>> Spans(RectTransform& group, const std::vector<RectTransform*>& kids) {
    std::vector<std::pair<float, float>> out;
    const float top = group.rect().yMax();
    for (RectTransform* k : kids) {
        // localPosition places the child's pivot and yMax is the distance from there to its top
        // edge, so the sum is that edge in the group's space whatever the pivot. This holds while
        // the children are neither scaled nor rotated.
        float childTop = k->localPosition().y + k->rect().yMax();
        out.emplace_back(top - childTop, k->rect().height);
    }
    return out;
}

// Each top is the previous top plus its height plus 5: 10, then 10 + 50 + 5 = 65, then 65 + 100 +
// 5 = 170. With one flexible child the whole surplus goes there, 100 + 290 = 390, which moves the
// last child to 65 + 390 + 5 = 460. In the last row the preferred heights 50 and 100 are set but
// must have no effect.
TEST_F(LayoutTest, VerticalGroupsStackTheirChildrenByTheirSizes) {
    struct Case {
        const char* what;
        bool control, expand;
        std::vector<Child> children;
        std::vector<std::pair<float, float>> spans;  // from the top, with padding 10 and spacing 5
    } cases[] = {
        {"preferred heights", true, false, {{50}, {100}, {30}}, {{10, 50}, {65, 100}, {170, 30}}},
        // 500 - 20 padding - 10 spacing - 180 preferred = 290 spread over three flexible children.
        {"expanded", true, true, {{50}, {100}, {30}}, {{10, 50 + 290 / 3.f}, {65 + 290 / 3.f, 100 + 290 / 3.f}, {170 + 580 / 3.f, 30 + 290 / 3.f}}},
        {"one flexible child takes the surplus", true, false, {{50}, {100, 1}, {30}}, {{10, 50}, {65, 390}, {460, 30}}},
        {"sizes left alone", false, false, {{50, -1, {10, 20}}, {100, -1, {10, 60}}}, {{10, 20}, {35, 60}}},
    };
    for (const Case& c : cases) {
        RectTransform* group = Rect("Group", {0, 0}, {300, 500});
        auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
        // Left, right, top, bottom. The unequal pairs would expose a swap of the axes: 300 - 10 =
        // 290 across, but 500 - 20 = 480 down.
        v->set_padding({5, 5, 10, 10});
        v->set_spacing(5);
        v->set_childControlHeight(c.control);
        v->set_childForceExpandHeight(c.expand);
        std::vector<RectTransform*> kids;
        for (const Child& ch : c.children) {
            RectTransform* k = Rect("Item", {}, ch.sizeDelta, &group->gameObject());
            auto* le = k->gameObject().AddComponent<LayoutElement>();
            le->set_preferredHeight(ch.preferred);
            le->set_flexibleHeight(ch.flexible);
            kids.push_back(k);
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
        auto spans = Spans(*group, kids);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.what;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_NEAR(spans[i].first, c.spans[i].first, 1e-3f) << c.what << " child " << i;
            EXPECT_NEAR(spans[i].second, c.spans[i].second, 1e-3f) << c.what << " child " << i;
            // Across: the width less the padding, from the left padding.
            EXPECT_NEAR(kids[i]->rect().width, 290, 1e-3f) << c.what;
            // The group's left edge is at -150 and the left padding is 5.
            EXPECT_NEAR(kids[i]->localPosition().x + kids[i]->rect().x, -145, 1e-3f) << c.what;
        }
        // Padding, gaps and the children's own heights, without any share of the surplus: 20 + 10
        // + 180 = 210 for the first three rows and 20 + 5 + 80 = 105 for the last. Each row needs
        // at least one child, as size() - 1 is unsigned.
        EXPECT_NEAR(v->preferredHeight(), 20 + 5 * (c.children.size() - 1) +
                                              [&] {
                                                  float s = 0;
                                                  for (auto& ch : c.children) s += c.control ? ch.preferred : ch.sizeDelta.y;
                                                  return s;
                                              }(),
                    1e-3f)
            << c.what;
        Destroy(&group->gameObject());
        engine().RunFrame();
    }
}

TEST_F(LayoutTest, ARectangleReportsTheLargestSizeOfItsHighestPriorityElements) {
    // Each size is settled on its own: an element with no value for one size (negative)
    // leaves that size to the others whatever its priority, and the preferred size is
    // never below the minimum.
    struct Element {
        int priority;
        float minW, prefW, flexW, minH, prefH, flexH;
        bool enabled = true, ignored = false;
    };
    // In the row with equal priorities the vertical sizes are settled one by one: the minimum is
    // the larger of 30 and 70, the preferred size the larger of 40 and 10, which is then raised
    // from 40 to the minimum of 70. A size that no element gives comes out as 0, not as the
    // negative marker.
    struct Case {
        const char* what;
        std::vector<Element> elements;
        float sizes[6];  // min, preferred, flexible; horizontal then vertical
    } cases[] = {
        {"none", {}, {0, 0, 0, 0, 0, 0}},
        {"one", {{1, 10, 20, 1, 30, 40, 2}}, {10, 20, 1, 30, 40, 2}},
        {"the higher priority wins even when smaller",
         {{1, 50, 60, 5, 70, 80, 6}, {2, 10, 20, 1, 30, 40, 2}},
         {10, 20, 1, 30, 40, 2}},
        {"the largest among equals", {{1, 10, 60, 1, 30, 40, 6}, {1, 50, 20, 5, 70, 10, 2}}, {50, 60, 5, 70, 70, 6}},
        {"a higher one without a value leaves it to the lower",
         {{1, 10, 20, 1, 30, 40, 2}, {3, -1, 90, -1, -1, -1, 9}},
         {10, 90, 1, 30, 40, 9}},
        {"the preferred size never below the minimum", {{1, 50, 20, -1, 30, 10, -1}}, {50, 50, 0, 30, 30, 0}},
        {"disabled and ignoring elements say nothing",
         {{1, 10, 20, 1, 30, 40, 2}, {5, 90, 90, 9, 90, 90, 9, false}, {5, 80, 80, 8, 80, 80, 8, true, true}},
         {10, 20, 1, 30, 40, 2}},
    };
    for (const Case& c : cases) {
        RectTransform* r = Rect("Sized", {}, {10, 10});
        for (const Element& e : c.elements) {
            // All elements go on the same object, so they compete for one rectangle instead of
            // describing several children.
            auto* le = r->gameObject().AddComponent<LayoutElement>();
            le->set_layoutPriority(e.priority);
            le->set_minWidth(e.minW);
            le->set_preferredWidth(e.prefW);
            le->set_flexibleWidth(e.flexW);
            le->set_minHeight(e.minH);
            le->set_preferredHeight(e.prefH);
            le->set_flexibleHeight(e.flexH);
            le->set_ignoreLayout(e.ignored);
            le->set_enabled(e.enabled);
        }
        for (int axis = 0; axis < 2; ++axis) {
            // Axis 0 is horizontal and reads entries 0 to 2; axis 1 is vertical and reads 3 to 5.
            EXPECT_EQ(LayoutUtility::GetMinSize(*r, axis), c.sizes[3 * axis]) << c.what << " axis " << axis;
            EXPECT_EQ(LayoutUtility::GetPreferredSize(*r, axis), c.sizes[3 * axis + 1]) << c.what << " axis " << axis;
            EXPECT_EQ(LayoutUtility::GetFlexibleSize(*r, axis), c.sizes[3 * axis + 2]) << c.what << " axis " << axis;
        }
        // A group reads the same sizes: a fitter sizes the group to its one child's, unless
        // the child ignores layout, which leaves it out of the group.
        bool leftOut = false;
        // One enabled element that ignores layout takes the whole object out of the group, even if
        // another element on it has sizes. A disabled one has no such effect.
        for (const Element& e : c.elements) leftOut = leftOut || (e.ignored && e.enabled);
        RectTransform* group = Rect("Group", {}, {0, 0});
        auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
        v->set_childControlWidth(true);
        v->set_childControlHeight(true);
        auto* fitter = group->gameObject().AddComponent<ContentSizeFitter>();
        // The two axes use different modes, so one pass covers both: the width is compared with
        // the preferred size in entry 1 and the height with the minimum in entry 3. The group has
        // no padding and a single child, so nothing else adds to them.
        fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        fitter->set_verticalFit(ContentSizeFitter::FitMode::MinSize);
        // Moved in only after the direct queries, which therefore saw the rectangle outside any
        // group. From here it belongs to the group and is destroyed with it.
        r->SetParent(&group->transform(), false);
        LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
        EXPECT_EQ(group->rect().width, leftOut ? 0 : c.sizes[1]) << c.what;
        EXPECT_EQ(group->rect().height, leftOut ? 0 : c.sizes[3]) << c.what;
        Destroy(&group->gameObject());
        engine().RunFrame();
    }
}

TEST_F(LayoutTest, HorizontalGroupsAlignWhatDoesNotFill) {
    struct Case {
        TextAnchor alignment;
        // The children need 50 + 10 + 90 = 150 of 300, so 150 is left over: none of it goes before
        // the first child, half, or all.
        float firstLeft;  // from the group's left edge
    } cases[] = {{TextAnchor::UpperLeft, 0}, {TextAnchor::MiddleCenter, 75}, {TextAnchor::LowerRight, 150}};
    for (const Case& c : cases) {
        RectTransform* group = Rect("Row", {0, 0}, {300, 100});
        auto* h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
        // With expansion on, the surplus would be shared among the children and nothing would be
        // left for the alignment to move.
        h->set_childForceExpandWidth(false);
        h->set_childForceExpandHeight(false);
        h->set_spacing(10);
        h->set_childAlignment(c.alignment);
        std::vector<RectTransform*> kids;
        for (float w : {50.f, 90.f}) {
            RectTransform* k = Rect("Tab", {}, {1, 1}, &group->gameObject());
            auto* le = k->gameObject().AddComponent<LayoutElement>();
            le->set_preferredWidth(w);
            le->set_preferredHeight(40);
            kids.push_back(k);
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
        const float left = group->rect().x;
        EXPECT_NEAR(kids[0]->localPosition().x + kids[0]->rect().x - left, c.firstLeft, 1e-3f);
        // The second child follows the first one's 50 and the spacing of 10, whatever the
        // alignment.
        EXPECT_NEAR(kids[1]->localPosition().x + kids[1]->rect().x - left, c.firstLeft + 60, 1e-3f);
        EXPECT_NEAR(kids[1]->rect().width, 90, 1e-3f);
        Destroy(&group->gameObject());
        engine().RunFrame();
    }
}

TEST_F(LayoutTest, GridsFillRowsByTheirConstraint) {
    // Three cells and two gaps take 3 * 100 + 2 * 10 = 320 of the 330; a fourth would need 430.
    // With two fixed columns the fifth cell starts a third row.
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        std::vector<Vector2> cells;  // (column, row) of each child
    } cases[] = {
        {GridLayoutGroup::Constraint::Flexible, 5, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},  // 3 fit in 330
        {GridLayoutGroup::Constraint::FixedColumnCount, 5, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
    };
    for (const Case& c : cases) {
        RectTransform* g = Rect("Grid", {0, 0}, {330, 400});
        auto* grid = g->gameObject().AddComponent<GridLayoutGroup>();
        grid->set_cellSize({100, 50});
        grid->set_spacing({10, 5});
        grid->set_constraint(c.constraint);
        // Set in both cases, but only the fixed column count may use it: the flexible grid must
        // still reach three columns.
        grid->set_constraintCount(2);
        std::vector<RectTransform*> kids;
        for (int i = 0; i < c.count; ++i) kids.push_back(Rect("Cell", {}, {1, 1}, &g->gameObject()));
        LayoutRebuilder::ForceRebuildLayoutImmediate(*g);
        for (int i = 0; i < c.count; ++i) {
            const float x = kids[i]->localPosition().x + kids[i]->rect().x - g->rect().x;
            const float y = g->rect().yMax() - (kids[i]->localPosition().y + kids[i]->rect().yMax());
            // One step is the cell plus its spacing: 100 + 10 across and 50 + 5 down, with y
            // measured downwards from the top edge.
            EXPECT_NEAR(x, c.cells[i].x * 110, 1e-3f) << i;
            EXPECT_NEAR(y, c.cells[i].y * 55, 1e-3f) << i;
            EXPECT_EQ(kids[i]->rect().size(), (Vector2{100, 50}));
        }
        Destroy(&g->gameObject());
        engine().RunFrame();
    }
}

TEST_F(LayoutTest, FittersAndTextSizeTheirRectangles) {
    RectTransform* content = Rect("Content", {0, 0}, {200, 10});
    auto* v = content->gameObject().AddComponent<VerticalLayoutGroup>();
    v->set_childForceExpandHeight(false);
    auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* label = Rect("Label", {}, {1, 1}, &content->gameObject())->gameObject().AddComponent<Text>();
    label->set_fontSize(20);               // 10 pixels a Latin character, 23 a line
    label->set_text("aaaa bbbb cccc dddd");  // 190 wide: two lines in 100, one in 200
    engine().RunFrame();                   // laid out by the canvas
    // The fitter replaces the starting height of 10 with that of a single line, as 190 fits in
    // 200.
    EXPECT_NEAR(content->rect().height, 23, 1e-3f);
    EXPECT_NEAR(label->rectTransform()->rect().width, 200, 1e-3f);

    // Only the width changes here; the fitter owns the height. \"aaaa bbbb\" takes 90 and a third
    // word would make it 140, so the text breaks once.
    content->set_sizeDelta({100, content->sizeDelta().y});
    engine().RunFrame();
    // Correct after a single frame, so the new width has to be applied before the height is asked
    // for: the text's height depends on where it wraps.
    EXPECT_NEAR(content->rect().height, 46, 1e-3f);
    // The preferred width is that of the unwrapped text, so it does not follow the narrower
    // rectangle.
    EXPECT_NEAR(label->preferredWidth(), 190, 1e-3f);
}

TEST_F(LayoutTest, TheCanvasRelaysOutOnlyWhenInputsChange) {
    RectTransform* list = Rect("List", {0, 0}, {100, 300});
    list->gameObject().AddComponent<VerticalLayoutGroup>()->set_childForceExpandHeight(false);
    // Children start at 1 x 1, so any other size seen later was given by the layout.
    auto add = [&](const char* name) {
        RectTransform* k = Rect(name, {}, {1, 1}, &list->gameObject());
        k->gameObject().AddComponent<LayoutElement>()->set_preferredHeight(40);
        return k;
    };
    RectTransform* a = add("A");
    engine().RunFrame();
    // The centre of a 40-unit child at the top of the list. Without forced expansion it does not
    // grow into the remaining 260.
    EXPECT_NEAR(a->anchoredPosition().y, -20, 1e-3f);

    // A tween on a laid-out child holds: nothing the layout reads has changed.
    TweenAnchorPosX(*a, 30, 0.1f);
    // Ten frames outlast the 0.1 second tween, so the position has also had time to be overwritten
    // if a pass were run needlessly.
    engine().RunFrames(10);
    EXPECT_NEAR(a->anchoredPosition().x, 30, 1e-3f);

    RectTransform* b = add("B");
    engine().RunFrame();
    // A new child changes the layout's input, so the whole list is placed again and A loses its
    // tweened 30 for the centre of the 100-unit width.
    EXPECT_NEAR(a->anchoredPosition().x, 50, 1e-3f);  // laid out again
    // Below A's 40, plus half of its own 40.
    EXPECT_NEAR(b->anchoredPosition().y, -60, 1e-3f);
    b->gameObject().SetActive(false);
    // Changing a preferred height on an existing element has to cause a pass, just as adding a
    // child did.
    a->gameObject().GetComponent<LayoutElement>()->set_preferredHeight(80);
    engine().RunFrame();
    EXPECT_NEAR(a->rect().height, 80, 1e-3f);
}

// A list whose groups fit their own rows (a shop's content): the list's height counts each
// group at the height its fitter gives it, not at the height it had when the pass began.
TEST_F(LayoutTest, AFittedListCountsItsFittedGroupsAtTheirNewHeights) {
    // Stretched along the parent's top edge with the pivot there, so the content grows downwards
    // as the fitter raises its height.
    RectTransform* content = Rect("Content", {0, 0}, {0, 0}, nullptr, {0, 1}, {1, 1});
    content->set_pivot({0.5f, 1});
    auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
    // Without height control the list counts each group at the height its rectangle has, which is
    // the value the group's own fitter writes. The inner fitters therefore have to finish before
    // this list adds up.
    column->set_childControlHeight(false);
    column->set_childForceExpandHeight(false);
    column->set_spacing(20);
    content->gameObject().AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto addGroup = [&](int rows) {
        // Starts with no height, so a list that read it too early would come out short by the
        // whole group.
        RectTransform* group = Rect("Group", {}, {300, 0}, &content->gameObject());
        auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
        v->set_childControlHeight(false);
        v->set_childForceExpandHeight(false);
        group->gameObject().AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
        // Rows have no layout element; their own 420 counts because the group does not control
        // heights either.
        for (int i = 0; i < rows; ++i) Rect("Row", {}, {300, 420}, &group->gameObject());
        return group;
    };
    // One group a frame, then a frame with none, as the list fills.
    float expected = -20;
    // Starting at -20 cancels one gap, as n groups have n - 1 of them: -20 + 860 + 440 + 860 =
    // 2140, which is 5 rows of 420 and 2 gaps of 20.
    for (int rows : {2, 1, 2}) {
        addGroup(rows);
        expected += 420 * rows + 20;
        engine().RunFrame();
    }
    engine().RunFrame();
    EXPECT_NEAR(content->rect().height, expected, 1e-3f);
}

// The layout keeps what each rectangle's components are between passes: adding,
// destroying or copying components must still be seen at the next pass.
TEST_F(LayoutTest, ComponentsAddedDestroyedOrCopiedAreSeenByTheNextPass) {
    RectTransform* list = Rect("List", {0, 0}, {100, 300});
    list->gameObject().AddComponent<VerticalLayoutGroup>()->set_childForceExpandHeight(false);
    RectTransform* a = Rect("A", {}, {1, 1}, &list->gameObject());
    RectTransform* b = Rect("B", {}, {1, 1}, &list->gameObject());
    b->gameObject().AddComponent<LayoutElement>()->set_preferredHeight(30);
    engine().RunFrame();
    // A has nothing that reports a size, so its starting height of 1 is replaced by 0 and B begins
    // at the very top, its centre at half of 30.
    EXPECT_NEAR(a->rect().height, 0, 1e-3f);
    EXPECT_NEAR(b->anchoredPosition().y, -15, 1e-3f);

    // Added after a pass has already seen A without one. B's new centre shows whether it was
    // noticed: 50 + 15 = 65. The pointer is kept for the removal at the end.
    auto* element = a->gameObject().AddComponent<LayoutElement>();
    element->set_preferredHeight(50);
    engine().RunFrame();
    EXPECT_NEAR(a->rect().height, 50, 1e-3f);
    EXPECT_NEAR(b->anchoredPosition().y, -65, 1e-3f);

    // A second element on the same object: the first still asks for 50, yet the ignoring one
    // decides for the whole rectangle.
    a->gameObject().AddComponent<LayoutElement>()->set_ignoreLayout(true);
    engine().RunFrame();
    EXPECT_NEAR(b->anchoredPosition().y, -15, 1e-3f);  // A left the layout

    // Carries both of A's elements, including the ignoring one, and is placed last in the list.
    GameObject* copy = Instantiate(a->gameObject(), list);
    engine().RunFrame();
    // The cast holds because the copy has the same kind of transform as A, which was made as a
    // RectTransform.
    auto* c = static_cast<RectTransform*>(&copy->transform());
    EXPECT_NEAR(b->anchoredPosition().y, -15, 1e-3f);  // the copy ignores the layout too
    // Destroys only the ignoring element of each pair, on the copy and then on A, so both come
    // back into the layout with their preferred 50.
    for (LayoutElement* e : copy->GetComponents<LayoutElement>())
        if (e->ignoreLayout()) Destroy(e);
    for (LayoutElement* e : a->gameObject().GetComponents<LayoutElement>())
        if (e->ignoreLayout()) Destroy(e);
    // Two frames, so the checks hold whether the destroyed elements disappear before or after the
    // first frame's layout.
    engine().RunFrame();
    engine().RunFrame();
    EXPECT_NEAR(a->rect().height, 50, 1e-3f);
    EXPECT_NEAR(b->anchoredPosition().y, -65, 1e-3f);
    EXPECT_NEAR(c->rect().height, 50, 1e-3f);
    // A's 50 and B's 30 come first, then half of the copy's own 50.
    EXPECT_NEAR(c->anchoredPosition().y, -105, 1e-3f);  // after B

    // The last element on A, so its height falls back to 0 and B returns to the top. The copy has
    // its own element and is not touched. The pointer must not be used after this.
    Destroy(element);
    engine().RunFrame();
    engine().RunFrame();
    EXPECT_NEAR(b->anchoredPosition().y, -15, 1e-3f);  // A reports nothing any more
}

}  // namespace
}  // namespace engine::ui::test

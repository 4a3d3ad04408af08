/*
 * Checks the reward milestone slider on a small object tree built in code: where the milestone
 * items land, which layout Auto picks, and how far the bar fills. Each test hands milestones to
 * Init, then reads back the item positions or the fill amount that SetValue leaves. Init has to
 * come first, because the milestones it takes decide what a value means as a fraction of the bar.
 * The fixture builds a new tree for each test, so a layout choice or a running tween does not
 * carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "screens/reward/RewardTargetProgressSlider.h"
#include "ui/UIFillSlicedImage.h"

namespace game::test {

namespace {

// A milestone kind of a feature, as the grow box has.
struct StageTarget : RewardTargetData {
    using RewardTargetData::RewardTargetData;
};

class RewardTargetProgressSliderTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        root_ = engine::GameObject::Create("Slider");
        root_->AddComponent<engine::ui::RectTransform>();
        slider_ = root_->AddComponent<RewardTargetProgressSlider>();
        auto* fillGo = engine::GameObject::Create("Fill", &root_->transform());
        fillGo->AddComponent<engine::ui::RectTransform>();
        fill_ = fillGo->AddComponent<UIFillSlicedImage>();
        // The bar starts empty, which gives the animated test a known starting point of 0.
        fill_->set_sliceFillAmount(0);
        auto* items = engine::GameObject::Create("Items", &root_->transform());
        parent_ = items->AddComponent<engine::ui::RectTransform>();
        // A length of 300 gives whole-number positions: three equal steps of 100, or two of 150.
        parent_->set_sizeDelta({300, 40});
        auto* origin = engine::GameObject::Create("Item", &items->transform());
        origin->AddComponent<engine::ui::RectTransform>();
        // The odd height of 7 is a marker: Layouts looks for it on each item to show that a
        // horizontal layout moves x and leaves the template's y alone.
        origin->transform().set_localPosition({0, 7, 0});
        slider_->_progressSlicedImage = fill_;
        slider_->_itemParentTrans = parent_;
        slider_->_originItemGO = origin;
    }
    void TearDown() override {
        // Destroys the tree and runs one frame while the services are still up, before the base
        // class takes them down.
        engine::Destroy(root_);
        engine().RunFrames(1);
        ServicesTest::TearDown();
    }

    // Keeps the order of the given values, so a test can pass them unsorted.
    static std::vector<std::shared_ptr<StageTarget>> Targets(std::vector<int> values) {
        std::vector<std::shared_ptr<StageTarget>> list;
        for (int v : values) list.push_back(std::make_shared<StageTarget>(v));
        return list;
    }
    // Gives one coordinate per item in the slider's own list order, y for a vertical bar and x
    // otherwise.
    std::vector<float> Positions(bool vertical = false) const {
        std::vector<float> out;
        for (engine::GameObject* item : slider_->GetItemGoList())
            out.push_back(vertical ? item->transform().localPosition().y : item->transform().localPosition().x);
        return out;
    }

    engine::GameObject* root_ = nullptr;
    RewardTargetProgressSlider* slider_ = nullptr;
    UIFillSlicedImage* fill_ = nullptr;
    engine::ui::RectTransform* parent_ = nullptr;
};

}  // namespace

TEST_F(RewardTargetProgressSliderTest, Layouts) {
    // One row per layout. With equal distances each milestone owns an equal share of the bar: for
    // 10, 20, 100 the value 15 is one full third plus half of the next, 0.5. With equal density
    // the fill is value / largest milestone, so 75 of 100 gives 0.75. Auto picks density when the
    // steps are even (50, 100) and distance when they are not (25, 100).
    struct Case {
        std::vector<int> values;  // in any order: the slider sorts them
        TargetSliderType asked, chosen;
        std::vector<float> positions;
        // Past the last milestone the layouts differ: with equal distances 500 of 100 stops at
        // 1.0, while with equal density 150 of 100 gives 1.5.
        int current;
        float fill;
    } cases[] = {
        {{20, 100, 10}, TargetSliderType::Auto, TargetSliderType::DivideWithSameDistance, {100, 200, 300}, 15, 0.5f},
        {{10, 20, 100}, TargetSliderType::Auto, TargetSliderType::DivideWithSameDistance, {100, 200, 300}, 100, 1.0f},
        {{10, 20, 100}, TargetSliderType::Auto, TargetSliderType::DivideWithSameDistance, {100, 200, 300}, 500, 1.0f},
        {{10, 20, 100}, TargetSliderType::Auto, TargetSliderType::DivideWithSameDistance, {100, 200, 300}, 5, 1.0f / 6},
        {{10, 20, 100}, TargetSliderType::Auto, TargetSliderType::DivideWithSameDistance, {100, 200, 300}, 20, 2.0f / 3},
        {{25, 100}, TargetSliderType::Auto, TargetSliderType::DivideWithSameDistance, {150, 300}, 25, 0.5f},
        {{100, 50}, TargetSliderType::Auto, TargetSliderType::DivideWithSameDensity, {150, 300}, 75, 0.75f},
        {{50, 100}, TargetSliderType::Auto, TargetSliderType::DivideWithSameDensity, {150, 300}, 150, 1.5f},
        {{10, 20, 100}, TargetSliderType::DivideWithSameDensity, TargetSliderType::DivideWithSameDensity,
         {30, 60, 300}, 50, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.values.size() << " milestones, value " << c.current);
        // Set again for every row, because Init replaces Auto with its choice. Without this the
        // rows after the first would keep the first row's layout.
        slider_->_sliderType = c.asked;
        int dressed = 0;
        // The counter proves both the order and the number of calls: the indexes must arrive as 0,
        // 1, 2 with no gap or repeat.
        slider_->Init(Targets(c.values), [&](engine::Transform&, int index) { EXPECT_EQ(index, dressed++); });
        EXPECT_EQ(slider_->SliderType(), c.chosen);
        EXPECT_EQ(dressed, static_cast<int>(c.values.size()));
        EXPECT_EQ(Positions(), c.positions);
        for (engine::GameObject* item : slider_->GetItemGoList()) EXPECT_EQ(item->transform().localPosition().y, 7);
        slider_->SetValue(c.current, false);
        EXPECT_FLOAT_EQ(slider_->SliderValue(), c.fill);
        EXPECT_EQ(slider_->MaxTargetValue(), *std::max_element(c.values.begin(), c.values.end()));
    }
}

TEST_F(RewardTargetProgressSliderTest, AutoChoiceStaysAndEmptyListKeepsTheAction) {
    int calls = 0;
    slider_->Init(Targets({10, 20, 100}), [&](engine::Transform&, int) { ++calls; });
    slider_->Init(Targets({50, 100}), nullptr);  // would be proportional, but the choice stays
    EXPECT_EQ(slider_->SliderType(), TargetSliderType::DivideWithSameDistance);
    EXPECT_EQ(Positions(), (std::vector<float>{150, 300}));
    // The three calls come from the first Init; the second was given no action, so its two items
    // add nothing.
    EXPECT_EQ(calls, 3);

    slider_->Init(Targets({10, 20}), [&](engine::Transform&, int) { ++calls; });
    // Reset after a list that did have an action, so that a call made from here on would show up
    // as a count above 0.
    calls = 0;
    slider_->Init(std::vector<std::shared_ptr<StageTarget>>{}, nullptr);
    engine().RunFrames(1);
    EXPECT_TRUE(slider_->GetItemGoList().empty());
    // With no milestones the maximum is reported as 1, not 0.
    EXPECT_EQ(slider_->MaxTargetValue(), 1);
    slider_->RefreshItems();  // nothing to dress
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(slider_->OriginItemGO()->activeSelf());  // the template stays hidden

    slider_->_showOriginItem = true;
    slider_->Init(Targets({5}), nullptr);
    EXPECT_TRUE(slider_->OriginItemGO()->activeSelf());
    slider_->RefreshItems();  // a list with entries takes its own action, here none
    EXPECT_EQ(calls, 0);
    slider_->ShowHideItems(false);
    EXPECT_FALSE(slider_->GetItemGoList()[0]->activeSelf());
}

TEST_F(RewardTargetProgressSliderTest, VerticalBarAndEndPoint) {
    fill_->m_SliceFillMethod = UIFillSlicedImage::SliceFillMethod::Vertical;
    parent_->set_sizeDelta({40, 600});
    // Caps the position of the last item only: thirds of 600 are 200, 400 and 600, and the last
    // becomes 500. The whole length still reads 600.
    slider_->_endPointMaxPos = 500;
    slider_->Init(Targets({10, 20, 100}), nullptr);
    EXPECT_EQ(slider_->WholeSliderLength(), 600);
    EXPECT_EQ(Positions(true), (std::vector<float>{200, 400, 500}));
}

TEST_F(RewardTargetProgressSliderTest, AnimatedFillRestartsFromWhereItIs) {
    slider_->Init(Targets({50, 100}), nullptr);
    slider_->SetValue(100, true);
    // No frame has run yet, so the fill has not moved from 0.
    EXPECT_EQ(slider_->SliderValue(), 0);
    engine().RunFor(0.4);
    const float midway = slider_->SliderValue();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    slider_->SetValue(50, true);  // the first tween stops where it is
    engine().RunFrames(1);
    // One frame of the new tween has already run, so the value may be slightly off midway; the
    // tolerance allows for that but not for a jump to 0 or 1.
    EXPECT_NEAR(slider_->SliderValue(), midway, 0.1f);
    engine().RunFor(1.0);
    // Had the first tween kept running, it would have pulled the fill on towards 1.
    EXPECT_FLOAT_EQ(slider_->SliderValue(), 0.5f);
}

}  // namespace game::test

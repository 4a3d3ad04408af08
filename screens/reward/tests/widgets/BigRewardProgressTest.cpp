// The big-reward bar: its boxes take their stages in the bar's order, a bar without
// stages builds nothing, and the big reward's preview shows exactly its items.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardDetailData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/UIBigRewardProgress.h"
#include "ui/TapShowItem.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/UIRewardBoxBase.h"

namespace game::test {
namespace {

// The bar is wired by hand from plain objects, with its fields set as an asset would set them. A
// test fills the stage list itself and calls InitUI, which builds the boxes through the slider.
class BigRewardProgressTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        root_ = Ui("Bar");
        slider_ = root_->AddComponent<RewardTargetProgressSlider>();
        auto* fill = Ui("Fill", root_)->AddComponent<UIFillSlicedImage>();
        fill->set_sliceFillAmount(0);
        engine::GameObject* items = Ui("Items", root_);
        dynamic_cast<engine::ui::RectTransform&>(items->transform()).set_sizeDelta({300, 40});
        engine::GameObject* origin = Ui("Item", items);
        // The box component sits on a child of the item, not on the item itself. That is why the
        // tests look for it among the children of each built item.
        Ui("Box", origin)->AddComponent<UIRewardBoxBase>();
        slider_->_progressSlicedImage = fill;
        slider_->_itemParentTrans = dynamic_cast<engine::ui::RectTransform*>(&items->transform());
        slider_->_originItemGO = origin;
        bar_ = root_->AddComponent<UIBigRewardProgressBase>();
        // The bar reaches its boxes through this slider, so the slider's own fields are filled in
        // before InitUI is first called.
        bar_->_targetSlider = slider_;
    }
    void TearDown() override {
        engine::Destroy(root_);
        // The frame lets the destruction be carried out while the services are still up, before
        // the base class takes them down.
        engine().RunFrames(1);
        ServicesTest::TearDown();
    }
    // Without a parent the object becomes a root. Each object gets a RectTransform, which the
    // casts in SetUp rely on: the reference cast would throw on a plain transform.
    static engine::GameObject* Ui(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go->AddComponent<engine::ui::RectTransform>();
        return go;
    }
    static RewardDetailPtr Detail(const char* key, int num) {
        // Minimum and maximum are set to the same number, which makes it a fixed amount rather
        // than a range.
        auto d = std::make_shared<RewardDetailData>();
        d->propertyItem = {key, 0};
        d->minNum = d->maxNum = num;
        return d;
    }

    engine::GameObject* root_ = nullptr;
    RewardTargetProgressSlider* slider_ = nullptr;
    UIBigRewardProgressBase* bar_ = nullptr;
};

TEST_F(BigRewardProgressTest, BoxesTakeTheirStagesInTheBarsOrder) {
    bar_->InitUI(true);  // no stages: nothing built
    EXPECT_TRUE(slider_->GetItemGoList().empty());

    // The stages are given as 3, 1, 2 on purpose, so that boxes in the order 1, 2, 3 can only come
    // from sorting.
    bar_->_rewardTargetList = {StageRewardItemData(3, 300, false), StageRewardItemData(1, 100, true),
                               StageRewardItemData(2, 200, false)};
    bar_->InitUI(true);
    const auto items = slider_->GetItemGoList();
    ASSERT_EQ(items.size(), 3u);
    std::vector<int> stages, needs;
    std::vector<bool> claimable;
    for (engine::GameObject* item : items) {
        auto* box = item->GetComponentInChildren<UIRewardBoxBase>(true);
        ASSERT_NE(box, nullptr);
        // The data is optional, and reading the stage id below needs a value, so a box that was
        // never given its stage stops the test here.
        ASSERT_TRUE(box->data().has_value());
        stages.push_back(box->data()->StageId);
        needs.push_back(box->data()->NeedNum);
        claimable.push_back(box->CanReward());
        EXPECT_TRUE(item->activeSelf());
    }
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(needs, (std::vector<int>{100, 200, 300}));
    // The flag passed with a stage works the other way round from CanReward: stage 1 was given
    // true and cannot be claimed, stages 2 and 3 were given false and can.
    EXPECT_EQ(claimable, (std::vector<bool>{false, true, true}));

    bar_->InitUI(false);  // rebuilt hidden, as after the claim animation
    for (engine::GameObject* item : slider_->GetItemGoList()) EXPECT_FALSE(item->activeSelf());
}

TEST_F(BigRewardProgressTest, ThePreviewShowsExactlyItsItems) {
    engine::GameObject* bubble = Ui("Preview", root_);
    auto* preview = bubble->AddComponent<UIBigRewardPreview>();
    preview->_tapShowItem = bubble->AddComponent<TapShowItem>();
    preview->_currentProgressText = Ui("Sub", bubble)->AddComponent<engine::ui::Text>();
    engine::GameObject* row = Ui("Row", bubble);
    preview->_previewTrans = &row->transform();
    // The preview makes its items from this template, so its tree has just what the test needs: an
    // "Icon" child with an image. There is no amount text in it.
    engine::GameObject* templ = engine::GameObject::CreateTemplate("PreviewItem");
    templ->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* icon = engine::GameObject::Create("Icon", &templ->transform());
    icon->AddComponent<engine::ui::RectTransform>();
    icon->AddComponent<engine::ui::Image>();
    preview->_previewItemPrefab = templ;

    const std::vector<RewardDetailPtr> four = {Detail("money", 1), Detail("tili", 2), Detail("diamond", 3),
                                              Detail("shield", 4)};
    // The preview is given a pointer to the list, together with the progress text that has to
    // appear beside the items.
    preview->Show(&four, "4 of 4");
    EXPECT_EQ(preview->PreviewItems().size(), 4u);
    EXPECT_EQ(preview->_currentProgressText->text(), "4 of 4");
    const std::vector<RewardDetailPtr> two = {Detail("money", 5), Detail("tili", 6)};
    preview->InitUI(&two);
    ASSERT_EQ(preview->PreviewItems().size(), 4u);  // kept for reuse
    // Going from four entries to two keeps four objects and hides the last two. Counting active
    // objects tells what the player sees, which the list's size no longer does.
    int shown = 0;
    for (RewardPreviewItem* item : preview->PreviewItems()) shown += item->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    // Item 1 held 2 of "tili" before; 6 shows that a reused item takes the new entry rather than
    // keeping the old one.
    EXPECT_EQ(preview->PreviewItems()[1]->Data()->Num(), 6);
    preview->InitUI(nullptr);  // nothing to show: left as it is
    EXPECT_EQ(preview->PreviewItems().size(), 4u);

    // The bar's own button opens the preview empty.
    bar_->_bigRewardPreview = preview;
    // The text still reads "4 of 4" from the Show call above, so an empty text proves that the
    // click went through the preview and replaced it.
    bar_->OnBigRewardBtnClick();
    EXPECT_EQ(preview->_currentProgressText->text(), "");
}

}  // namespace
}  // namespace game::test

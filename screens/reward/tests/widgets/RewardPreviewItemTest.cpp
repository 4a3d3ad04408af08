/*
 * Checks how a reward entry becomes an icon, an amount text and, for boxes and the universal card,
 * a bubble opened by a tap. Entries reach an item through SetItem, through the fill calls of
 * RewardData or through the preview service, and the results are read back from the item's "Icon"
 * and "Num" children. Object trees are built by hand under one root that is destroyed after each
 * test. Skeleton icons, box sprites and bubbles are checked only after some frames have run. The
 * bubble tests at the end build on the item fixture and add the bubble's own tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/SkeletonGraphic.h"
#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardMgr.h"
#include "features/reward/RewardWinParams.h"
#include "screens/reward/RewardPreviewDetailTips.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/RewardWidgets.h"
#include "screens/reward/tests/widgets/FakeLuckyBoxes.h"
#include "ui/IRewardPreview.h"
#include "ui/TapShowItem.h"

namespace game::test {

namespace {

// An entry as a reply gives it, without the construction hooks.
RewardDetailPtr Entry(const std::string& key, std::int64_t min, std::int64_t max = -1, int subKey = 0,
                      const std::string& img = {}) {
    auto entry = std::make_shared<RewardDetailData>();
    entry->propertyItem = {key, subKey};
    entry->minNum = min;
    // A negative maximum stands for "same as the minimum": 5 alone gives 5 to 5. With -1 for both,
    // the maximum also ends up as -1.
    entry->maxNum = max < 0 ? min : max;
    entry->set_SpecialImg(img);
    return entry;
}

// Whatever a test hangs under root_ goes away with it, so the tests need no clean-up of their own
// for their items.
class RewardPreviewItemTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        root_ = engine::GameObject::Create("Root");
        root_->AddComponent<engine::ui::RectTransform>();
    }
    void TearDown() override {
        engine::Destroy(root_);
        // Gives the destruction a frame to take effect while the services that the items use are
        // still there.
        engine().RunFrames(1);
        ServicesTest::TearDown();
    }

    // An item as the shared prefab builder makes one: "Icon" with an image, "Num" with a
    // text, and no component yet.
    engine::GameObject& MakeItemObject(const char* name = "Item") {
        auto* item = engine::GameObject::Create(name, &root_->transform());
        item->AddComponent<engine::ui::RectTransform>();
        auto* icon = engine::GameObject::Create("Icon", &item->transform());
        icon->AddComponent<engine::ui::RectTransform>();
        icon->AddComponent<engine::ui::Image>();
        auto* num = engine::GameObject::Create("Num", &item->transform());
        num->AddComponent<engine::ui::RectTransform>();
        num->AddComponent<engine::ui::Text>();
        return *item;
    }
    // MakeItemObject leaves the preview component out, so this also exercises Of adding it to a
    // plain object.
    RewardPreviewItem& MakeItem() { return RewardPreviewItem::Of(MakeItemObject()); }
    static std::string Num(RewardPreviewItem& item) {
        return item.transform().Find("Num")->gameObject().GetComponent<engine::ui::Text>()->text();
    }
    // Reads the icon's x scale only. The tests use it to tell whether the icon was set up again,
    // as that resets the scale.
    static float IconScale(RewardPreviewItem& item) { return item.IconObject()->transform().localScale().x; }

    engine::GameObject* root_ = nullptr;
};

}  // namespace

TEST_F(RewardPreviewItemTest, AmountTexts) {
    // A range joins its ends with "~". Money is shortened and cut rather than rounded, so 999999
    // reads "999K" and not "1000K", while "tili" and "diamond" get thousands separators. For
    // "propRand", -1 reads as "?" inside the format and 0 gives no text at all. Boxes leave the
    // format aside: 1 gives no text and 3 gives "3", not "x3".
    struct Case {
        const char* key;
        std::int64_t min, max;
        const char* format;
        const char* text;
    } cases[] = {
        {"tili", 5, 5, "{0}", "5"},
        {"tili", 1000, 2000, "{0}", "1,000~2,000"},
        {"diamond", 12345, 12345, "x{0}", "x12,345"},
        {"money", 999, 999, "{0}", "999"},
        {"money", 500, 999999, "{0}", "500~999K"},
        {"propRand", -1, -1, "+{0}", "+?"},
        {"propRand", 0, 0, "+{0}", ""},
        {"propRand", 7, 7, "+{0}", "+7"},
        {"chestBox", 1, 1, "x{0}", ""},
        {"chestBox", 3, 3, "x{0}", "3"},
        {"guardCardBox", 2, 2, "x{0}", "2"},
    };
    auto* textGo = engine::GameObject::Create("Num", &root_->transform());
    auto* text = textGo->AddComponent<engine::ui::Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.min));
        // Switched off before each row, so the active check proves that the call switches the text
        // on, even where the resulting text is empty.
        textGo->SetActive(false);
        PropertyUtils::SetRewardNumText(text, *Entry(c.key, c.min, c.max), c.format);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_TRUE(textGo->activeSelf());
    }
    PropertyUtils::SetRewardNumText(nullptr, *Entry("tili", 1), "{0}");  // no text: nothing
}

TEST_F(RewardPreviewItemTest, ARewardOfTheSameTypeChangesTheNumberOnly) {
    RewardPreviewItem& item = MakeItem();
    item.SetItem(Entry("piece", 2, 2, 1));
    EXPECT_TRUE(item.gameObject().activeSelf());
    EXPECT_EQ(Num(item), "2");
    // 0.7 is the scale a piece gets when nothing else is set on the item. It serves below as the
    // sign that the icon was set up.
    EXPECT_FLOAT_EQ(IconScale(item), 0.7f);
    // A scale that only a new icon would reset.
    item.IconObject()->transform().set_localScale({1, 1, 1});
    item.SetItem(Entry("piece", 9, 9, 1));
    EXPECT_EQ(Num(item), "9");
    // The scale set by hand survived, so the second entry of the same key and sub key left the
    // icon alone and changed only the number.
    EXPECT_FLOAT_EQ(IconScale(item), 1.0f);
    // The stored entry is replaced even though the icon is kept, so readers of Data never see the
    // old amount.
    EXPECT_EQ(item.Data()->Num(), 9);
    // Another variant is another type: the icon is set again.
    item.SetItem(Entry("piece", 9, 9, 2));
    EXPECT_FLOAT_EQ(IconScale(item), 0.7f);

    // A null entry is a valid argument: it hides the whole object instead of clearing its parts.
    item.SetItem(nullptr);
    EXPECT_FALSE(item.gameObject().activeSelf());
}

TEST_F(RewardPreviewItemTest, ScalesByKeyAndTheAssetsOwnScaleWins) {
    // The normal scale is set to 2 below, and money takes it as it is. A piece gets 5 from the
    // item's own list instead of its usual 0.7. For "hammy" its factor is applied to the normal
    // scale: 2 * 0.78 = 1.56.
    struct Case {
        const char* key;
        float scale;
    } cases[] = {{"money", 2}, {"piece", 5}, {"hammy", 2 * 0.78f}, {"avatarFrame", 3}, {"petTrialCard", 1.2f}};
    // Set as an asset sets them, before the item wakes.
    auto* inactive = engine::GameObject::Create("Fresh", &root_->transform());
    // While the object is inactive the new component does not wake, which leaves room to set its
    // fields. Switching it on afterwards lets it start with them.
    inactive->SetActive(false);
    auto* fresh = inactive->AddComponent<RewardPreviewItem>();
    fresh->_normalScale = 2;
    fresh->_specialScaleList = {{"piece", 5}};
    inactive->SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        fresh->SetItem(Entry(c.key, 1));
        EXPECT_FLOAT_EQ(IconScale(*fresh), c.scale);
    }
    // The icon was made for the item: first child, on the UI layer, not catching touches.
    engine::GameObject* icon = fresh->IconObject();
    EXPECT_EQ(icon->name(), "IconImage");
    // The item was made without an "Icon" child, so this one is its own. It is compared by address
    // to make sure that it is the very object at index 0.
    EXPECT_EQ(inactive->transform().GetChild(0), &icon->transform());
    EXPECT_FALSE(icon->GetComponent<engine::ui::Image>()->raycastTarget());
}

TEST_F(RewardPreviewItemTest, SkeletonIconOnlyForCurrenciesWithASpecialImage) {
    RewardPreviewItem& item = MakeItem();
    // One item goes through the rows in turn, so the order matters. "money/shine" makes the
    // skeleton, "pet/shine" has to give the plain image back although it names a special image,
    // "tili/glow" brings the skeleton in again, and the last row drops it once more.
    struct Case {
        const char* key;
        const char* img;
        bool spine;
    } cases[] = {
        {"money", "", false}, {"tili", "", false}, {"diamond", "", false}, {"money", "shine", true},
        {"pet", "shine", false}, {"tili", "glow", true},  {"diamond", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "/" + c.img);
        item.SetItem(Entry(c.key, 1, 1, 0, c.img));
        engine().RunFrames(3);
        auto* image = item.transform().Find("Icon")->gameObject().GetComponent<engine::ui::Image>();
        // Image and skeleton exclude each other. If both stayed enabled, two icons would lie on
        // top of one another.
        EXPECT_EQ(image->enabled(), !c.spine);
        if (c.spine) {
            ASSERT_NE(item.SpineGraphic(), nullptr);
            EXPECT_EQ(item.SpineGraphic()->gameObject().name(), "IconSpine");
            // The special image's name doubles as the name of the animation that the skeleton
            // starts with.
            EXPECT_EQ(item.SpineGraphic()->startingAnimation, c.img);
            EXPECT_TRUE(item.SpineGraphic()->premultiplyVertexColors);
        } else if (item.SpineGraphic()) {
            EXPECT_FALSE(item.SpineGraphic()->enabled());
        }
    }
}

TEST_F(RewardPreviewItemTest, OnlyBoxesAndTheUniversalCardAreTappable) {
    RewardPreviewItem& item = MakeItem();
    auto* icon = item.transform().Find("Icon");
    item.SetItem(Entry("money", 1));
    // An entry that cannot be tapped gets no button, and its image lets touches through to
    // whatever lies behind it.
    EXPECT_FALSE(icon->gameObject().GetComponent<engine::ui::Image>()->raycastTarget());
    EXPECT_EQ(icon->gameObject().GetComponent<engine::ui::Button>(), nullptr);

    item.SetItem(Entry("guardCardGod", 1));
    auto* button = icon->gameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    // No transition, so the icon does not change its look when it is pressed.
    EXPECT_EQ(button->transition(), engine::ui::Selectable::Transition::None);
    EXPECT_EQ(button->onClick().listenerCount(), 1);
    EXPECT_TRUE(icon->gameObject().GetComponent<engine::ui::Image>()->raycastTarget());
    // Setting the entry again must not add a second listener, or a single tap would be handled
    // twice.
    item.SetItem(Entry("guardCardGod", 2));  // set up again: still one listener
    EXPECT_EQ(button->onClick().listenerCount(), 1);

    // Without the bubble's asset a tap makes no bubble; a box without its configuration
    // does nothing either.
    button->onClick().Invoke();
    engine().RunFrames(3);
    EXPECT_EQ(item.DetailTips(), nullptr);
    // A box needs its contents from ILuckyBoxes before it can open a bubble, and this test
    // provides no such service.
    item.SetItem(Entry("chestBox", 1, 1, 4));
    item.OnClickButton(false);
    engine().RunFrames(3);
    EXPECT_EQ(item.DetailTips(), nullptr);
}

TEST_F(RewardPreviewItemTest, ABoxsIconAndArtComeFromTheLuckyBoxes) {
    // Unprovided, a box shows the generic icon (none in this binary's reward sprites).
    RewardPreviewItem& item = MakeItem();
    item.SetItem(Entry("chestBox", 1, 1, 4));
    engine().RunFrames(1);
    auto* image = item.IconObject()->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->sprite(), nullptr);

    auto boxes = std::make_shared<FakeLuckyBoxes>();
    // The service has to be in place before the icon is set. A second item is used because the
    // first already shows this key and sub key, and setting the same type again would leave its
    // icon alone.
    ASSERT_TRUE(Services::Provide<ILuckyBoxes>(boxes, this));
    RewardPreviewItem& provided = MakeItem();
    provided.SetItem(Entry("chestBox", 1, 1, 4));
    engine().RunFrames(1);
    // The box is asked for by the entry's sub key, 4, which also ends up in the sprite's name
    // below.
    EXPECT_EQ(boxes->iconAsks, std::vector<int>{4});
    image = provided.IconObject()->GetComponent<engine::ui::Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name(), "BoxIcon_4");
    // The sub key stays 4 while the key changes, so the number of requests staying at one shows
    // that the key decides who asks.
    provided.SetItem(Entry("pet", 1, 1, 4));
    engine().RunFrames(1);
    EXPECT_EQ(boxes->iconAsks.size(), 1u) << "only boxes ask";

    // The box window takes the box's own art unless it is given one.
    engine::assets::BundleSource source;
    source.name = "luckybox_4";
    // The two bundles carry nothing but a name and are made in memory. The checks below compare
    // them by identity, so being two separate objects is enough.
    auto own = engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source));
    source.name = "luckybox_other";
    auto given = engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source));
    boxes->boxes[4] = std::make_shared<FakeLuckyBoxes::Box>();
    boxes->boxes[4]->Bundle = own;
    // Box 4 is known and carries its own bundle, so that one is taken. With a bundle passed as
    // well, the passed one wins; box 5 is not in the map and leaves the field null.
    EXPECT_EQ(LuckyBoxWinParams(Entry("chestBox", 1, 1, 4), {}).BoxBundle, own);
    EXPECT_EQ(LuckyBoxWinParams(Entry("chestBox", 1, 1, 4), {}, given).BoxBundle, given);
    EXPECT_EQ(LuckyBoxWinParams(Entry("chestBox", 1, 1, 5), {}).BoxBundle, nullptr) << "an unknown box: the default";
    own->Unload(true);
    given->Unload(true);
}

TEST_F(RewardPreviewItemTest, FillsItemsInOrderAndHidesOrMakesTheRest) {
    std::vector<RewardPreviewItem*> items = {&MakeItem(), &MakeItem(), &MakeItem()};
    RewardData two(std::vector<RewardDetailPtr>{Entry("money", 10), Entry("tili", 20)});
    // Two entries for three items: the first two are filled in order and the third is hidden, so
    // nothing is left over from an earlier use.
    two.ShowForRewardPreviewItem(items);
    EXPECT_EQ(items[0]->Data()->PropertyKey(), "money");
    EXPECT_EQ(Num(*items[1]), "20");
    EXPECT_FALSE(items[2]->gameObject().activeSelf());

    RewardData four(std::vector<RewardDetailPtr>{Entry("money", 1), Entry("tili", 2), Entry("diamond", 3),
                                                 Entry("star", 4)});
    // Cleared so that the count of one belongs to the next call alone.
    ClearLogs();
    // Four entries for three items: the surplus is logged and left out, and the first three still
    // show. The item hidden before must become active again.
    four.ShowForRewardPreviewItem(items);
    EXPECT_EQ(Logged("Too many reward to preview, reward num = 4, item num = 3"), 1);
    EXPECT_TRUE(items[2]->gameObject().activeSelf());
    EXPECT_EQ(items[2]->Data()->PropertyKey(), "diamond");

    // Made from the asset under the parent, so every entry shows.
    auto* parent = engine::GameObject::Create("Row", &root_->transform());
    engine::GameObject& asset = MakeItemObject("Template");
    // The list starts empty and the asset is not part of it, so four new items are made. The
    // parent's four children confirm that the asset itself was not moved there.
    std::vector<RewardPreviewItem*> grown;
    four.ShowByAutoLoadPreviewItem(asset, parent->transform(), grown);
    ASSERT_EQ(grown.size(), 4u);
    EXPECT_EQ(parent->transform().childCount(), 4);
    EXPECT_EQ(Num(*grown[3]), "4");
    // Two entries after four: no item is removed from the list, the last two are only hidden and
    // remain ready for a longer reward.
    two.ShowByAutoLoadPreviewItem(asset, parent->transform(), grown);
    EXPECT_EQ(grown.size(), 4u);
    EXPECT_TRUE(grown[1]->gameObject().activeSelf());
    EXPECT_FALSE(grown[2]->gameObject().activeSelf());
    EXPECT_FALSE(grown[3]->gameObject().activeSelf());
}

TEST_F(RewardPreviewItemTest, TheWidgetsServeThePreviewCallsWhileTheManagerLives) {
    auto* host = engine::GameObject::Create("RewardMgr");
    ProvideRewardWidgets(host->AddComponent<RewardMgr>());
    IRewardPreview& preview = Services::Get<IRewardPreview>();
    // Without a provider the lookup returns a shared null object rather than failing, so the
    // addresses are compared to see that the real service answers.
    ASSERT_NE(&preview, &IRewardPreview::Null());

    auto reward = preview.CreatePropertyReward("diamond", 5, 0);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(preview.ContainsReward(*reward, "diamond"));
    EXPECT_FALSE(preview.ContainsReward(*reward, "money"));

    // Plain objects get their preview component on first use; the list grows with the
    // items made from the template.
    engine::GameObject& itemTemplate = MakeItemObject("Template");
    // Here the list already holds the template, which therefore counts as the first item: 1 + 2
    // new ones make three.
    std::vector<engine::GameObject*> items = {&itemTemplate};
    RewardData three(std::vector<RewardDetailPtr>{Entry("money", 1), Entry("tili", 2), Entry("diamond", 3)});
    preview.AutoLoadPreviewItem(three, itemTemplate, root_->transform(), items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Num(RewardPreviewItem::Of(*items[2])), "3");
    // The reward has one entry, so item 0 changes from money to diamond and the ones after it are
    // hidden.
    preview.ShowForRewardPreviewItem(*reward, items);
    EXPECT_EQ(RewardPreviewItem::Of(*items[0]).Data()->PropertyKey(), "diamond");
    EXPECT_FALSE(items[1]->activeSelf());
    // A null reward is allowed in the static call and hides the items, the first one included.
    RewardPreview::ShowByAutoLoadPreviewItem(nullptr, itemTemplate, root_->transform(), items);
    EXPECT_FALSE(items[0]->activeSelf());

    engine::GameObject& single = MakeItemObject("Single");
    // Takes a single plain object without a list; the component is added on the way, as for the
    // objects above.
    preview.SetPreviewItem(single, *Entry("tili", 40));
    EXPECT_EQ(Num(RewardPreviewItem::Of(single)), "40");

    // The service ends with the manager's object, once a frame has run, and lookups return the
    // null object again. The reference called preview must not be used from here on.
    engine::Destroy(host);
    engine().RunFrames(1);
    EXPECT_EQ(&Services::Get<IRewardPreview>(), &IRewardPreview::Null());
}

}  // namespace game::test

namespace game::test {

namespace {

// Bubbles are built as plain objects rather than loaded, which lets these tests call Show directly
// and look at each part.
class RewardPreviewBubbleTest : public RewardPreviewItemTest {
protected:
    // The bubble asset's parts, as its layout has them.
    RewardPreviewDetailTips& MakeBubble() {
        auto* bubble = engine::GameObject::Create("RewardPreviewDetailTips", &root_->transform());
        bubble->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 300});
        bubble->AddComponent<TapShowItem>();
        auto* container = engine::GameObject::Create("Container", &bubble->transform());
        container->AddComponent<engine::ui::RectTransform>();
        container->AddComponent<engine::ui::VerticalLayoutGroup>();
        for (const char* arrow : {"TopArrow", "BottomArrow"})
            engine::GameObject::Create(arrow, &container->transform())->AddComponent<engine::ui::RectTransform>();
        auto* title = engine::GameObject::Create("Title", &container->transform());
        title->AddComponent<engine::ui::Text>();
        auto* special = engine::GameObject::Create("SpecialReward", &container->transform());
        special->AddComponent<engine::ui::RectTransform>();
        engine::GameObject::Create("Icon", &special->transform())->AddComponent<engine::ui::Image>();
        for (const char* text : {"Num", "Tips", "Name"})
            engine::GameObject::Create(text, &special->transform())->AddComponent<engine::ui::Text>();
        auto* row = engine::GameObject::Create("Rewards", &container->transform());
        row->AddComponent<engine::ui::RectTransform>();
        // The row holds one item from the start. The bubble takes it as its first reward item and
        // as the template for further ones.
        auto* item = engine::GameObject::Create("Item", &row->transform());
        item->AddComponent<engine::ui::RectTransform>();
        engine::GameObject::Create("Icon", &item->transform())->AddComponent<engine::ui::Image>();
        engine::GameObject::Create("Num", &item->transform())->AddComponent<engine::ui::Text>();
        // The component comes last because it looks for its parts as soon as it is added; a part
        // created after it would not be found.
        return *bubble->AddComponent<RewardPreviewDetailTips>();
    }
    // Stands in for the icon that was tapped, whose position the bubble is placed by. It needs a
    // RectTransform for that.
    engine::Transform& Icon() {
        auto* icon = engine::GameObject::Create("TappedIcon", &root_->transform());
        return *icon->AddComponent<engine::ui::RectTransform>();
    }
};

}  // namespace

TEST_F(RewardPreviewBubbleTest, FillsTitleRowAndSpecialRewardThenShows) {
    RewardPreviewDetailTips& tips = MakeBubble();
    ASSERT_EQ(tips.RewardItems().size(), 1u);
    auto inner = std::make_shared<RewardData>(std::vector<RewardDetailPtr>{Entry("money", 5), Entry("tili", 6)});
    // In order: the tapped icon, the entry that gives the title, the rewards for the row, the
    // special reward and its text.
    tips.Show({&Icon(), Entry("chestBox", 1, 1, 3), inner, Entry("pet", 1, 1, 2), "A rare pet", false});
    EXPECT_FALSE(tips.IsShowing());  // shows after the layout is rebuilt
    engine().RunFrames(3);
    EXPECT_TRUE(tips.IsShowing());
    EXPECT_TRUE(tips.Title()->gameObject().activeSelf());
    // Two entries with one template item at hand, so the row had to make one more.
    ASSERT_EQ(tips.RewardItems().size(), 2u);
    EXPECT_EQ(tips.RewardItems()[1]->Data()->PropertyKey(), "tili");
    EXPECT_EQ(tips.SpecialItem()->Data()->PropertyKey(), "pet");
    EXPECT_EQ(tips.SpecialTips()->text(), "A rare pet");
    // Exactly one arrow shows: the one next to the icon.
    const bool below = tips.LastPlacement().Below;
    // A bubble below its icon points up with the top arrow, and one above it points down with the
    // bottom arrow. The check follows the computed placement, so it holds for either side.
    EXPECT_EQ(tips.TopArrow()->activeSelf(), below);
    EXPECT_EQ(tips.BottomArrow()->activeSelf(), !below);

    // A tap while it shows is ignored.
    tips.Show({&Icon(), nullptr, nullptr, nullptr, "", false});
    engine().RunFrames(3);
    EXPECT_TRUE(tips.Title()->gameObject().activeSelf());
    EXPECT_TRUE(tips.RewardsRow()->activeSelf());
}

TEST_F(RewardPreviewBubbleTest, WithoutTitleOrRewardsTheyHideAndStayHidden) {
    RewardPreviewDetailTips& tips = MakeBubble();
    // Only a special reward and its text are given, as for the universal card, which has no
    // contents to list.
    tips.Show({&Icon(), nullptr, nullptr, Entry("guardCardGod", 1), "Any card", false});
    engine().RunFrames(3);
    EXPECT_FALSE(tips.Title()->gameObject().activeSelf());
    EXPECT_FALSE(tips.RewardsRow()->activeSelf());
    auto* layout = tips.transform().Find("Container")->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>();
    // With the title gone the layout's top padding is 10, which keeps some space above what is
    // left.
    EXPECT_EQ(layout->padding().top, 10);
    EXPECT_EQ(tips.SpecialTips()->text(), "Any card");

    // Show does nothing while the bubble is visible, so it has to be hidden at once before the
    // next call can count.
    tips.gameObject().GetComponent<TapShowItem>()->HideImmediately();
    auto inner = std::make_shared<RewardData>(std::vector<RewardDetailPtr>{Entry("money", 5)});
    // Title and rewards are both given this time, yet the same bubble keeps them hidden after its
    // first use without them. The special reward, by contrast, follows the new call and is hidden
    // because it is null.
    tips.Show({&Icon(), Entry("chestBox", 1, 1, 3), inner, nullptr, "", false});
    engine().RunFrames(3);
    EXPECT_TRUE(tips.IsShowing());
    EXPECT_FALSE(tips.Title()->gameObject().activeSelf());
    EXPECT_FALSE(tips.RewardsRow()->activeSelf());
    EXPECT_FALSE(tips.SpecialItem()->gameObject().activeSelf());  // no special reward: hidden
}

TEST_F(RewardPreviewBubbleTest, WithoutTheAssetNoBubbleIsHandedOver) {
    int made = 0;
    // When the asset cannot be loaded the callback is not called at all, rather than called with
    // null. The counter tells the two apart, and callers need no null check inside the callback.
    CoroutineProxy::Start(RewardPreviewDetailTips::Create([&](RewardPreviewDetailTips*) { ++made; }));
    engine().RunFrames(5);
    EXPECT_EQ(made, 0);
}

}  // namespace game::test

// What a player reads on the labels shown: a key, an unfilled placeholder or a button with
// nothing on it is named; a readable text, a version or a hidden label is not.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

TEST(ShownText, ATextThatNoPackGaveIsNamedAndAReadableOneIsNot) {
    struct Case {
        const char* text;
        const char* key;
        std::optional<std::string> fault;
    } cases[] = {
        {"Sign in as a guest", "Login.Guest", std::nullopt},
        {"Login.Guest", "Login.Guest", "shows its key"},
        {"Tips", "Tips", "shows its key"},
        {"Login.Facebook", "", "shows a key"},
        {"Tips | UI.QuitBuildOrMiner.tip | UI.QuitBuildOrMiner.usegold", "", "shows a key"},
        {"GuardCard.Rule.ruleTitles0", "", "shows a key"},
        {"Online {0} ago", "", "shows an unfilled {N}"},
        {"Ends in {1:D2}:{2:D2}", "", "shows an unfilled {N}"},
        {"{0,-5} left", "", "shows an unfilled {N}"},
        {"Version 1.0.2", "", std::nullopt},
        {"e.g. Reef", "", std::nullopt},
        {"www.example.com", "", std::nullopt},
        {"Mr. Crab", "", std::nullopt},
        {"{name}", "", std::nullopt},
        {"3/5 {", "", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFault(c.text, c.key), c.fault) << '"' << c.text << '"';
}

class ShownTextTest : public UITest {
protected:
    static std::shared_ptr<assets::Sprite> Picture() {
        return assets::Sprite::Create(std::make_shared<assets::Texture2D>("Atlas", 64, 64), {0, 0, 64, 64});
    }
    static std::vector<std::string> Named(const std::vector<LabelFault>& faults) {
        std::vector<std::string> named;
        for (const LabelFault& f : faults) named.push_back(f.path + ": " + f.what);
        return named;
    }
};

TEST_F(ShownTextTest, TheLabelsAndButtonsShownAreReadAndTheHiddenOnesAreNot) {
    auto* ok = Graphic<Text>("Title", {0, 300}, {400, 60});
    ok->set_text("Shop");
    auto* keyed = Graphic<Text>("Name", {0, 200}, {400, 60});
    keyed->set_text("UI.msg.day");
    auto* hidden = Graphic<Text>("Hidden", {0, 100}, {400, 60});
    hidden->set_text("Login.Guest");
    hidden->gameObject().SetActive(false);
    auto* faded = Rect("Faded", {0, 0}, {400, 60});
    faded->gameObject().AddComponent<CanvasGroup>()->set_alpha(0);
    Graphic<Text>("Label", {0, 0}, {400, 60}, &faded->gameObject())->set_text("{0}");
    auto* blank = Graphic("Confirm", {0, -200}, {200, 80})->gameObject().AddComponent<Button>();
    Graphic<Text>("Text", {0, 0}, {200, 80}, &blank->gameObject())->set_text(" ");
    // An icon's button with an empty count in its corner has no caption to read.
    auto* icon = Graphic("Entrance", {300, -200}, {100, 100})->gameObject().AddComponent<Button>();
    Graphic<Text>("Count", {40, 40}, {30, 30}, &icon->gameObject())->set_text("");

    const auto labels = ShownLabels(nullptr);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].path, "Canvas/Title");
    EXPECT_EQ(labels[0].text, "Shop");

    const auto faults = ShownLabelFaults(nullptr, {});
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].path, "Canvas/Name");
    EXPECT_EQ(faults[0].what, "shows a key");
    EXPECT_EQ(faults[1].path, "Canvas/Confirm");
    EXPECT_EQ(faults[1].what, "is a button with an empty label");

    // The label's own key, when the game says which it was given.
    ok->set_text("Shop.Title");
    const auto keyedFaults = ShownLabelFaults(&ok->gameObject(), [](const Text&) { return std::string("Shop"); });
    ASSERT_EQ(keyedFaults.size(), 1u);
    EXPECT_EQ(keyedFaults[0].what, "shows a key");
    ok->set_text("Shop");
    EXPECT_EQ(ShownLabelFaults(&ok->gameObject(), [](const Text&) { return std::string("Shop"); }).front().what,
              "shows its key");
}

// A button a player cannot tell the use of, a label left empty, two controls of a row on
// one point and a list's row taking presses outside the list are each named with their
// path; a button with a picture, a transparent press area and a clipped row are not.
TEST_F(ShownTextTest, WhatAPlayerCannotReadOrReachIsNamed) {
    auto* quit = Graphic("Quit", {-300, 500}, {170, 80});
    quit->gameObject().AddComponent<Button>();
    auto* close = Graphic("Close", {300, 500}, {80, 80});
    close->set_sprite(Picture());
    close->gameObject().AddComponent<Button>();
    auto* back = Graphic("Back", {0, 0}, {1000, 1900});
    back->set_color({0, 0, 0, 0});
    back->gameObject().AddComponent<Button>();
    back->transform().SetAsFirstSibling();
    Graphic<Text>("Title", {0, 400}, {400, 60});
    Graphic<Text>("Filled", {0, 330}, {400, 60})->set_text("Pass");

    auto* row = Rect("Cards", {0, 200}, {600, 100});
    for (const char* name : {"Card0", "Card1"}) {
        auto* card = Graphic(name, {0, 0}, {0, 100}, &row->gameObject());
        card->set_sprite(Picture());
        card->gameObject().AddComponent<Button>();
    }

    auto* view = Graphic("List", {0, -300}, {400, 200});
    auto* content = Rect("Content", {0, 0}, {400, 600}, &view->gameObject());
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->set_content(content);
    scroll->set_viewport(&static_cast<RectTransform&>(view->transform()));
    auto* inside = Graphic("Row0", {0, 0}, {400, 100}, &content->gameObject());
    inside->set_sprite(Picture());
    inside->gameObject().AddComponent<Button>();
    auto* outside = Graphic("Row1", {0, 200}, {400, 100}, &content->gameObject());
    outside->set_sprite(Picture());
    outside->gameObject().AddComponent<Button>();

    EXPECT_EQ(Named(ShownFaults(nullptr, {})),
              (std::vector<std::string>{
                  "Canvas/Quit: is a button with neither a caption nor a picture",
                  "Canvas/Title: is shown empty",
                  "Canvas/Cards/Card1: lies on one point with Canvas/Cards/Card0",
                  "Canvas/List/Content/Row1: takes a press outside its list's viewport",
              }));

    // The labels' own faults alone name none of them.
    EXPECT_EQ(Named(ShownLabelFaults(nullptr, {})), std::vector<std::string>{});

    // Each mended as a window would: a caption, a text, a place of its own, a clip.
    Graphic<Text>("Text", {0, 0}, {170, 80}, &quit->gameObject())->set_text("Quit");
    canvasObject->transform().Find("Title")->gameObject().GetComponent<Text>()->set_text("Rules");
    row->gameObject().transform().GetChild(1)->gameObject().GetComponent<RectTransform>()->set_anchoredPosition({200, 0});
    view->gameObject().AddComponent<RectMask2D>();
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), std::vector<std::string>{});
}

// Under a canvas switched off nothing is drawn: the pager's pages out of view read as
// hidden, and as shown again once their canvas is on.
TEST_F(ShownTextTest, WhatLiesUnderACanvasSwitchedOffIsNotRead) {
    auto* page = Rect("Page", {0, 0}, {600, 600});
    auto* canvas = page->gameObject().AddComponent<Canvas>();
    Graphic<Text>("Name", {0, 0}, {400, 60}, &page->gameObject());
    Graphic("Star", {0, -100}, {60, 60}, &page->gameObject())->gameObject().AddComponent<Button>();
    const std::vector<std::string> shown{"Canvas/Page/Name: is shown empty",
                                         "Canvas/Page/Star: is a button with neither a caption nor a picture"};
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), shown);
    canvas->set_enabled(false);
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), std::vector<std::string>{});
    EXPECT_EQ(ShownLabels(nullptr).size(), 0u);
    canvas->set_enabled(true);
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), shown);
}

// A label off the screen (a page of the pager beside the one in view) is before no
// player: only one with a part on the screen is read as shown empty.
TEST_F(ShownTextTest, AnEmptyLabelOffTheScreenIsNotNamed) {
    auto* page = Rect("Page", {5000, 0}, {600, 600});
    Graphic<Text>("Name", {0, 0}, {400, 60}, &page->gameObject());
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), std::vector<std::string>{});
    page->set_anchoredPosition({0, 0});
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), std::vector<std::string>{"Canvas/Page/Name: is shown empty"});
}

// A button whose face is a skeleton the canvas draws (the spin button's paw) shows a
// picture; one whose skeleton has no data, is hidden or is transparent shows nothing.
TEST_F(ShownTextTest, AButtonDrawnByItsSkeletonShowsAPicture) {
    auto* button = Graphic("Spin", {0, 0}, {180, 180});
    button->gameObject().AddComponent<Button>();
    auto* face = Rect("Spine", {0, 0}, {180, 180}, &button->gameObject());
    auto* skeleton = face->gameObject().AddComponent<anim::SkeletonGraphic>();
    const std::vector<std::string> blank{"Canvas/Spin: is a button with neither a caption nor a picture"};
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), blank) << "no data: nothing is drawn";
    auto data = std::make_shared<anim::SkeletonData>("Paw");
    data->animations.push_back({"normal", 1, {}});
    skeleton->set_skeletonDataAsset(data);
    skeleton->Initialize(true);
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), std::vector<std::string>{});
    skeleton->set_color({1, 1, 1, 0});
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), blank) << "transparent";
    skeleton->set_color({1, 1, 1, 1});
    face->gameObject().SetActive(false);
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), blank) << "hidden";
}

// A dark backdrop over the whole screen, which a tap anywhere presses (a window's tap to
// go on, the area behind a popup that acts as the back key), is no button a player reads;
// nor are two windows' backdrops, one over the other, two controls of a row on one point.
// A control of its own size still is.
TEST_F(ShownTextTest, ABackdropOverTheWholeScreenIsNoButtonToRead) {
    auto* lower = Rect("Lower", {0, 0}, {1080, 1920});
    auto* dim = Graphic("Mask", {0, 0}, {1080, 1920}, &lower->gameObject());
    dim->set_color({0, 0, 0, 0.6f});
    dim->gameObject().AddComponent<Button>();
    auto* upper = Rect("Upper", {0, 0}, {1080, 1920});
    auto* tapArea = Graphic("TapAnywhere", {0, 0}, {1200, 2000}, &upper->gameObject());
    tapArea->set_color({0, 0, 0, 0.6f});
    tapArea->gameObject().AddComponent<Button>();
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), std::vector<std::string>{});

    // Short of the screen's edge, it is a button with nothing on it.
    tapArea->rectTransform()->set_sizeDelta({1000, 1800});
    EXPECT_EQ(Named(ShownFaults(nullptr, {})),
              std::vector<std::string>{"Canvas/Upper/TapAnywhere: is a button with neither a caption nor a picture"});
}

// A skeleton given its data and not built from it yet (it builds on its first frame, as
// an animated box in a window just opened) is read as the picture it is about to draw.
TEST_F(ShownTextTest, ASkeletonGivenItsDataBeforeItsFirstFrameShowsAPicture) {
    auto* box = Graphic("Box", {0, 0}, {140, 140});
    box->gameObject().AddComponent<Button>();
    auto* spine = Rect("Spine", {0, 0}, {140, 140}, &box->gameObject());
    auto* skeleton = spine->gameObject().AddComponent<anim::SkeletonGraphic>();
    skeleton->set_skeletonDataAsset(std::make_shared<anim::SkeletonData>("Box"));
    EXPECT_EQ(Named(ShownFaults(nullptr, {})), std::vector<std::string>{});
}

// A reward or price line reads the item's name, never its key; nor a rich text's raw tag.
TEST(ShownText, ARewardLineNamingAnItemByItsKeyOrRawMarkupIsNamed) {
    const auto isItemKey = [](std::string_view word) {
        return word == "money" || word == "mineShovel" || word == "fruit";
    };
    struct Case {
        const char* text;
        bool showsKey;
    } cases[] = {
        {"money x2000 | mineShovel x5", true},
        {"money x2,000", true},
        {"You got fruit 2 from a friend.", false},
        {"mineShovel", true},
        {"Coins x2000 | Shovel x5", false},
        {"Spend money wisely", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShowsItemKey(c.text, isItemKey), c.showsKey) << '"' << c.text << '"';
    EXPECT_EQ(TextFault("<quadType=image id=0 assetId=MoneyIcon assetType=dynamical scale=1/> 1K", ""),
              "shows raw mark-up");
    EXPECT_EQ(TextFault("<material=underline event=open>Rules</material>", ""), std::nullopt);
    EXPECT_EQ(TextFault("<quad size=40 width=1 height=1/> 1K", ""), std::nullopt);
}

}  // namespace
}  // namespace engine::ui::test

// The player name block, the star badge's inset and the invite row's layouts.

#include <memory>

#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "engine/assets/Asset.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ISocial.h"
#include "ui/PlayerInfoUI.h"
#include "ui/SocialListItem.h"
#include "ui/tests/IdleServices.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

// Fixture for the player widgets. Widget makes a name block on a text object, Player makes the
// data to show, and Name reads back the raw text. Other parts, such as the frame or the head
// picture, are left unset unless a test needs them.
class PlayerInfoTest : public WidgetsTest {
protected:
    PlayerInfoUI* Widget() {
        engine::GameObject* go = UiObject("Nick");
        // The text sits on the same object as the block, because that is where Init writes the
        // name.
        go->AddComponent<engine::ui::Text>()->set_fontSize(20);
        return go->AddComponent<PlayerInfoUI>();
    }
    // Defaults describe a player with a known gender, no remark and no stars, so each test states
    // only what it is about.
    static std::shared_ptr<PlayerBaseData> Player(std::string name, std::string remark = {}, bool gender = true,
                                                  int stars = 0) {
        auto p = std::make_shared<PlayerBaseData>();
        p->Name = std::move(name);
        p->RemardNick = std::move(remark);
        p->HasGender = gender;
        p->StarNum = stars;
        return p;
    }
    // Returns the string with its size tags, not what a reader would see on screen.
    static std::string Name(PlayerInfoUI* w) { return w->gameObject().GetComponent<engine::ui::Text>()->text(); }
};

// Limits count full-width characters, and a letter is half of one. A limit of 3 keeps six letters,
// "Alexan", and the remark's 4 keeps eight, "Brotherh"; a cut adds two dots. The size tags are
// written even when there is no remark between them.
TEST_F(PlayerInfoTest, NamesRemarksAndLimits) {
    PlayerInfoUI* w = Widget();
    struct Case {
        std::shared_ptr<PlayerBaseData> player;
        int limit;
        bool remark;
        std::string shown;
    } cases[] = {
        {Player("Alexandra Longname"), 0, false, "Alexandra Longname<size=17></size>"},  // no limit
        {Player("Alexandra"), 3, false, "Alexan..<size=17></size>"},  // letters count half
        {Player("Bo", "Brotherhood"), 0, true, "Bo<size=17>(Brotherh..)</size>"},  // remarks cut to 4
        {Player("Bo", "Bro"), 0, false, "Bo<size=17></size>"},  // not asked for
        {Player("Bo", ""), 0, true, "Bo<size=17></size>"},      // asked for but empty
    };
    for (const Case& c : cases) {
        // One widget takes all the cases in turn, so each Init must fully replace the text of the
        // one before.
        w->Init(PlayerInfoUI::PlayerInfoUIParam(c.player, c.limit, c.remark));
        EXPECT_EQ(Name(w), c.shown) << c.player->Name;
    }
    // After Init the text's rectangle is as wide as its content, so things placed beside the name
    // can follow its length.
    EXPECT_FLOAT_EQ(w->gameObject().GetComponent<engine::ui::Text>()->rectTransform()->sizeDelta().x,
                    w->gameObject().GetComponent<engine::ui::Text>()->preferredWidth());
}

// A plate filled while it has never shown (a row hidden until it plays in) writes the
// name on its own text all the same.
TEST_F(PlayerInfoTest, APlateFilledBeforeItFirstShowsWritesTheName) {
    engine::GameObject* row = UiObject("Row");
    // Hidden before the block is added, so the component has not woken when Init is called and
    // must find its text by itself.
    row->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create("Nick", &row->transform());
    go->AddComponent<engine::ui::RectTransform>();
    go->AddComponent<engine::ui::Text>()->set_fontSize(20);
    auto* w = go->AddComponent<PlayerInfoUI>();
    w->Init(PlayerInfoUI::PlayerInfoUIParam(Player("Bruno"), 0, false));
    EXPECT_EQ(Name(w), "Bruno<size=17></size>");
    row->SetActive(true);
    // The first activation must not wipe or rewrite the name that was set earlier.
    EXPECT_EQ(Name(w), "Bruno<size=17></size>");
}

TEST_F(PlayerInfoTest, ClearingAndTheGenderIconOfARecycledWidget) {
    PlayerInfoUI* w = Widget();
    w->headFrameImage = UiObject("Frame", &w->gameObject())->AddComponent<engine::ui::Image>();
    w->Init(PlayerInfoUI::PlayerInfoUIParam(Player("NoGender", "", false), 0, false));
    // The icon is created on first need: a player without a gender leaves the reference empty.
    EXPECT_FALSE(w->sexIconImage);  // nothing to show yet
    w->Init(PlayerInfoUI::PlayerInfoUIParam(Player("Her"), 0, false));
    ASSERT_TRUE(w->sexIconImage);
    EXPECT_EQ(w->sexIconImage->gameObject().name(), "sexIcon");
    EXPECT_EQ(w->sexIconImage->rectTransform()->anchoredPosition(), (engine::Vector2{-4.5f, 0}));
    EXPECT_TRUE(w->sexIconImage->gameObject().activeSelf());
    w->Init(PlayerInfoUI::PlayerInfoUIParam(Player("NoGender", "", false), 0, false));
    // Once created, the icon is hidden and kept for reuse. The next Init with a gender must turn
    // it on again, or a recycled row would lose it.
    EXPECT_FALSE(w->sexIconImage->gameObject().activeSelf());
    w->Init(PlayerInfoUI::PlayerInfoUIParam(Player("Him"), 0, false));
    EXPECT_TRUE(w->sexIconImage->gameObject().activeSelf());  // shown again

    // An empty parameter clears the block: the name becomes an empty string, without even the size
    // tags, and both the icon and the frame are hidden.
    w->Init(std::nullopt);
    EXPECT_EQ(Name(w), "");
    EXPECT_FALSE(w->sexIconImage->gameObject().activeSelf());
    EXPECT_FALSE(w->headFrameImage->gameObject().activeSelf());
}

TEST_F(PlayerInfoTest, TheStarBadgeInsetFollowsTheCount) {
    engine::GameObject* badge = UiObject("Stars");
    auto* item = badge->AddComponent<PlayerHeadStarItem>();
    item->_group = badge->AddComponent<engine::ui::HorizontalLayoutGroup>();
    item->_starNumText = UiObject("Num", badge)->AddComponent<engine::ui::Text>();
    // The right inset is 18 for one digit and 12 from two digits on. 9 and 10 sit on either side
    // of the change, and 250 shows that a third digit does not reduce it further.
    for (auto [stars, inset] : {std::pair{0, 18}, {9, 18}, {10, 12}, {250, 12}}) {
        item->SetStar(*Player("x", "", true, stars));
        EXPECT_EQ(item->_group->padding().right, inset) << stars;
        EXPECT_EQ(item->_starNumText->text(), std::to_string(stars));
    }
}

// What the social feature answers, recorded.
class RecordingSocial final : public IdleSocial {
public:
    bool HasFriendExceptUnion(std::int64_t) override { return false; }
    void SetHeadPicture(engine::GameObject&, const std::string& url) override { heads.push_back(url); }
    // Records the frame id and also sets the sprite, so a test can check both what was asked for
    // and that the right image was passed.
    void SetHeadFrameSprite(std::int32_t frameId, engine::ui::Image* image) override {
        frames.push_back(frameId);
        image->set_sprite(sprite);
    }
    // Only records the id; the image is left as it is.
    void SetHeadStarBarSprite(std::int32_t frameId, engine::ui::Image*) override { bars.push_back(frameId); }
    // No value means "keep the colour the text has". Frame 1 gives that answer, and any other
    // frame gives green.
    std::optional<engine::Color> StarNumColor(std::int32_t frameId) override {
        if (frameId == 1) return std::nullopt;
        return engine::Color{0, 1, 0, 1};
    }
    // Sex 0 gets the sprite and any other value gets null, so the two cases can be told apart on
    // the icon.
    std::shared_ptr<engine::assets::Sprite> GetSexIcon(std::int32_t sex) override { return sex == 0 ? sprite : nullptr; }
    bool NameContains(const std::string&, const std::string&) override { return false; }

    // One sprite serves for frames and icons alike. Tests compare the pointer, so its size and
    // texture don't matter.
    std::shared_ptr<engine::assets::Sprite> sprite = std::make_shared<engine::assets::Sprite>(
        "S", std::make_shared<engine::assets::Texture2D>("S", 8, 8), engine::Rect{0, 0, 8, 8}, engine::Vector2{0.5f, 0.5f},
        100, engine::Vector4{});
    std::vector<std::string> heads;
    std::vector<std::int32_t> frames, bars;
};

TEST_F(PlayerInfoTest, FrameStarsAndGenderComeFromTheSocialService) {
    auto social = std::make_shared<RecordingSocial>();
    // Registered with the test as owner, so that RemoveAllFor(this) at the end takes out this
    // service and the next test does not find it.
    Services::Provide<ISocial>(social, this);
    PlayerInfoUI* w = Widget();
    w->headFrameImage = UiObject("Frame", &w->gameObject())->AddComponent<engine::ui::Image>();
    w->starNumText = UiObject("Num", &w->gameObject())->AddComponent<engine::ui::Text>();
    // Set to black first, so that the green expected below can only have come from the service.
    w->starNumText->set_color(engine::Color::black());
    w->starBackgroundImage = UiObject("Bar", &w->gameObject())->AddComponent<engine::ui::Image>();
    auto him = Player("Him", "", true, 12);
    him->Sex = PlayerBaseData::Man;
    him->HeadFrameId = 4;
    w->Init(PlayerInfoUI::PlayerInfoUIParam(him, 0, false));
    // The whole vector is compared, which also proves that one Init asks for the frame exactly
    // once.
    EXPECT_EQ(social->frames, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(w->headFrameImage->sprite(), social->sprite);
    EXPECT_EQ(social->bars, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(w->starNumText->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(w->sexIconImage->sprite(), social->sprite);

    // The default frame keeps the text's colour; a hidden bar is not drawn.
    w->starNumText->set_color(engine::Color::black());
    w->starBackgroundImage->gameObject().SetActive(false);
    // Her frame id is left at its default, for which the service gives no colour, and her sex is
    // not the one that has an icon.
    auto her = Player("Her", "", true, 3);
    w->Init(PlayerInfoUI::PlayerInfoUIParam(her, 0, false));
    EXPECT_EQ(w->starNumText->color(), engine::Color::black());
    // Still the single entry from the first player: with the bar hidden, its sprite was not
    // requested again.
    EXPECT_EQ(social->bars.size(), 1u);
    // A null answer replaces the sprite of the previous player instead of leaving it on the
    // recycled widget.
    EXPECT_EQ(w->sexIconImage->sprite(), nullptr);
    Services::RemoveAllFor(this);
}

TEST_F(PlayerInfoTest, TheHeadPictureFillsItsFrameAtTheFramesScale) {
    auto social = std::make_shared<RecordingSocial>();
    Services::Provide<ISocial>(social, this);
    PlayerInfoUI* w = Widget();
    w->headImage = UiObject("Head", &w->gameObject());
    auto him = Player("Him");
    him->set_HeadUrl("https://cdn.example/head/9.jpg");
    // Without a frame the picture keeps its size.
    w->Init(PlayerInfoUI::PlayerInfoUIParam(him, 0, false));
    EXPECT_EQ(social->heads, (std::vector<std::string>{him->HeadUrl()}));
    // 100 by 100 is the size the object was created with.
    EXPECT_EQ(dynamic_cast<engine::ui::RectTransform&>(w->headImage->transform()).sizeDelta(),
              (engine::Vector2{100, 100}));

    w->headFrameImage = UiObject("Frame", &w->gameObject())->AddComponent<engine::ui::Image>();
    // The side is 70 times the frame's x scale: 1.2 gives 84 and 0.5 gives 35. Each Init works
    // from the fixed 70, not from the size left by the previous case, or the results would
    // multiply up.
    for (auto [scale, side] : {std::pair{1.0f, 70.0f}, {1.2f, 84.0f}, {0.5f, 35.0f}}) {
        w->headFrameImage->transform().set_localScale({scale, 1, 1});
        w->Init(PlayerInfoUI::PlayerInfoUIParam(him, 0, false));
        EXPECT_EQ(dynamic_cast<engine::ui::RectTransform&>(w->headImage->transform()).sizeDelta(),
                  (engine::Vector2{side, side}))
            << scale;
    }
    // One Init without a frame and three with one: each call sets the picture again, even for the
    // same address.
    EXPECT_EQ(social->heads.size(), 4u);
    Services::RemoveAllFor(this);
}

TEST_F(PlayerInfoTest, TheInviteRowTakesEachLayoutOnce) {
    engine::GameObject* row = UiObject("Invite");
    // SetWidth writes to this element, so it has to be on the row itself.
    row->AddComponent<engine::ui::LayoutElement>();
    engine::GameObject* button = UiObject("Button", row);
    button->AddComponent<engine::ui::Image>();
    auto* item = row->AddComponent<SocialListItem>();
    item->_button = button->AddComponent<engine::ui::Button>();
    item->_text = UiObject("Text", row)->AddComponent<engine::ui::Text>();
    item->_head = dynamic_cast<engine::ui::RectTransform*>(&UiObject("Head", row)->transform());
    // A start value with both coordinates set, to show which of them each layout changes.
    item->_head->set_anchoredPosition({10, 4});
    item->Awake();  // the references were set after creation, as an asset would have them before
    int clicks = 0;
    item->OnButtonClick = [&] { ++clicks; };

    item->SetSourceType(SocialListItem::SourceType::LeaderBorad);
    // Repeating the same type must change nothing: the head goes from x 10 to 68 once, and y keeps
    // its 4.
    item->SetSourceType(SocialListItem::SourceType::LeaderBorad);
    EXPECT_EQ(item->_head->anchoredPosition(), (engine::Vector2{68, 4}));  // moved once
    EXPECT_FLOAT_EQ(item->_text->rectTransform()->sizeDelta().x, 158);
    EXPECT_EQ(item->_button->gameObject().GetComponent<engine::ui::Image>()->rectTransform()->anchoredPosition(),
              (engine::Vector2{-80, 0}));
    item->SetSourceType(SocialListItem::SourceType::FriendHelp);
    // This layout sets both coordinates, so y drops from 4 to 0, and it applies although another
    // layout was taken before.
    EXPECT_EQ(item->_head->anchoredPosition(), (engine::Vector2{53, 0}));
    EXPECT_EQ(item->_text->rectTransform()->anchoredPosition(), (engine::Vector2{104, 0}));

    item->SetText("Invite friends");
    EXPECT_EQ(item->_text->text(), "Invite friends");
    item->SetWidth(320);
    // The width is given as a preferred width, which a parent layout group reads, not as the size
    // of the rectangle.
    EXPECT_FLOAT_EQ(row->GetComponent<engine::ui::LayoutElement>()->preferredWidth(), 320);
    item->ButtonClick();
    // ButtonClick passes the click to the callback once, and none of the setters above fired it.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game::test

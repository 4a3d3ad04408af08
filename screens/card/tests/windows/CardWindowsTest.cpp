// The card message window and the share dialog: kept messages, the share's texts and
// link, the community address and the restricted card's refusal.

#include "core/UserId.h"
#include "features/card/tests/CardFixture.h"

#include "core/INotices.h"
#include "core/Utils.Text.h"
#include "engine/Clock.h"
#include "engine/assets/Prefab.h"
#include "screens/card/CardPrefabs.h"
#include "screens/card/CardDialogs.h"
#include "screens/card/CardPresentations.h"
#include "screens/card/ExchangeWindows.h"
#include "screens/card/GuardCardWindows.h"
#include "screens/card/UIGuardCardGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/PlatformSocialTypes.h"
#include "interface.pb.h"

namespace game::test {
namespace {

// Runs the card windows without a real screen. Before each test the fixture registers the prefabs,
// publishes the card tables and posts a state that holds one copy of card 1203. Windows are cloned
// from prefab templates, driven straight through calls such as SetupContent or OnOpen, and then
// read back through their getters, their labels or the recorded tips. The clones gather in
// windows_, which TearDown empties of live objects before the base fixture goes. The last two
// tests register further window prefabs and walk tables of child paths, so renaming a node in a
// prefab breaks them.
class CardWindowsTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        RegisterCardPrefabs();
        PublishCardTables();
        PostState({{"cards", {{{"cardId", 1203}, {"num", 1}}}}});
        LoadCards();
    }
    void TearDown() override {
        // The windows go first, while what the base fixture set up still stands. The vector keeps
        // its dead pointers, which does no harm because gtest builds a new fixture object for each
        // test.
        for (engine::GameObject* window : windows_) engine::Destroy(window);
        CardTest::TearDown();
    }
    // Builds the template, clones it and drops the template at once, since the test works only on
    // the clone. W must sit on the prefab's root object, and the returned reference is good until
    // TearDown destroys the window.
    template <class W>
    W& Window(const char* path) {
        engine::GameObject* templ = engine::assets::PrefabRegistry::BuildTemplate(path, "Window", nullptr);
        engine::GameObject* window = engine::Instantiate(*templ);
        engine::Destroy(templ);
        windows_.push_back(window);
        return *window->GetComponent<W>();
    }
    // The message fields are unsigned, so pass no negative id or time: it would wrap to a huge
    // value.
    static std::shared_ptr<pb::GuardCardMessageItem> Message(UserId fuid, int cardId, int time) {
        auto message = std::make_shared<pb::GuardCardMessageItem>();
        message->set_fuid(static_cast<std::uint64_t>(fuid));
        message->set_cardid(static_cast<std::uint32_t>(cardId));
        message->set_time(static_cast<std::uint32_t>(time));
        return message;
    }
    // Clones that TearDown has to destroy. A test that instantiates a window without Window() must
    // add it here itself.
    std::vector<engine::GameObject*> windows_;
};

TEST_F(CardWindowsTest, TheMessageWindowKeepsItsLastMessages) {
    auto& window = Window<UIGuardCardMessage>(UIGuardCardMessage::AssetPath);
    // On a fresh window an empty list has nothing to keep, so the empty notice shows and the
    // loading mark goes.
    window.SetupContent({});
    EXPECT_TRUE(window.NoMessageShown());
    EXPECT_FALSE(window.LoadingShown());
    // The second message has a fuid of 0 and must still be counted.
    window.SetupContent({Message(901, 1203, 30), Message(0, 1, 90)});
    EXPECT_FALSE(window.NoMessageShown());
    EXPECT_EQ(window.Messages().size(), 2u);
    // A failed or empty reply keeps what was shown.
    window.SetupContent({});
    EXPECT_FALSE(window.NoMessageShown());
    EXPECT_EQ(window.Messages().size(), 2u);
}

TEST_F(CardWindowsTest, TheShareNamesTheCardAndItsGroupWithAStampedLink) {
    SetText("GuardCard.GroupName_12", "Deep");
    // The space and the ampersand matter: the title and content keep them as they are, while the
    // link must carry them as Kraken+%26+Co, or the ampersand would end the cardName parameter
    // early.
    SetText("GuardCard.CardName_12_3", "Kraken & Co");
    // This setting is global and outlives the test, so the last line clears it. The checks between
    // are EXPECTs, which let the test run on to that line even when one fails.
    Global::set_ShareCgi("https://share.example/s");
    PlatformSocialChannelParam channel;
    // The placeholder stands twice to prove that every occurrence is replaced, not just the first.
    channel.title = "Get {cardName}! {cardName}!";
    channel.content = "{cardName} of {groupName}";
    GuardCardShareDialog::BuildShareTexts(*Card(1203), channel);
    EXPECT_EQ(channel.title, "Get Kraken & Co! Kraken & Co!");
    EXPECT_EQ(channel.content, "Kraken & Co of Deep");
    EXPECT_EQ(channel.picPath, Card(1203)->PicUrlNoCgi());
    // Microseconds times 10 give 100 ns ticks, and the constant is the ticks from year 1 to 1970
    // (719162 days of 864000000000). One second after 1970 gives 10000000 + 621355968000000000 =
    // 621355968010000000. The stamp matches only if the clock reads the same here as it did in
    // BuildShareTexts.
    const std::int64_t ticks = engine::Clock::Current().UtcNowMicros() * 10 + 621355968000000000;
    const std::string stamp = Utils::StringToMD5(std::to_string(ticks) + "_501");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The language value after it is left unchecked.
    EXPECT_EQ(channel.linkUrl.rfind("https://share.example/s?type=GuardCard&lang=", 0), 0u) << channel.linkUrl;
    EXPECT_NE(channel.linkUrl.find("&cardName=Kraken+%26+Co&groupName=Deep&img="), std::string::npos) << channel.linkUrl;
    // The tail is 38 characters long: 6 for "&time=" and 32 for the MD5 in hex. The stamp must
    // therefore stay the last parameter.
    EXPECT_EQ(channel.linkUrl.substr(channel.linkUrl.size() - 38), "&time=" + stamp);
    Global::set_ShareCgi("");
}

TEST_F(CardWindowsTest, CommunityLinksOpenOnlyAsHttps) {
    struct Case {
        const char* web;
        const char* want;
    } cases[] = {
        {"https://community.example/group", "https://community.example/group"},
        {"http://community.example/group", ""},
        {"javascript:alert(1)", ""},
    };
    for (const Case& c : cases) {
        SetText("JoinFbGroup.FbGroupPage.WebUrl", c.web);
        // A refused address comes back as an empty string, and plain http is refused even for the
        // same host.
        EXPECT_EQ(GuardCardShareDialog::CommunityUrl(), c.want) << c.web;
    }
}

TEST_F(CardWindowsTest, ARestrictedCardCannotBeAskedFor) {
    SetText("GuardCard.Share.TopTip1", "not this one");
    auto& dialog = Window<GuardCardShareDialog>(GuardCardShareDialog::AssetPath);
    dialog.OnOpen(Card(1202));  // a gold card off the exchange
    ASSERT_EQ(dialog.CardData(), Card(1202));
    // Drops tips that opening the dialog may have raised, so the count below covers just the two
    // calls.
    tips_.clear();
    EXPECT_FALSE(dialog.IsCanAskFriendForGuardCard());
    dialog.OnGroupBtnClick();
    // Two equal tips, one per call: asking whether the card can be requested already shows the
    // refusal, and so does the group button.
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"not this one", "not this one"}));
    // Opening the same dialog again must judge the new card, with nothing left over from the
    // restricted one.
    dialog.OnOpen(Card(1203));
    EXPECT_TRUE(dialog.IsCanAskFriendForGuardCard());
}

// The labels the card windows carry from their assets read their texts, not their keys,
// once they show.
TEST_F(CardWindowsTest, TheWindowsLabelsShowTheirTexts) {
    RegisterCardWindowPrefabs();
    struct Case {
        const char* window;
        const char* label;
        const char* key;
    };
    const Case cases[] = {
        {UIGuardCardDetail::AssetPath, "Send/Text", "GuardCard.Send"},
        {UIGuardCardBoxAnimation::AssetPath, "ExtraSendTitle", "GuardCard.ExtraSend"},
        {UIGuardCardBoxAnimation::AssetPath, "ClickTips", "GuardCard.ClickToStore"},
        {UIGuardCardGainCard::AssetPath, "ClickTips", "GuardCard.ClickToStore"},
        {UIGainUniversalCard::AssetPath, "Content/Tap/Text", "GuardCard.ClickToStore"},
        {UIGuardCardUpgrade::AssetPath, "Container/NoCardTips", "GuardCard.Upgrade.NoCard"},
        {UIGuardCardBoxExchangeChoosePanle::AssetPath, "Container/NoCardTip", "GuardCard.Exchange.NoCard"},
        {UIGuardCardMessage::AssetPath, "Container/NoMessageTips", "GuardCard.Msg.NoMessage"},
        {UIGuardCardMessage::AssetPath, "GuardCardMsgItem/Message/universalCardlTip",
         "GuardCard.Msg.UniversalCardExpire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + ": " + c.label);
        // The text differs from its key, so a label that still shows the raw key fails. It is set
        // before the window is cloned, so it is there whenever the label looks it up.
        SetText(c.key, std::string("text of ") + c.key);
        engine::GameObject* templ = engine::assets::PrefabRegistry::BuildTemplate(c.window, "Window", nullptr);
        ASSERT_NE(templ, nullptr);
        engine::GameObject* window = engine::Instantiate(*templ);
        engine::Destroy(templ);
        // Stored before the next assertion, because a failed ASSERT leaves the test at once and
        // TearDown must still find the clone.
        windows_.push_back(window);
        engine::Transform* label = window->transform().Find(c.label);
        ASSERT_NE(label, nullptr);
        // Shown as its window shows it.
        for (engine::Transform* t = label; t; t = t->parent()) t->gameObject().SetActive(true);
        EXPECT_EQ(label->gameObject().GetComponent<engine::ui::Text>()->text(), std::string("text of ") + c.key);
    }
}

// Each button of the card windows shows what it does: a caption, or a picture for the
// group's paging arrows.
TEST_F(CardWindowsTest, EachButtonShowsACaptionOrAPicture) {
    RegisterCardWindowPrefabs();
    struct Case {
        const char* window;
        const char* button;
        const char* caption;  // empty: a picture
    };
    const Case cases[] = {
        {UIGuardCardGroup::AssetPath, "Container/Arrow/Left/Image", ""},
        {UIGuardCardGroup::AssetPath, "Container/Arrow/Right/Image", ""},
        {UIGuardCardGroup::AssetPath, "Container/Bottom/BG/FriendGroup", "Join group"},
        {UIGuardCardUpgrade::AssetPath, "Container/Claim", "Claim"},
        {UIGuardCardUpgradeConfirm::AssetPath, "Container/Claim", "Claim"},
        {UIGuardCardBoxExchange::AssetPath, "Container/Items/Offer0/ExchangeBtn", "Exchange"},
        {UIGuardCardBoxExchangeChoosePanle::AssetPath, "Container/ChooseAll", "Choose all"},
        {UIGuardCardBoxExchangeChoosePanle::AssetPath, "Templates/CardRow/Cell0/Add", "+"},
        {UIGuardCardBoxExchangeChoosePanle::AssetPath, "Templates/CardRow/Cell0/Reduce", "-"},
        {UIGuardCardExchangeStarTip::AssetPath, "Container/Back", "Back"},
        {UIGuardCardExchangeStarTip::AssetPath, "Container/Exchange", "Exchange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + ": " + c.button);
        engine::GameObject* templ = engine::assets::PrefabRegistry::BuildTemplate(c.window, "Window", nullptr);
        ASSERT_NE(templ, nullptr);
        engine::GameObject* window = engine::Instantiate(*templ);
        engine::Destroy(templ);
        windows_.push_back(window);
        engine::Transform* button = window->transform().Find(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->gameObject().GetComponent<engine::ui::Button>(), nullptr);
        // An empty caption starts with the terminating zero, which selects the picture branch.
        if (*c.caption) {
            // A caption is a direct child named Text, while a picture sits on the button's own
            // object.
            engine::Transform* caption = button->Find("Text");
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->gameObject().GetComponent<engine::ui::Text>()->text(), c.caption);
        } else {
            EXPECT_NE(button->gameObject().GetComponent<engine::ui::Image>()->overrideSprite(), nullptr);
        }
    }
}

}  // namespace
}  // namespace game::test

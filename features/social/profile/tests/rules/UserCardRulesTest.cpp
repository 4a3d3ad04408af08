// The profile windows' rules: the own card's edits as one table, the change check and
// the submitted form, another player's card lines and buttons, the large head's social
// id and the head-frame editor's button states.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "assets/tests/FeatureNetFixture.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "features/social/HeadFrameData.h"
#include "features/social/UserCardData.h"
#include "features/social/UserCardMgr.h"
#include "features/social/profile/UserCardRules.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::test {
namespace {

namespace R = UserCardRules;

std::string Letters(int n) { return std::string(static_cast<std::size_t>(n), 'a'); }

// Appends whole strings because a character such as U+00E9 takes two bytes in UTF-8, which the
// repeat constructor of std::string cannot produce.
std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(UserCardRulesTest, TheOwnCardsEditsAsOneTable) {
    struct Case {
        const char* name;
        // EditSignature and EditPlace share this signature, so one loop can run both;
        // EditSocialNumber returns a struct and has its own table below.
        std::string (*rule)(std::string_view, bool);
        std::string typed;
        bool alphabetic;
        std::string stored;
    };
    // An ASCII letter costs half a width unit and U+00E9 a whole one. So 32 units hold 64 letters
    // "a" but only 32 of U+00E9, and the place's 11 units hold 22 letters. The ".." is added after
    // the cut and is not counted in the limit, so a cut signature is stored as 64 letters plus two
    // dots.
    const std::vector<Case> cases = {
        {"signature within 32", &R::EditSignature, "hello world", true, "hello\u00A0world"},
        {"signature cut to 32 units", &R::EditSignature, Letters(70), true, Letters(64) + ".."},
        {"signature of letters beyond ASCII: 1 unit each", &R::EditSignature, Repeat("\u00E9", 40), true,
         Repeat("\u00E9", 32) + ".."},
        {"signature: ideographic spaces too", &R::EditSignature, "a\u3000b c", true, "a\u00A0b\u00A0c"},
        {"signature outside alphabetic languages", &R::EditSignature, "a b", false, "a\u00A0b"},
        {"place within 11", &R::EditPlace, "Berlin", true, "Berlin"},
        {"place of 30 letters", &R::EditPlace, Letters(30), true, Letters(22) + ".."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule(c.typed, c.alphabetic), c.stored);
    }

    struct Social {
        const char* typed;
        bool refused;
        const char* field;
        const char* stored;
    };
    // U+4E00 and U+9FA5 are the two ends of the refused range, and U+9FA6 lies just past it. A
    // refused text stores nothing and the field gets what is left, as "1234" here. Sixteen digits
    // are exactly 8 units and pass whole; with a seventeenth the stored text is cut to sixteen
    // plus "..", while the field keeps all seventeen.
    for (const Social& c : std::vector<Social>{{"12\u4E2D34", true, "1234", ""},
                                               {"\u9FA5x\u4E00", true, "x", ""},
                                               {"\u9FA6", false, "\u9FA6", "\u9FA6"},  // past the range
                                               {"1234567890123456", false, "1234567890123456", "1234567890123456"},
                                               {"12345678901234567", false, "12345678901234567", "1234567890123456.."}}) {
        SCOPED_TRACE(c.typed);
        const auto edit = R::EditSocialNumber(c.typed, true);
        EXPECT_EQ(edit.refused, c.refused);
        EXPECT_EQ(edit.fieldText, c.field);
        EXPECT_EQ(edit.stored, c.stored);
    }
}

TEST(UserCardRulesTest, AnotherPlayersSignatureAndButtons) {
    const std::vector<std::string> defaults = {"d0", "d1", "d2 x", "d3"};
    // 10 modulo 4 is 2, the third default.
    EXPECT_EQ(R::DefaultSignature(10, defaults), "d2 x");
    // A negative uid must still land inside the list: -1 gives index 3, where a plain signed % in
    // C++ would give -1.
    EXPECT_EQ(R::DefaultSignature(-1, defaults), "d3");
    // An empty list has to be caught before the modulo, which would otherwise divide by zero.
    EXPECT_EQ(R::DefaultSignature(10, {}), "");
    // The default goes through the same blank replacement as a signature of the player's own.
    EXPECT_EQ(R::ShownSignature("", 10, defaults, true), "d2\u00A0x");
    EXPECT_EQ(R::ShownSignature("mine", 10, defaults, true), "mine");
    // 25 units hold 50 ASCII letters, fewer than the 64 the player may store, so a stored
    // signature can still be shortened when others see it.
    EXPECT_EQ(R::ShownSignature(Letters(60), 10, defaults, true), Letters(50) + "..");

    using S = UserCardScene;
    struct Case {
        const char* name;
        UserId uid;
        bool friendExceptUnion;
        S scene;
        bool chat, locked, visit;
    };
    // The own uid is 500, and the first row shows that it turns off every button even with the
    // friend flag set. A union-only member can be visited but not chatted with. Coming from a
    // private chat keeps the chat button but locks it. The union message and island champion
    // scenes hide both buttons even for a friend.
    for (const Case& c : std::vector<Case>{{"own card", 500, true, S::Friend, false, false, false},
                                           {"a friend", 7, true, S::Friend, true, false, true},
                                           {"a union member only", 7, false, S::UnionChat, false, false, true},
                                           {"from a private chat", 7, true, S::PrivateCaht, true, true, true},
                                           {"union message", 7, true, S::UnionMessage, false, false, false},
                                           {"island champion", 7, true, S::IslandChampion, false, false, false}}) {
        SCOPED_TRACE(c.name);
        const auto b = R::Buttons(c.uid, 500, c.friendExceptUnion, c.scene);
        EXPECT_EQ(b.chat, c.chat);
        EXPECT_EQ(b.chatLocked, c.locked);
        EXPECT_EQ(b.visit, c.visit);
    }
}

TEST(UserCardRulesTest, OnlyASocialNetworkPictureAddressGivesAnId) {
    const std::string format = "https://graph.example/{0}/picture";
    struct Case {
        const char* url;
        std::optional<std::string> id;
    };
    // The text before and after "{0}" must match and the part between must be one or more digits:
    // "12a4" fails for its letter and the doubled slash for its empty id.
    for (const Case& c : std::vector<Case>{{"https://graph.example/1234/picture", "1234"},
                                           {"https://cdn.example/heads/1234.png", std::nullopt},
                                           {"https://graph.example/12a4/picture", std::nullopt},
                                           {"https://graph.example//picture", std::nullopt},
                                           {"head/3", std::nullopt},
                                           {"", std::nullopt}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(R::SocialIdOfHeadUrl(c.url, format), c.id);
    }
    // Without a format there is nothing to match against, so even a well-formed address gives no
    // id.
    EXPECT_EQ(R::SocialIdOfHeadUrl("https://graph.example/1234/picture", ""), std::nullopt);
    // With "{0}" at the end of the format, the digits run to the end of the address.
    EXPECT_EQ(R::SocialIdOfHeadUrl("https://graph.example/1234", "https://graph.example/{0}"), "1234");
}

class ProfileTest : public game::test::FeatureNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(500);
        ServeFeatures();
    }
    // The frame after Destroy runs while the net fixture is still up, so the managers go before
    // what they use. A test that made no managers leaves the pointer null.
    void TearDown() override {
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        GameNetTest::TearDown();
    }
    engine::GameObject* managers_ = nullptr;
};

TEST_F(ProfileTest, AnUnchangedCardSendsNothingAndAnEditAlwaysSendsTheConstellation) {
    UserCardData card;
    card.signature = "hi";
    card.constellation = 0;
    // The snapshot holds its own copies of the strings, so editing a card later does not alter
    // what it is compared with.
    const auto snapshot = R::Snapshot::Of(card);
    EXPECT_FALSE(R::IsChange(snapshot, card));
    struct Case {
        const char* name;
        void (*edit)(UserCardData&);
    };
    for (const Case& c : std::vector<Case>{{"signature", [](UserCardData& d) { d.signature = "yo"; }},
                                           {"place", [](UserCardData& d) { d.address = "x"; }},
                                           {"constellation", [](UserCardData& d) { d.constellation = 3; }},
                                           {"social number", [](UserCardData& d) { d.socialCount = "9"; }},
                                           {"gender", [](UserCardData& d) { d.gender = 2; }}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from an untouched copy, so that one field alone has to count as a
        // change.
        UserCardData edited = card;
        c.edit(edited);
        EXPECT_TRUE(R::IsChange(snapshot, edited));
    }

    managers_ = engine::GameObject::Create("Managers");
    auto* cards = managers_->AddComponent<UserCardMgr>();
    UserCardData edited = card;
    // Clearing the signature is the edit sent here; the checks below show that an empty signature
    // is left out of the form while the constellation goes along even at 0.
    edited.signature = "";
    cards->SubmitUserInfo(edited);
    // The request leaves in a later frame, so frames run until it arrives. The cap of 600 turns a
    // request that is not sent into a failed count below instead of an endless loop.
    for (int i = 0; i < 600 && api_->Calls("profile/update").empty(); ++i) engine().RunFrame();
    const auto calls = api_->Calls("profile/update");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Field("constellation"), std::optional<std::string>("0"));
    EXPECT_EQ(calls[0].Field("signature"), std::nullopt);
}

TEST_F(ProfileTest, TheFrameEditorsButtonStates) {
    // The frame in use is known by this id alone. The worn frame below has the same Owned state as
    // the owned one, so the id has to be compared before the state is looked at.
    user_->BaseData()->HeadFrameId = 2;
    HeadFrameData locked, owned, worn;
    locked.Id = 3;
    locked._state = AvatarFrameStat::Locked;
    owned.Id = 4;
    owned._state = AvatarFrameStat::Owned;
    worn.Id = 2;
    worn._state = AvatarFrameStat::Owned;
    struct Case {
        const char* name;
        const HeadFrameData* frame;
        R::FrameButton state;
        const char* text;
        bool tappable, greyed;
    };
    // Greyed and tappable are separate: a locked frame looks grey but still takes taps, while the
    // frame in use looks normal and takes none.
    for (const Case& c : std::vector<Case>{
             {"nothing selected", nullptr, R::FrameButton::Default, "UserInfo.HeadFrame.EditorButton.Default", true, false},
             {"the frame in use", &worn, R::FrameButton::InUse, "UserInfo.HeadFrame.EditorButton.InUse", false, false},
             {"a locked frame", &locked, R::FrameButton::Locked, "UserInfo.HeadFrame.EditorButton.Locked", true, true},
             {"an owned frame", &owned, R::FrameButton::CanUse, "UserInfo.HeadFrame.EditorButton.CanUse", true, false}}) {
        SCOPED_TRACE(c.name);
        const auto state = R::MainButtonFor(c.frame);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(R::FrameButtonTextKey(state), c.text);
        EXPECT_EQ(R::IsFrameButtonTappable(state), c.tappable);
        EXPECT_EQ(R::IsFrameButtonGreyed(state), c.greyed);
    }
    struct Tap {
        bool hasFrame, isNew, isSelected, clearNew, raiseSelect;
    };
    // The mark is cleared for any new frame, selected or not, and the select event depends only on
    // the frame not being selected yet. The last row shows that without a frame both stay false,
    // even with the new mark set.
    for (const Tap& t : std::vector<Tap>{{true, true, true, true, false},
                                         {true, true, false, true, true},
                                         {true, false, true, false, false},
                                         {true, false, false, false, true},
                                         {false, true, false, false, false}}) {
        // Labels a failure with the three inputs as digits, such as "110" for a new frame that is
        // not selected.
        SCOPED_TRACE(std::to_string(t.hasFrame) + std::to_string(t.isNew) + std::to_string(t.isSelected));
        const auto tap = R::TapFrameItem(t.hasFrame, t.isNew, t.isSelected);
        EXPECT_EQ(tap.clearNew, t.clearNew);
        EXPECT_EQ(tap.raiseSelect, t.raiseSelect);
    }
}

}  // namespace
}  // namespace game::test

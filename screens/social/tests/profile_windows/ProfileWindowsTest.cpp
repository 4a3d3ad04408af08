// The profile windows against the devserver on the virtual clock: the own card's edit
// rules as the player types, the update sent at close only after a change, another
// player's card lines and buttons by friendship and scene, the large head's social id,
// and the head-frame editor's states.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/tests/GameNetFixture.h"
#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/UserPrefs.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/TextPacks.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/settings/Dropdown.h"
#include "features/social/FriendMgr.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/UserCardData.h"
#include "features/social/UserCardMgr.h"
#include "screens/social/HeadFrameEditor.h"
#include "screens/social/HeadFrameSelectItem.h"
#include "screens/social/ProfilePrefabs.h"
#include "screens/social/UIUserInfoCard.h"
#include "screens/social/UIUserInfoShow.h"
#include "screens/social/tests/WindowCopy.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/tests/PrefabWindowTest.h"
#include "ui/tests/HeldPlayer.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {
namespace {

using ordered_json = nlohmann::ordered_json;
using FrameButton = UserCardRules::FrameButton;

// The base channel, with the head pictures asked for kept.
class HeadRecordingHandler final : public PlatformSocialHandlerBase {
public:
    // Answers at once, inside the call, and with no picture. The caller thus goes through its
    // no-picture path without a frame in between.
    void RequestHeadTexture(const std::string& platformId, HeadTextureCallback callback, int size) override {
        asked.emplace_back(platformId, size);
        if (callback) callback(std::nullopt);
    }
    // Platform id and asked size, in the order of the calls.
    std::vector<std::pair<std::string, int>> asked;
};

// Runs the windows with real managers against the in-process server. A test opens a window, runs
// frames until the reply is in, and reads the window's parts directly; what was sent is counted
// from the calls that api_ recorded.
class ProfileWindowsTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        // The signed-in player is 500, the uid that the button cases below treat as the player's
        // own card.
        SignIn(500);
        player_.Hold(user_);
        // Deleted here and again in TearDown, so that new-frame marks from one test can't light
        // the red dot in another.
        UserPrefs::DeleteKey(UserPrefsKeys::NewHeadFrameIds);
        // The large-head test builds its social-network address to this pattern, with the platform
        // id in place of {0}.
        Global::HeadUrlFormat = "https://graph.example/{0}/picture";
        devserver::FeatureServers servers{*server_, *api_, push_, {}};
        devserver::RegisterFeatures(servers);
        // The registration leaves objects in the local servers.keep; moving them to the fixture
        // keeps them alive after SetUp returns.
        keep_ = std::move(servers.keep);
        RegisterProfilePrefabs();
        managers_ = engine::GameObject::Create("Managers");
        friends_ = managers_->AddComponent<FriendMgr>();
        cards_ = managers_->AddComponent<UserCardMgr>();
        auto* social = managers_->AddComponent<PlatformSocialMgr>();
        auto handler = std::make_unique<HeadRecordingHandler>();
        // The plain pointer is taken before the move, since the manager owns the handler from the
        // next line on. It serves only to read what was asked.
        heads_ = handler.get();
        social->SetHandler(std::move(handler));
        // The friend list is loaded before any window opens, because the card's buttons depend on
        // friendship.
        friends_->StartRoutine(friends_->RequestFriendBaseData(0));
        RunUntil([&] { return !friends_->IsRequestingFriendList(); });
        // The gap in the constellation keys is deliberate data: the own card's choices run 0, 1, 2
        // and stop at the missing 3, while key 5 still serves another player's card. The four
        // default signs make the uid modulo 4 pick one.
        Texts({{"UI.UserCardShow.Toptip.NotContainCN", "no CJK"},
               {"UI.UserCardShow.NotSettong", "Not set"},
               {"UI.UserCardShow.NotJoin", "No union"},
               {"UI.UserCardShow.NotJoinUnion", "Not in a union"},
               {"UI.UserCardShow.UID", "UID: "},
               {"UI.UserCardShow.CountryRank", "Country #{0}"},
               {"UI.UserCardShow.ProvinceRank", "Province #{0}"},
               {"UserCardData.Constellation.0", "None"},
               {"UserCardData.Constellation.1", "Aries"},
               {"UserCardData.Constellation.2", "Taurus"},
               {"UserCardData.Constellation.5", "Leo"},
               {"UserCardData.DefaultSign0", "sign 0"},
               {"UserCardData.DefaultSign1", "sign 1"},
               {"UserCardData.DefaultSign2", "sign 2"},
               {"UserCardData.DefaultSign3", "sign 3"},
               {"UserInfo.HeadFrame.EditorButton.Default", "Frames"},
               {"UserInfo.HeadFrame.EditorButton.InUse", "In use"},
               {"UserInfo.HeadFrame.EditorButton.Locked", "Locked"},
               {"UserInfo.HeadFrame.EditorButton.CanUse", "Use"},
               {"UserInfo.HeadFrame.EditTips.Locked", "frame locked"}});
    }
    // Windows and managers go first, while the server and the player's data they work with still
    // exist. The language dictionary is a shared instance and is emptied for the next test.
    void TearDown() override {
        DestroyWindowsAndManagers(windows_, managers_);
        UserPrefs::DeleteKey(UserPrefsKeys::NewHeadFrameIds);
        player_.Restore();
        LanguageController::Instance()->LanguageDict().clear();
        GameNetTest::TearDown();
    }
    // Adds to the dictionary or overwrites single keys; the other keys stay, so a test can put its
    // own texts over those of SetUp.
    static void Texts(std::initializer_list<std::pair<std::string, std::string>> texts) {
        for (const auto& [key, text] : texts) LanguageController::Instance()->LanguageDict()[key] = text;
    }
    // Runs at most 600 frames and checks before each one, so a condition that already holds costs
    // no frame. The condition is evaluated again at the end and must be repeatable. A timeout is a
    // fatal failure that leaves only this helper, not the calling test.
    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }
    // A window made from its asset and opened with the parameter.
    template <class W>
    W& Open(const char* assetPath, std::any param = {}) {
        // The close callback adds to one counter for the whole test, so closes_ is a total over
        // the opened windows.
        return OpenActiveCopy<W>(windows_, assetPath, [this](const WinClosed<>&) { ++closes_; }, std::move(param));
    }
    // Builds the parameter that another player's card opens with. The visit actions do nothing,
    // while the chat action counts in chats_, which tells a test whether the window ran it.
    UserInfoShow Show(UserId uid, UserCardScene scene, std::string headUrl = "") {
        auto base = std::make_shared<PlayerBaseData>(uid, "Player" + std::to_string(uid), headUrl);
        UserHeadInfo head(base);
        CheckIslandInfo visit(std::function<void()>{}, std::function<void()>{});
        visit.ParseBase(head);
        return UserInfoShow(head, visit, HeadClickInfo("UI.HeadOption.chat", [this] { ++chats_; }), scene, "");
    }
    // Waits for the card request to end, by success or failure, then runs one more frame so that
    // the window has filled its lines before the test reads them.
    UIUserInfoShow& OpenShow(UserId uid, UserCardScene scene, std::string headUrl = "") {
        auto& window = Open<UIUserInfoShow>(UIUserInfoShow::AssetPath, std::any(Show(uid, scene, std::move(headUrl))));
        RunUntil([&] { return !cards_->IsRequestingCard(uid); });
        engine().RunFrame();
        return window;
    }
    std::size_t Updates() const { return api_->Calls(UserCardMgr::ProfileUpdatePath).size(); }
    // Different commands share the one gateway path, so counting by path would not do; the command
    // number picks out the requests to wear a frame.
    std::size_t FrameChanges() const {
        std::size_t n = 0;
        for (const auto& call : api_->Calls("gateway/rpc"))
            if (call.cmd == pb::CMD_AVATAR_FRAME_USE_REQ) ++n;
        return n;
    }
    // Looks at the object's own active flag, not at its parents', and takes a null component as
    // not shown.
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeSelf(); }

    // Declared ahead of keep_ and so destroyed after it, which matters because the feature
    // registration receives this server too.
    devserver::PushServer push_;
    std::vector<std::shared_ptr<void>> keep_;
    HeldPlayer player_;
    engine::Ref<engine::GameObject> managers_;
    std::vector<engine::Ref<engine::GameObject>> windows_;
    FriendMgr* friends_ = nullptr;
    UserCardMgr* cards_ = nullptr;
    HeadRecordingHandler* heads_ = nullptr;
    int closes_ = 0;
    int chats_ = 0;
};

// ---- the own card ----

TEST_F(ProfileWindowsTest, TheOwnCardStoresWhatThePlayerTypesByTheEditRules) {
    auto& window = Open<UIUserInfoCard>(UIUserInfoCard::AssetPath);
    // The card is the player's own data, so the test waits until the server's reply has been
    // written into it; a later reply could overwrite the edits.
    RunUntil([&] { return window.card() && window.card()->IsDataBack; });
    ASSERT_EQ(window.card(), user_->userCardData) << "the window edits the own card itself";
    // One edit and its effects. The stored value is a function because it has to be read after the
    // typing, and tips is the number of messages that this one edit raises.
    struct Case {
        const char* name;
        engine::ui::InputField* field;
        std::string typed;
        std::function<std::string()> stored;
        std::string want;
        std::string fieldAfter;  // "" keeps what was typed
        int tips;
    };
    // Both are longer than their field's limit: 30 letters against 22 kept, 20 digits against 16
    // kept.
    const std::string thirty(30, 'p');
    const std::string twenty(20, '7');
    // Limits count in width units, and a narrow letter takes half of one: 32 units keep 64
    // letters, 8 keep 16 and 11 keep 22, each followed by two dots. The ideographic space U+3000
    // is turned into a no-break space just like the plain one. Two refused ideographs in one edit
    // raise a single tip.
    const std::vector<Case> cases = {
        {"signature: blanks become no-break spaces", window._signatureInput.get(), "a b\u3000c",
         [&] { return window.card()->signature; }, "a\u00A0b\u00A0c", "", 0},
        {"signature: cut to 32 width units", window._signatureInput.get(), std::string(70, 's'),
         [&] { return window.card()->signature; }, std::string(64, 's') + "..", "", 0},
        {"social number: an ideograph is refused and taken out", window._socialCountInput.get(), "12\u4e09\u56db45",
         [&] { return window.card()->socialCount; }, "1245", "1245", 1},
        {"social number: cut to 8", window._socialCountInput.get(), twenty,
         [&] { return window.card()->socialCount; }, std::string(16, '7') + "..", "", 0},
        {"place: cut to 11", window._addressInput.get(), thirty, [&] { return window.card()->address; },
         std::string(22, 'p') + "..", "", 0},
    };
    // The tips are cleared per case, so the count belongs to that edit alone. Cases on the same
    // field run in order, and the last one leaves the value that the update sends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tips_.clear();
        ASSERT_NE(c.field, nullptr);
        c.field->set_text(c.typed);
        // Read without running a frame: the edit rule is applied inside set_text.
        EXPECT_EQ(c.stored(), c.want);
        // Shortening touches only the stored value and leaves the player's text in the field; only
        // a refused character makes the window rewrite the field.
        EXPECT_EQ(c.field->text(), c.fieldAfter.empty() ? c.typed : c.fieldAfter);
        EXPECT_EQ(tips_.size(), static_cast<std::size_t>(c.tips));
        if (c.tips) {
            EXPECT_EQ(tips_.messages()[0], "no CJK");
        }
    }
    // Gender and constellation from their choices, with their icons' sprites asked.
    window._genderDropdown->set_value(1);
    // The dropdown's index is not the gender's stored value: 1 stands for Man and 0 for WoMan.
    EXPECT_EQ(window.card()->gender, PlayerBaseData::Man);
    window._genderDropdown->set_value(0);
    EXPECT_EQ(window.card()->gender, PlayerBaseData::WoMan);
    // Keys 0, 1 and 2 exist and 3 does not, so the list ends there and "Leo" under key 5 is never
    // reached.
    EXPECT_EQ(window.constellationNames().size(), 3u) << "names up to the first missing key";
    // 2 is the last valid choice of the three.
    window._constellationDropdown->set_value(2);
    EXPECT_EQ(window.card()->constellation, 2);
    EXPECT_TRUE(window.IsChange());
    window.CloseWithoutParam();
    // The edits above were kept locally; the close sends them, and in a single request for the
    // whole card.
    RunUntil([&] { return Updates() == 1; });
    const auto update = api_->Calls(UserCardMgr::ProfileUpdatePath)[0];
    // The shortened text goes out as stored, with its two dots.
    EXPECT_EQ(update.Field("address"), std::string(22, 'p') + "..");
    EXPECT_EQ(update.Field("constellation"), "2");
    // The social number is sent under "platNum". The value comes from the digits case, which ran
    // after the one that left "1245".
    EXPECT_EQ(update.Field("platNum"), std::string(16, '7') + "..");
}

// Drives the dropdown through screen positions instead of set_value, so the option list must
// really open, lie on top and take the press.
TEST_F(ProfileWindowsTest, TheGenderIsPickedByAFingersPresses) {
    InstallPopupCurves();
    auto& window = Open<UIUserInfoCard>(UIUserInfoCard::AssetPath);
    RunUntil([&] { return window.card() && window.card()->IsDataBack; });
    engine::Ref<engine::GameObject> canvas = MakeMainGameCanvas();
    // The presses go by screen position, so the card is placed in the game canvas's popup layer,
    // and its layout has to come from there.
    window.transform().SetParent(canvas->transform().Find("Popup"), false);
    engine().RunFor(1.0);  // the card's popping out settles
    // Down and up fall in separate frames, as with a real finger, so the input code sees both
    // states.
    const auto press = [&](engine::Vector2 at) {
        engine::ui::PressDown(at);
        engine().RunFrame();
        engine::ui::PressUp(at);
        engine().RunFrame();
    };
    Dropdown& gender = *window._genderDropdown;
    // Picks whichever option is not set, so the press is a real change whatever gender the server
    // sent; choosing the present value would not prove an edit.
    const int other = gender.value() == 0 ? 1 : 0;
    press(engine::ui::ScreenCenterOf(gender.gameObject()));
    ASSERT_NE(gender.list(), nullptr) << "the press opens the options";
    // The list names its rows by index, "Item0" and "Item1", and exists only while it is open.
    engine::Transform* item = gender.list()->transform().Find("Item" + std::to_string(other));
    ASSERT_NE(item, nullptr);
    // Taken before the press, because the pick closes the list and the row is gone afterwards.
    const engine::Vector2 at = engine::ui::ScreenCenterOf(item->gameObject());
    EXPECT_TRUE(engine::ui::ReachAt(at).Reaches(item->gameObject())) << "the option lies over the card";
    press(at);
    EXPECT_EQ(window.card()->gender, other == 0 ? PlayerBaseData::WoMan : PlayerBaseData::Man);
    EXPECT_EQ(gender.captionText()->text(), gender.options()[static_cast<std::size_t>(other)]);
    EXPECT_EQ(gender.list(), nullptr) << "a pick closes the list";
    EXPECT_TRUE(window.IsChange());
    // The card now hangs under this canvas and goes with it. The extra frame lets the destruction
    // finish before TearDown deals with the windows.
    engine::Destroy(canvas.get());
    engine().RunFrame();
}

TEST_F(ProfileWindowsTest, OpeningAndClosingWithoutAnEditSendsNothingAndFillsShortened) {
    // A card whose place is long: the field shows its first 12 letters.
    auto& window = Open<UIUserInfoCard>(UIUserInfoCard::AssetPath);
    RunUntil([&] { return window.card() && window.card()->IsDataBack; });
    // Written straight to the card, past the input field, in the form a cut place has: 22 letters
    // and two dots. Init then has to shorten it further for display without that counting as an
    // edit.
    window.card()->address = std::string(22, 'q') + "..";
    window.card()->constellation = 0;
    window.Init();
    // The display limit is tighter than the storing limit: 12 of the 22 stored letters remain, and
    // the dots are put back.
    EXPECT_EQ(window._addressInput->text(), std::string(12, 'q') + "..");
    EXPECT_EQ(window._unionName->text(), "Not in a union");
    EXPECT_FALSE(window.IsChange()) << "filling is no edit";
    window._closeBtn->Press();
    EXPECT_EQ(closes_, 1);
    // A request that must not come gives nothing to wait for, so a second of virtual time passes
    // before the count is taken.
    engine().RunFor(1.0);
    EXPECT_EQ(Updates(), 0u);
    // "constellation" goes out even when not set.
    auto& again = Open<UIUserInfoCard>(UIUserInfoCard::AssetPath);
    // A single edited field is enough to make the close send the update.
    again._signatureInput->set_text("new");
    again.CloseWithoutParam();
    RunUntil([&] { return Updates() == 1; });
    EXPECT_EQ(api_->Calls(UserCardMgr::ProfileUpdatePath)[0].Field("constellation"), "0");
}

// ---- another player's card ----

TEST_F(ProfileWindowsTest, ButtonsByFriendshipAndScene) {
    // chatLocked counts only where chat is true, since a hidden button's state isn't checked.
    struct Case {
        const char* name;
        UserId uid;
        UserCardScene scene;
        bool chat, chatLocked, visit;
    };
    // Chat needs a friendship, from the platform or by invitation, while a visit is open to
    // strangers too. The scene can override both: the same friend 1001 has a free chat button from
    // the friend list, a locked one from a private chat, and no buttons as island champion or from
    // a union message.
    const std::vector<Case> cases = {
        {"the player's own card", 500, UserCardScene::Friend, false, false, false},
        {"a platform friend", 1001, UserCardScene::Friend, true, false, true},
        {"a platform friend who shares the union", 1002, UserCardScene::UnionChat, true, false, true},
        {"a union member only", 1003, UserCardScene::UnionScene, false, false, true},
        {"an invited friend", 1004, UserCardScene::FriendHelp, true, false, true},
        {"a stranger", 7777, UserCardScene::Rank, false, false, true},
        {"from a private chat", 1001, UserCardScene::PrivateCaht, true, true, true},
        {"the island champion", 1001, UserCardScene::IslandChampion, false, false, false},
        {"a union message", 1001, UserCardScene::UnionMessage, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& window = OpenShow(c.uid, c.scene);
        EXPECT_EQ(Shown(window._chatBtn.get()), c.chat);
        EXPECT_EQ(Shown(window._visitBtn.get()), c.visit);
        if (c.chat) {
            // A locked chat button stays visible and is only made unresponsive, so being shown and
            // being usable are checked apart.
            EXPECT_EQ(window._chatBtn->interactable(), !c.chatLocked);
        }
        EXPECT_FALSE(window._loadingGo->activeSelf());
        window.CloseWithoutParam();
        EXPECT_FALSE(Shown(window._chatBtn.get())) << "hidden on close, set again at the next fill";
        EXPECT_FALSE(Shown(window._visitBtn.get()));
    }
}

TEST_F(ProfileWindowsTest, AnotherPlayersLinesFromTheReply) {
    auto& window = OpenShow(1001, UserCardScene::Friend);
    EXPECT_EQ(window._uidText->text(), "UID: 1001");
    // The signature's blanks are shown as no-break spaces, the same replacement that the own card
    // makes when storing.
    EXPECT_EQ(window._signatureText->text(), "Hello\u00A0from\u00A01001");
    // 1001 is 83 times 12 plus 5, and key 5 is "Leo".
    EXPECT_EQ(window._constellationText->text(), "Leo");  // 1001 mod 12
    // An empty place or social number is not left blank but shows the "not set" text.
    EXPECT_EQ(window._placeText->text(), "Not set");
    EXPECT_EQ(window._socialCountText->text(), "Not set");
    // 1001 is a member of the devserver's union, which the card names.
    EXPECT_EQ(window._unionName->text(), "Reef");
    EXPECT_TRUE(Shown(window._copyUnionBtn.get()));
    EXPECT_EQ(window._rankText->text(), "");
    // The nameplate test below relies on this same count for uid 1001.
    EXPECT_EQ(window.card()->StarNum, 101);
    // The chat button runs the head's callback and closes the card.
    window.OnChat();
    EXPECT_EQ(chats_, 1);
    EXPECT_EQ(closes_, 1);
}

// Both cards show the player's stars in the badge under the head frame, inset by the
// count's width.
TEST_F(ProfileWindowsTest, TheNameplateShowsTheStarsUnderTheHeadFrame) {
    // Passes a missing nameplate or badge on as null, so that the loop below reports it under the
    // window's label instead of the test crashing here.
    auto badge = [](PlayerInfoUI* nick) -> PlayerHeadStarItem* { return nick ? nick->starItem.get() : nullptr; };
    auto& own = Open<UIUserInfoCard>(UIUserInfoCard::AssetPath);
    RunUntil([&] { return own.card() && own.card()->IsDataBack; });
    engine().RunFrame();
    // Both cards stay open together, so a badge that ended up in the wrong window can be told from
    // the right one.
    auto& other = OpenShow(1001, UserCardScene::Friend);
    struct Case {
        const char* label;
        engine::Component* window;
        PlayerHeadStarItem* item;
        int stars;
    } cases[] = {{"own card", &own, badge(own._nickInfo.get()), user_->BaseData()->StarNum},
                 {"another player's card", &other, badge(other._nickInfo.get()), 101}};
    for (const Case& c : cases) {
        ASSERT_NE(c.item, nullptr) << c.label;
        // The windows have no parent here, so the root above a badge is the window it belongs to.
        EXPECT_EQ(&c.item->transform().root(), &c.window->transform()) << c.label << ": the window's own badge";
        ASSERT_NE(c.item->_starNumText.get(), nullptr) << c.label;
        EXPECT_EQ(c.item->_starNumText->text(), std::to_string(c.stars)) << c.label;
        ASSERT_NE(c.item->_group.get(), nullptr) << c.label;
        // One digit needs a wider inset than several: 9 stars give a right padding of 18, while 10
        // or 101 give 12.
        EXPECT_EQ(c.item->_group->padding().right, c.stars < 10 ? 18 : 12) << c.label;
    }
}

TEST_F(ProfileWindowsTest, AnEmptySignatureShowsTheDefaultByUidAndARankLiftsTheUnion) {
    auto unionY = [](UIUserInfoShow& window) {
        return window._unionBlock->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
    };
    // The resting height is measured on a card without a rank first, while the server's standard
    // reply still applies; the handler set next changes the replies from then on.
    const float unranked = unionY(OpenShow(1001, UserCardScene::Friend));
    // A world rank of 0 means no country line, so the local 60 is what shows. The signature is
    // empty and the constellation unset to reach their defaults, and the union's name is long
    // enough to be cut.
    api_->HandleForm(UserCardMgr::ProfileGetPath, [](const devserver::GameCall&) {
        return ordered_json{{"ret", 0},
                            {"rank", {{"local", 60}, {"world", 0}}},
                            {"family", {{"familyName", "The Very Long Reef"}, {"icon", 3}}},
                            {"profile", {{"signature", ""}, {"sex", "f"}, {"constellation", 0}, {"address", "Bay"}}}};
    });
    auto& window = OpenShow(10, UserCardScene::Rank);
    // The button beside the union's name says it copies the name.
    engine::Transform* copy = window._copyUnionBtn->transform().Find("Text");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject().GetComponent<engine::ui::Text>()->text(), "Copy");
    // The window collected signs 0 to 3; uid 10 leaves a remainder of 2 by 4, hence "sign 2" with
    // its blank made no-break.
    EXPECT_EQ(window.defaultSigns().size(), 4u);
    EXPECT_EQ(window._signatureText->text(), "sign\u00A02");  // 10 mod 4
    EXPECT_EQ(window._rankText->text(), "Province #60");
    // Constellation 0 reads as not set here, although key 0 has the text "None".
    EXPECT_EQ(window._constellationText->text(), "Not set");
    EXPECT_EQ(window._placeText->text(), "Bay");
    EXPECT_TRUE(Shown(window._copyUnionBtn.get()));
    EXPECT_TRUE(window._unionName->text().ends_with(".."));
    // The lift makes room for the rank line and is compared as a difference, so moving the block
    // in the prefab doesn't break the test.
    EXPECT_FLOAT_EQ(unionY(window), unranked + UIUserInfoShow::RankedUnionLift);
}

// Another player's card reads as a player sees it: the visit and chat buttons read their
// captions, the large-head press lies over the head picture with nothing of its own, and
// the rank and extra tips show only when the card has them; the screen check names none.
TEST_F(ProfileWindowsTest, AnotherPlayersCardReadsAsAPlayerSeesIt) {
    // Takes only the two button captions from the served texts and leaves SetUp's short texts for
    // the rest, because the expectations below are written against those.
    for (const auto& [key, text] : game::test::ServedEnglishTexts())
        if (key == "UI.UserCardShow.VisitBtn" || key == "UI.UserCardShow.ChatBtn") Texts({{key, text}});
    // A missing button or label gives a readable placeholder, so the comparison fails with a
    // message and not on a null pointer.
    auto caption = [](const engine::ui::Button* button) {
        const engine::Transform* label = button ? button->transform().Find("Text") : nullptr;
        return label ? label->gameObject().GetComponent<engine::ui::Text>()->text() : std::string("(no caption)");
    };
    // Lists path and description of what the screen check reports, leaving out the "lies on one
    // point" reports by their wording. Comparing with an empty list makes a failure print the
    // entries themselves.
    auto faults = [](const UIUserInfoShow& window) {
        std::vector<std::string> out;
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window.gameObject(), {}))
            if (fault.what.find("lies on one point") == std::string::npos) out.push_back(fault.path + " " + fault.what);
        return out;
    };
    auto& plain = OpenShow(1001, UserCardScene::Friend);
    EXPECT_EQ(caption(plain._visitBtn.get()), "Visit island");
    EXPECT_EQ(caption(plain._chatBtn.get()), "Chat");
    // The whole line is hidden when it has no text, not merely left empty.
    EXPECT_FALSE(Shown(plain._rankText.get())) << "no rank";
    EXPECT_FALSE(Shown(plain._extraTipsText.get())) << "no extra tips";
    EXPECT_EQ(faults(plain), std::vector<std::string>{});
    plain.CloseWithoutParam();

    // The next opening for the same uid gets this reply. Its profile holds only a signature, so
    // the card must also cope with absent fields and an absent union.
    api_->HandleForm(UserCardMgr::ProfileGetPath, [](const devserver::GameCall&) {
        return ordered_json{{"ret", 0}, {"rank", {{"local", 60}, {"world", 0}}}, {"profile", {{"signature", "hi"}}}};
    });
    // The tips must be set before the parameter is copied into std::any, so OpenShow can't be used
    // and its waiting steps are repeated here.
    UserInfoShow tipped = Show(1001, UserCardScene::Friend);
    tipped.ExtraTips = "Met in the union chat";
    auto& ranked = Open<UIUserInfoShow>(UIUserInfoShow::AssetPath, std::any(tipped));
    RunUntil([&] { return !cards_->IsRequestingCard(1001); });
    engine().RunFrame();
    EXPECT_TRUE(Shown(ranked._rankText.get()));
    EXPECT_EQ(ranked._rankText->text(), "Province #60");
    EXPECT_TRUE(Shown(ranked._extraTipsText.get()));
    EXPECT_EQ(ranked._extraTipsText->text(), "Met in the union chat");
    EXPECT_EQ(faults(ranked), std::vector<std::string>{});
}

// A non-zero "ret" is a failed request. The request must still end, or OpenShow's wait would time
// out, and the window fills from an empty card instead of staying on its loading mark.
TEST_F(ProfileWindowsTest, AFailedRequestFillsFromTheEmptyCard) {
    api_->HandleForm(UserCardMgr::ProfileGetPath, [](const devserver::GameCall&) { return ordered_json{{"ret", 5}}; });
    auto& window = OpenShow(11, UserCardScene::Friend);
    // 11 leaves a remainder of 3 by 4, so even without a reply the uid alone picks the default
    // sign.
    EXPECT_EQ(window._signatureText->text(), "sign\u00A03");  // 11 mod 4
    EXPECT_EQ(window._placeText->text(), "Not set");
    EXPECT_EQ(window._socialCountText->text(), "Not set");
    EXPECT_EQ(window._constellationText->text(), "Not set");
    EXPECT_EQ(window._rankText->text(), "");
    // Another player's card uses its own wording for a missing union; the own card says "Not in a
    // union".
    EXPECT_EQ(window._unionName->text(), "No union");
    EXPECT_FALSE(window._loadingGo->activeSelf());
}

TEST_F(ProfileWindowsTest, TheLargeHeadAsksOnlyForASocialNetworkPicture) {
    // asked is the complete list of expected picture requests, so an empty one means that no
    // request may be made.
    struct Case {
        const char* name;
        std::string headUrl;
        std::vector<std::pair<std::string, int>> asked;
    };
    // Digits in an address are not enough to make a platform id: only the first address matches
    // the head format, and its 123456 is asked for at size 1024.
    const std::vector<Case> cases = {
        {"a social-network picture", "https://graph.example/123456/picture", {{"123456", 1024}}},
        {"a CDN path with digits", "https://cdn.example/heads/777.png", {}},
        {"a built-in head", "head/3", {}},
        {"no address", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the card opens, so a request made by the opening itself would count
        // against the case as well.
        heads_->asked.clear();
        auto& window = OpenShow(1001, UserCardScene::Friend, c.headUrl);
        window.OnLargeHead();
        EXPECT_EQ(heads_->asked, c.asked);
        // The handler has already answered with no picture inside OnLargeHead, so the mark must be
        // gone without another frame.
        EXPECT_FALSE(window._loadingGo->activeSelf()) << "no picture: the loading mark goes";
        window.CloseWithoutParam();
    }
}

// The parameter holds an int where the card expects a UserInfoShow. The window closes itself
// through the normal path, so the close callback still runs, exactly once.
TEST_F(ProfileWindowsTest, AWrongParameterClosesTheCard) {
    auto& window = Open<UIUserInfoShow>(UIUserInfoShow::AssetPath, std::any(7));
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(window.IsOpened());
}

// ---- the head-frame editor ----

TEST_F(ProfileWindowsTest, TheFrameEditorsStates) {
    cards_->StartRoutine(cards_->RequestHeadFrameInfo());
    RunUntil([&] { return cards_->HeadFrameCount() == 3; });
    engine().RunFor(1.5);  // the frames are online from the next second on
    // The steps below need frame 2 worn, frame 1 owned and frame 3 locked.
    ASSERT_EQ(user_->BaseData()->HeadFrameId, 2);
    // Marks frame 1 as newly gained, which lights the red dot and later gives its item the "new"
    // flag.
    cards_->OnGainHeadFrame(1);
    ASSERT_TRUE(cards_->ShowNewHeadFrameRedPoint());
    auto& window = Open<UIUserInfoCard>(UIUserInfoCard::AssetPath);
    HeadFrameEditor& editor = *window._headFrameEditor;
    // Turns the shown items into one string each, the frame id followed by its flags in fixed
    // order, so a single comparison covers their order and their marks. For example, "2 selected
    // using" is the worn frame while it is picked.
    auto items = [&] {
        std::vector<std::string> out;
        for (HeadFrameSelectItem* item : editor.ShownItems()) {
            std::string flags = item->gameObject().name();
            if (item->selectedFlag()->activeSelf()) flags += " selected";
            if (item->usingFlag()->activeSelf()) flags += " using";
            if (item->lockedFlag()->activeSelf()) flags += " locked";
            if (item->newFlag()->activeSelf()) flags += " new";
            out.push_back(flags);
        }
        return out;
    };
    // Looks the item up by frame id on each use, so no pointer is held while the editor refreshes
    // its list.
    auto item = [&](const char* name) -> HeadFrameSelectItem* {
        for (HeadFrameSelectItem* i : editor.ShownItems())
            if (i->gameObject().name() == name) return i;
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    };

    // Opened: the selector hidden, the default button, the red dot of a new frame.
    EXPECT_FALSE(editor.IsSelectorShown());
    EXPECT_EQ(editor.mainButtonText()->text(), "Frames");
    EXPECT_TRUE(editor.redPoint()->activeSelf());

    // The main button pops the selector out on the frame in use, which cannot be put on again.
    editor.mainButton()->Press();
    EXPECT_TRUE(editor.IsSelectorShown());
    EXPECT_TRUE(editor.closeArea()->activeSelf());
    // Opening the selector settles the general red dot in both the editor and the manager, but
    // frame 1 keeps its own "new" mark until it is tapped.
    EXPECT_FALSE(editor.redPoint()->activeSelf());
    EXPECT_FALSE(cards_->ShowNewHeadFrameRedPoint());
    EXPECT_EQ(editor.currentSelectId(), 2);
    EXPECT_EQ(editor.mainButtonState(), FrameButton::InUse);
    EXPECT_EQ(editor.mainButtonText()->text(), "In use");
    // The same button that opened the selector now acts on the selected frame, and for the worn
    // frame there is nothing to do.
    EXPECT_FALSE(editor.mainButton()->interactable());
    EXPECT_EQ(items(), (std::vector<std::string>{"1 new", "2 selected using", "3 locked"}));

    // A locked frame: previewed, greyed but tappable, and a tap only tells so.
    item("3")->OnClick();
    EXPECT_EQ(editor.currentSelectId(), 3);
    EXPECT_EQ(editor.mainButtonState(), FrameButton::Locked);
    // Unlike the worn frame's state, the locked one keeps the button responsive, since the tap has
    // to bring up the tip.
    EXPECT_TRUE(editor.mainButton()->interactable());
    tips_.clear();
    editor.mainButton()->Press();
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"frame locked"});
    // Gives a wrongly sent request half a second to appear before the count is checked.
    engine().RunFor(0.5);
    EXPECT_EQ(FrameChanges(), 0u);

    // The already selected item raises nothing; a new one loses its mark when tapped.
    int selects = 0;
    // The typed listener needs an object and a member function, so a small local type does the
    // counting.
    struct Counter {
        int* n;
        void On(const std::int32_t&) { ++*n; }
    } counter{&selects};
    EventCenter::AddListener(HeadFrameSelectItem::SelectEvent, EventCenter::TypedListener<std::int32_t>(&counter, &Counter::On), &counter);
    item("3")->OnClick();
    // Frame 3 was already selected, so its tap is ignored and the count stays at 0 until frame 1
    // is tapped.
    EXPECT_EQ(selects, 0);
    item("1")->OnClick();
    EXPECT_EQ(selects, 1);
    // Must come before the test ends, because the counter lives on its stack. The listener is
    // built again from the same object and method to name the one to remove.
    EventCenter::RemoveListener(HeadFrameSelectItem::SelectEvent, EventCenter::TypedListener<std::int32_t>(&counter, &Counter::On));
    EXPECT_FALSE(cards_->IsHeadFrameNew(1));
    EXPECT_EQ(editor.mainButtonState(), FrameButton::CanUse);
    EXPECT_EQ(editor.mainButtonText()->text(), "Use");
    // Selecting moves only the "selected" mark; "using" stays on 2 until the server agrees to the
    // change.
    EXPECT_EQ(items(), (std::vector<std::string>{"1 selected", "2 using", "3 locked"}));

    // Putting it on: the server's answer flips worn and owned, the button follows.
    editor.mainButton()->Press();
    // The worn frame changes with the server's answer, not with the press; the frame after it lets
    // the editor redraw its items.
    RunUntil([&] { return user_->BaseData()->HeadFrameId == 1; });
    engine().RunFrame();
    EXPECT_EQ(FrameChanges(), 1u);
    EXPECT_EQ(editor.mainButtonState(), FrameButton::InUse);
    // Frame 2 carries no flag now: still owned, no longer worn and not new.
    EXPECT_EQ(items(), (std::vector<std::string>{"1 selected using", "2", "3 locked"}));

    // The close area hides the selector and the button says what it did at first.
    item("3")->OnClick();
    editor.OnCloseArea();
    // Frame 3 was picked first, so the close has to bring the button back from its locked state to
    // the default one.
    EXPECT_FALSE(editor.IsSelectorShown());
    EXPECT_FALSE(editor.closeArea()->activeSelf());
    EXPECT_EQ(editor.mainButtonText()->text(), "Frames");
    EXPECT_TRUE(editor.mainButton()->interactable());
}

}  // namespace
}  // namespace game::test

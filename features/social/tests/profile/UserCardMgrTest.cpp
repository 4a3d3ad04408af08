// Profile cards and head frames against the devserver on the virtual clock: the card
// request (one per uid at a time, "searchUID" only for another player), the update form
// as sent, the frame list with its worn frame and bundle names, the new-frame list
// rebuilt from the preference, a frame change flipping owned and worn, the sprites of
// the default frame until a frame's bundle has loaded, and the online order.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/LanguageController.h"
#include "assets/tests/GameNetFixture.h"
#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/social/FriendMgr.h"
#include "features/social/HeadFrameData.h"
#include "features/social/HeadImage.h"
#include "features/social/UserCardData.h"
#include "features/social/UserCardMgr.h"
#include "interface.pb.h"
#include "sdk/core/KTTimeUtils.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/ISocial.h"

namespace game::test {
namespace {

using ordered_json = nlohmann::ordered_json;

// Exercises UserCardMgr, partly through requests the devserver answers and partly by handing it
// frame lists built with FrameList. The manager lives on an object made in SetUp, and its results
// show in the signed-in user's data, the preferences and events, which the tests read back;
// raised_ counts four of those events by name. Replies arrive while frames run, so a test starts a
// request, waits in RunUntil for a visible result and then looks at the calls the server recorded.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// One frame of a made-up list. The defaults stand for onlineSec 0, a white star number and no
// bundle, so a test writes down only what it depends on.
struct Item {
    Item(std::int64_t id, pb::AvatarFrameStat stat, std::int64_t onlineSec = 0, std::string color = "FFFFFF",
         std::string bundle = "")
        : id(id), stat(stat), onlineSec(onlineSec), color(std::move(color)), bundle(std::move(bundle)) {}
    std::int64_t id;
    pb::AvatarFrameStat stat;
    std::int64_t onlineSec;
    std::string color;
    std::string bundle;
};

// config is a map keyed by frame id, so two items with the same id would leave a single entry
// holding the later one's values. The head is set even when code is 0, because a reply without a
// head counts as failed.
pb::AvatarFrameListRsp FrameList(const std::vector<Item>& items, int code = 0) {
    pb::AvatarFrameListRsp rsp;
    rsp.mutable_head()->set_code(code);
    for (const Item& i : items) {
        auto& item = (*rsp.mutable_config())[i.id];
        item.set_avatarid(i.id);
        item.set_stat(i.stat);
        item.set_onlinesec(i.onlineSec);
        item.set_starnumcolor(i.color);
        item.set_bundlename(i.bundle);
    }
    return rsp;
}

// gtest makes a new fixture object for each test, so raised_ starts empty, and reading it with []
// gives 0 for an event that was not raised. push_ is declared before keep_ and so destroyed after
// it, which matters if what keep_ holds still refers to it.
class UserCardMgrTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(500);
        // Removed before the manager exists, so ids left in the preference by an earlier run
        // cannot reach it.
        UserPrefs::DeleteKey(UserPrefsKeys::NewHeadFrameIds);
        devserver::FeatureServers servers{*server_, *api_, push_, {}};
        devserver::RegisterFeatures(servers);
        // servers ends with SetUp, so keep is moved into the fixture to make what it holds live as
        // long as the test.
        keep_ = std::move(servers.keep);
        auto* go = engine::GameObject::Create("Managers");
        mgr_ = go->AddComponent<UserCardMgr>();
        managers_ = go;
        // The listeners come after the manager, so events raised while it is created are not
        // counted. name is captured by value because the loop variable is gone by the time an
        // event is raised.
        for (const EventName& name : {EventNames::HeadFrameChanged, EventNames::UpdateNoticeNum,
                                      EventNames::UserCardDataBack, EventNames::OnHeadFrameBundleLoaded})
            EventCenter::AddListener(name, [this, name] { ++raised_[name]; }, this);
    }
    // The manager is destroyed and a frame run before the preference is deleted, so a write made
    // on its way out does not stay behind.
    void TearDown() override {
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        UserPrefs::DeleteKey(UserPrefsKeys::NewHeadFrameIds);
        GameNetTest::TearDown();
    }
    // The assertion fails the test when 600 frames pass without done(), but in gtest it returns
    // only from this helper and the test body goes on. done() is called again after the loop, so
    // it must not change anything.
    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }
    // Protobuf commands share the one path gateway/rpc, so the frame list requests are picked out
    // by cmd.
    std::size_t FrameListCalls() const {
        std::size_t n = 0;
        for (const auto& call : api_->Calls("gateway/rpc"))
            if (call.cmd == pb::CMD_AVATAR_FRAME_LIST_REQ) ++n;
        return n;
    }
    int OwnFrame() { return user_->BaseData()->HeadFrameId; }

    devserver::PushServer push_;
    std::vector<std::shared_ptr<void>> keep_;
    UserCardMgr* mgr_ = nullptr;
    engine::GameObject* managers_ = nullptr;
    std::map<std::string, int> raised_;
};

TEST_F(UserCardMgrTest, TheOwnCardIsMadeAndReadOnce) {
    ASSERT_NE(user_->userCardData, nullptr) << "the manager makes UserData.userCardData";
    // Both must point to the same card object, since a reply asked for through the manager is read
    // back from the user data.
    EXPECT_EQ(mgr_->SelfCard(), user_->userCardData);
    mgr_->InitSelfData();
    mgr_->InitSelfData();  // in flight: dropped
    RunUntil([&] { return user_->userCardData->IsDataBack; });
    const auto calls = api_->Calls(UserCardMgr::ProfileGetPath);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].Field("searchUID")) << "the own card is asked without a uid";
    EXPECT_EQ(raised_["UserCardDataBack"], 1);
    mgr_->InitSelfData();  // back: nothing more
    // Gives a request sent by mistake a second to reach the server before the calls are counted
    // again.
    engine().RunFor(1.0);
    EXPECT_EQ(api_->Calls(UserCardMgr::ProfileGetPath).size(), 1u);
}

TEST_F(UserCardMgrTest, CardRequestsPerUid) {
    std::vector<std::string> got;
    auto keep = [&](const Json& reply) { got.push_back(reply["profile"]["signature"].get<std::string>()); };
    mgr_->StartRoutine(mgr_->RequestUserCardInfo(7001, keep));
    // This second callback is dropped, not queued, so got ends with a single entry for 7001.
    mgr_->StartRoutine(mgr_->RequestUserCardInfo(7001, keep));  // same uid in flight: no callback
    mgr_->StartRoutine(mgr_->RequestUserCardInfo(7002, keep));
    // The mark is set as soon as the routine is started, before a frame runs.
    EXPECT_TRUE(mgr_->IsRequestingCard(7001));
    RunUntil([&] { return !mgr_->IsRequestingCard(7001) && !mgr_->IsRequestingCard(7002); });
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"Hello from 7001", "Hello from 7002"}));
    const auto calls = api_->Calls(UserCardMgr::ProfileGetPath);
    ASSERT_EQ(calls.size(), 2u);
    // The two requests are in flight together: either may reach the server first.
    std::vector<std::string> asked{calls[0].Field("searchUID").value_or(""), calls[1].Field("searchUID").value_or("")};
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"7001", "7002"}));

    // A non-zero "ret" calls nothing and clears the mark.
    api_->HandleForm(UserCardMgr::ProfileGetPath, [](const devserver::GameCall&) { return ordered_json{{"ret", 5}}; });
    mgr_->StartRoutine(mgr_->RequestUserCardInfo(7001, keep));
    RunUntil([&] { return !mgr_->IsRequestingCard(7001); });
    // Still the two from before. The mark is cleared only once the reply has been dealt with, so
    // keep would have been called by now.
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(UserCardMgrTest, TheUpdateIsSentInTheFormsOrderAndRecorded) {
    UserCardData card;
    card.signature = "";
    card.address = "Porto";
    card.constellation = 0;
    mgr_->SubmitUserInfo(card);
    RunUntil([&] { return api_->Calls(UserCardMgr::ProfileUpdatePath).size() == 1; });
    using Fields = std::vector<std::pair<std::string, std::string>>;
    const auto sent = api_->Calls(UserCardMgr::ProfileUpdatePath)[0].form;
    Fields fields;
    // The sent form may carry other fields as well, so only the five profile names are compared,
    // in the order in which they were sent.
    for (const auto& [name, value] : sent)
        if (name == "sex" || name == "signature" || name == "address" || name == "constellation" || name == "platNum")
            fields.emplace_back(name, value);
    // No signature; "constellation" always, "0" when not set ("sex" only in international builds).
    if (!fields.empty() && fields.front().first == "sex") fields.erase(fields.begin());
    EXPECT_EQ(fields, (Fields{{"address", "Porto"}, {"constellation", "0"}}));

    // The devserver keeps it: the own card reads it back.
    mgr_->InitSelfData();
    RunUntil([&] { return user_->userCardData->IsDataBack; });
    EXPECT_EQ(user_->userCardData->Location(), "Porto");
}

TEST_F(UserCardMgrTest, GameStartLoadsTheFrameListWithItsWornFrame) {
    // The event alone starts the request; nothing in this test calls InitHeadFrame.
    EventCenter::Invoke(EventNames::GameStart);
    RunUntil([&] { return mgr_->HeadFrameCount() == 3; });
    EXPECT_EQ(FrameListCalls(), 1u);
    EXPECT_EQ(OwnFrame(), 2) << "the devserver's list wears frame 2";
    EXPECT_EQ(raised_["HeadFrameChanged"], 1);
    EXPECT_EQ(mgr_->GetHeadFrameData(2)->AvatarFrameBundleName, "headframe_2");
    EXPECT_TRUE(mgr_->GetHeadFrameData(2)->IsUsing());
    EXPECT_TRUE(mgr_->IsHeadFrameLocked(3));
    EXPECT_FALSE(mgr_->IsHeadFrameLocked(1));
    EXPECT_TRUE(mgr_->IsHeadFrameLocked(99)) << "an unknown frame counts as locked";
    // An unknown id gives a record with Id 0 and a default colour instead of null, so its fields
    // can be read without a check.
    const auto unknown = mgr_->GetHeadFrameData(99);
    EXPECT_EQ(unknown->Id, 0);
    EXPECT_EQ(unknown->StarNumColorHexString, "9B4217");
    EXPECT_EQ(mgr_->HeadFrameCount(), 3u) << "a default record is not stored";
}

TEST_F(UserCardMgrTest, AFailedListChangesNothing) {
    // Sets up one owned frame that a bad reply could replace. None is in use, so the worn frame
    // stays 1.
    mgr_->ApplyHeadFrameList(FrameList({{4, pb::AvatarFrameStatOwned}}));
    // Two ways to fail: a non-zero code, and a reply with no head at all. Frame 5 is marked as in
    // use, so applying the first by mistake would change the worn frame to 5.
    for (const auto& reply : {FrameList({{5, pb::AvatarFrameStatUsing}}, 3), pb::AvatarFrameListRsp()}) {
        mgr_->ApplyHeadFrameList(reply);
        EXPECT_EQ(mgr_->HeadFrameCount(), 1u);
        EXPECT_EQ(OwnFrame(), 1);
    }
    // Over the wire: a code the server sets.
    api_->HandleRpc(pb::CMD_AVATAR_FRAME_LIST_REQ,
                    [](const devserver::GameCall&) { return FrameList({{5, pb::AvatarFrameStatUsing}}, 2).SerializeAsString(); });
    mgr_->InitHeadFrame();
    RunUntil([&] { return FrameListCalls() == 1; });
    // The wait above ends when the server has the request. The extra second lets the reply reach
    // the manager, which must then ignore it.
    engine().RunFor(1.0);
    EXPECT_EQ(mgr_->HeadFrameCount(), 1u);
}

TEST_F(UserCardMgrTest, ABundleNameNamesOnePlainSegment) {
    struct Case {
        const char* name;
        const char* kept;
    };
    // Letters, digits, underscores and a dot inside a name pass. A slash, a space or a bare ".."
    // empties the whole name instead of being cut out, so "../secret" does not become "secret".
    for (const Case& c : std::vector<Case>{{"headframe_4", "headframe_4"},
                                           {"HeadFrame4.v2", "HeadFrame4.v2"},
                                           {"", ""},
                                           {"../secret", ""},
                                           {"a/b", ""},
                                           {"..", ""},
                                           {"/abs", ""},
                                           {"frame 4", ""}}) {
        // Each pass applies a list for the same frame 4, so its record has to take the new name,
        // even when that is empty.
        mgr_->ApplyHeadFrameList(FrameList({{4, pb::AvatarFrameStatOwned, 0, "FFFFFF", c.name}}));
        EXPECT_EQ(mgr_->GetHeadFrameData(4)->AvatarFrameBundleName, c.kept) << c.name;
    }
}

TEST_F(UserCardMgrTest, TheNewFrameListIsRebuiltFromThePreference) {
    // Only 3 survives: x is not a number, the second 3 is a duplicate, 99 is not in the list and 4
    // is still locked.
    UserPrefs::SetString(UserPrefsKeys::NewHeadFrameIds, "3|x|3|99|4");
    mgr_->ApplyHeadFrameList(FrameList({{3, pb::AvatarFrameStatOwned}, {4, pb::AvatarFrameStatLocked}}));
    EXPECT_EQ(mgr_->NewHeadFrameIds(), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(mgr_->ShowNewHeadFrameRedPoint());
    EXPECT_TRUE(mgr_->IsHeadFrameNew(3));
    EXPECT_EQ(raised_["UpdateNoticeNum"], 1);
    EXPECT_EQ(UserPrefs::GetString(UserPrefsKeys::NewHeadFrameIds), "3|x|3|99|4") << "not rewritten here";

    // Gaining a frame already listed writes nothing and leaves the dot.
    UserPrefs::SetString(UserPrefsKeys::NewHeadFrameIds, "marker");
    mgr_->OnGainHeadFrame(3);
    EXPECT_EQ(UserPrefs::GetString(UserPrefsKeys::NewHeadFrameIds), "marker");
    EXPECT_EQ(raised_["UpdateNoticeNum"], 1);

    // A new one is appended and written; the locked record becomes owned.
    mgr_->OnGainHeadFrame(4);
    EXPECT_FALSE(mgr_->IsHeadFrameLocked(4));
    // The text is built from the manager's own list and not from the stored one, so "marker" is
    // replaced by "3|4".
    EXPECT_EQ(UserPrefs::GetString(UserPrefsKeys::NewHeadFrameIds), "3|4");
    // Looking at one removes it without touching the dot.
    mgr_->OnCheckNewHeadFrame(3);
    EXPECT_EQ(mgr_->NewHeadFrameIds(), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(UserPrefs::GetString(UserPrefsKeys::NewHeadFrameIds), "4");
    EXPECT_TRUE(mgr_->ShowNewHeadFrameRedPoint());
    mgr_->SetShowNewHeadFrameRedPoint(false);
    mgr_->SetShowNewHeadFrameRedPoint(false);
    // Goes from 1 to 2: gaining 4 with the dot already on raised nothing, and of the two calls
    // above only the first changes the dot.
    EXPECT_EQ(raised_["UpdateNoticeNum"], 2);

    // An unknown frame gained gets a record only for the moment.
    mgr_->OnGainHeadFrame(77);
    // Unlike frame 4, 77 has no stored record that could become owned. It still counts as locked,
    // although its id joins the new-frame list.
    EXPECT_TRUE(mgr_->IsHeadFrameLocked(77));
    EXPECT_EQ(UserPrefs::GetString(UserPrefsKeys::NewHeadFrameIds), "4|77");
}

TEST_F(UserCardMgrTest, AFrameChangeFlipsOwnedAndUsing) {
    // A blank tip is never shown, so the success tip needs a text.
    LanguageController::Instance()->LanguageDict()["UserInfo.HeadFrame.EditTips.ModifySuccess"] = "frame changed";
    EventCenter::Invoke(EventNames::GameStart);
    RunUntil([&] { return mgr_->HeadFrameCount() == 3; });
    ASSERT_EQ(OwnFrame(), 2);
    // Loading the list has already raised the event, so later changes are counted from here.
    const int changes = raised_["HeadFrameChanged"];

    std::vector<bool> results;
    mgr_->StartRoutine(mgr_->ModifyHeadFrame(1, [&](bool ok) { results.push_back(ok); }));
    RunUntil([&] { return results.size() == 1; });
    EXPECT_TRUE(results[0]);
    EXPECT_EQ(OwnFrame(), 1);
    // Both records flip along with the user's worn frame, 2 from Using to Owned and 1 from Owned
    // to Using, which leaves one frame in use.
    EXPECT_EQ(mgr_->GetHeadFrameData(2)->_state, AvatarFrameStat::Owned);
    EXPECT_EQ(mgr_->GetHeadFrameData(1)->_state, AvatarFrameStat::Using);
    EXPECT_TRUE(mgr_->GetHeadFrameData(1)->IsUsing());
    EXPECT_FALSE(mgr_->GetHeadFrameData(2)->IsUsing());
    EXPECT_EQ(raised_["HeadFrameChanged"], changes + 1);
    EXPECT_EQ(tips_.size(), 1u);

    // The devserver refuses a locked frame: nothing flips.
    mgr_->StartRoutine(mgr_->ModifyHeadFrame(3, [&](bool ok) { results.push_back(ok); }));
    RunUntil([&] { return results.size() == 2; });
    EXPECT_FALSE(results[1]);
    EXPECT_EQ(OwnFrame(), 1);
    EXPECT_TRUE(mgr_->IsHeadFrameLocked(3));
    // A refusal still calls back, with false, but raises no event.
    EXPECT_EQ(raised_["HeadFrameChanged"], changes + 1);

    // The request carried the frame id.
    pb::AvatarFrameUseReq sent;
    std::vector<std::int64_t> ids;
    // ParseFromString clears the message first, so reusing sent carries nothing over from the call
    // before. Both ids are found, so frame 3 was refused by the server and not held back before
    // sending.
    for (const auto& call : api_->Calls("gateway/rpc"))
        if (call.cmd == pb::CMD_AVATAR_FRAME_USE_REQ && sent.ParseFromString(call.body)) ids.push_back(sent.frameid());
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 3}));
}

TEST_F(UserCardMgrTest, TheDefaultFrameShowsUntilABundleLoads) {
    // The bundle name in the record is what ties frame 4 to the bundle stored further down.
    mgr_->ApplyHeadFrameList(FrameList({{4, pb::AvatarFrameStatOwned, 0, "FFFFFF", "headframe_4"}}));
    auto* go = engine::GameObject::Create("Head");
    go->AddComponent<engine::ui::RectTransform>();
    auto* image = go->AddComponent<engine::ui::Image>();
    // No nameplate sprites in this binary: the default frame's sprite is null.
    mgr_->SetHeadFrameSprite(4, image);
    EXPECT_EQ(image->sprite(), nullptr);
    mgr_->SetHeadFrameSprite(4, nullptr);  // nothing happens

    engine::assets::BundleSource source;
    source.name = "headframe_4";
    // The asset names end in the frame id, so frame 4 finds HeadFrame4 and StarBar4. The JSON
    // bytes carry the sprite's size, and the width of 64 is checked again on the RectTransform.
    source.assets.push_back({"HeadFrame4", engine::assets::AssetKind::Sprite, "", Bytes(R"({"width": 64, "height": 48})")});
    source.assets.push_back({"StarBar4", engine::assets::AssetKind::Sprite, "", Bytes(R"({"width": 32, "height": 8})")});
    auto bundle = engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source));
    ASSERT_NE(bundle, nullptr);
    mgr_->StoreHeadFrameBundle("headframe_4", bundle);
    EXPECT_EQ(raised_["OnHeadFrameBundleLoaded"], 1);
    mgr_->SetHeadFrameSprite(4, image);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name(), "HeadFrame4");
    EXPECT_EQ(image->rectTransform()->sizeDelta().x, 64) << "a frame takes its sprite's size";
    mgr_->SetHeadStarBarSprite(4, image);
    EXPECT_EQ(image->sprite()->name(), "StarBar4");
    // Frame 1 never looks at a bundle, even one holding its names.
    mgr_->SetHeadFrameSprite(1, image);
    // The image held StarBar4 before, so null here means the default frame's sprite was really set
    // and the call was not just skipped.
    EXPECT_EQ(image->sprite(), nullptr);
    engine::Destroy(go);
    bundle->Unload(true);
}

TEST_F(UserCardMgrTest, OnlineFramesAndTheirOrder) {
    // Frame 3 has onlineSec 3600, still far off after 1.5 seconds, so it is left out. The rest
    // come out as 2, 9, 5, 7: frames that are owned or in use first, then the locked ones, each
    // group by rising id.
    mgr_->ApplyHeadFrameList(FrameList({{7, pb::AvatarFrameStatLocked},
                                        {2, pb::AvatarFrameStatOwned},
                                        {5, pb::AvatarFrameStatLocked},
                                        {9, pb::AvatarFrameStatUsing},
                                        {3, pb::AvatarFrameStatOwned, 3600}}));
    // onlineSec 0 is not online within the second the list came.
    EXPECT_TRUE(mgr_->GetOnlineHeadFrameDataList().empty());
    engine().RunFor(1.5);
    std::vector<std::int32_t> ids;
    for (const auto& frame : mgr_->GetOnlineHeadFrameDataList()) ids.push_back(frame->Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 9, 5, 7}));
}

TEST_F(UserCardMgrTest, TheSocialServiceDrawsFramesAndHeadsForTheWidgets) {
    managers_->AddComponent<FriendMgr>();
    ISocial& social = Services::Get<ISocial>();
    // The list goes to UserCardMgr while the colours are read through ISocial, so the service has
    // to reach the manager's records.
    mgr_->ApplyHeadFrameList(FrameList({{4, pb::AvatarFrameStatOwned, 0, "00FF00"}, {5, pb::AvatarFrameStatOwned, 0, "bad"}}));
    EXPECT_EQ(social.StarNumColor(4), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(social.StarNumColor(5), engine::Color::white()) << "a colour that is not hex digits is white";
    EXPECT_EQ(social.StarNumColor(99), HeadFrameData::ParseStarNumColor("9B4217")) << "an unknown frame's colour";

    auto* head = engine::GameObject::Create("Head");
    head->AddComponent<engine::ui::RectTransform>();
    head->AddComponent<engine::ui::Image>();
    // The object has no HeadImage yet, so this call has to add one.
    social.SetHeadPicture(*head, "head/6");
    ASSERT_NE(head->GetComponent<HeadImage>(), nullptr);
    EXPECT_EQ(head->GetComponent<HeadImage>()->Url(), "head/6");
    social.SetHeadPicture(*head, "head/7");  // the same component again
    EXPECT_EQ(head->GetComponent<HeadImage>()->Url(), "head/7");
    engine::Destroy(head);

    // The search folds beyond ASCII, as the friend list's own search does.
    EXPECT_TRUE(social.NameContains("ÉLODIE", "élo"));
    EXPECT_TRUE(social.NameContains("Ada", "ad"));
    EXPECT_FALSE(social.NameContains("Ada", "bo"));
}

// Six hex digits give an opaque colour and eight add the alpha: 80 is 128, so 128 / 255 is about
// 0.5. Upper and lower case both work, while a leading #, a wrong length, a digit that is not hex
// or an empty text gives white. Parsing is static and needs no manager, so a plain TEST without
// the fixture is enough.
TEST(HeadFrameDataTest, StarNumberColours) {
    struct Case {
        const char* hex;
        engine::Color color;
    };
    for (const Case& c : std::vector<Case>{{"FF0000", {1, 0, 0, 1}},
                                           {"00ff0080", {0, 1, 0, 128 / 255.0f}},
                                           {"#FF0000", engine::Color::white()},
                                           {"FFF", engine::Color::white()},
                                           {"GG0000", engine::Color::white()},
                                           {"", engine::Color::white()}}) {
        EXPECT_EQ(HeadFrameData::ParseStarNumColor(c.hex), c.color) << c.hex;
    }
}

}  // namespace
}  // namespace game::test

// The union's donations against the devserver: the request window's parameters on
// "family/sendReport", the "used/allowed" count and its limit, the received-donations
// window across kinds, and the server's refusal of a donation that answers no request
// of the requester it goes to.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/IActivity.h"
#include "assets/tests/ShownTips.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardDetailData.h"
#include "tools/devserver/LostReplies.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/union/UnionDotationData.h"
#include "screens/union/TabSelect.h"
#include "screens/union/UIUnionReceiveDotation.h"
#include "screens/union/UIUnionRequestDotation.h"
#include "screens/union/UnionDonatePrefabs.h"
#include "screens/union/tests/UnionLifeFixture.h"
#include "ui/TabGroup.h"
#include "screens/union/tests/UnionWindowFixture.h"
#include "ui/tests/ShownActivities.h"

namespace game::test {
namespace {

// Runs the donation code on the client against a dev server and compares both sides afterwards. A
// test sets the server's state with PostDev, calls SecondInfo so that the client's dictionary
// holds what the server says, opens a window and acts on it as a player would. Replies arrive
// later, so RunUntil or Frames has to run before the recorded calls, the tips, the counts or the
// server's own list are read. Two tests leave out the request window: one calls the request
// function directly, the other gives through TradeSystemMgr and then signs in as the receiver.
class UnionDonationTest : public UnionWindowTest<UnionLifeTest> {
protected:
    // The prefabs have to be registered before a test makes a window from its AssetPath. Login
    // comes last, so user 1002 is the acting player in each test until one signs in somebody else.
    void SetUp() override {
        UnionWindowTest::SetUp();
        RegisterUnionRequestDotationPrefab();
        RegisterUnionDonatePrefabs();
        Services::Provide<IActivity>(activities_, this);
        // Each tip text is its own key, so the tests compare tips by key and don't depend on any
        // wording.
        for (const char* key : {"Union.Dotation.Request.TopTips.Limit", "Union.Dotation.Request.TopTips.SelectFirst",
                                "Union.Dotation.Request.TopTips.SendSuccess"})
            texts_[key] = key;
        texts_["Union.Dotation.Request.Tips.Top.minePiece"] = "ask for a mining piece";
        texts_["Union.Dotation.Receive.Tips"] = "you got {0}";
        Login(1002, 2);
    }
    // The donation kinds of the player's second information.
    void SecondInfo() {
        // Emptying the dictionary first makes the wait below meaningful: on a second call the five
        // old kinds would satisfy it at once, and the test would go on with stale counts.
        union_->GetDotationDataDict() = UnionDotationDict();
        union_->InitSendInfo();
        RunUntil([&] { return union_->GetDotationDataDict().size() == 5; });
    }
    UIUnionRequestDotation* OpenRequest() {
        auto* win = Make<UIUnionRequestDotation>(UIUnionRequestDotation::AssetPath);
        win->Open({}, std::any());
        return win;
    }
    // Finds a tab by its kind instead of a fixed position, so the tests don't depend on the order
    // of listType. The result is -1 when no tab has that kind.
    static int TabOf(UIUnionRequestDotation& win, const std::string& kind) {
        for (std::size_t i = 0; i < win.listType().size(); ++i)
            if (win.listType()[i].PropName() == kind) return static_cast<int>(i);
        return -1;
    }
    // Acts on the group of the tab selected at that moment, so the kind's tab has to be selected
    // first. Pictures count from 0. ASSERT_NE needs a void function and leaves only this helper;
    // the calling test goes on.
    static void ChoosePicture(UIUnionRequestDotation& win, int picture) {
        auto* group = dynamic_cast<UIUnionRequestDotationGroup*>(win.tab()->SelectItem());
        ASSERT_NE(group, nullptr);
        group->_tabGrpup->set_SelectedIndex(picture);
    }

    ShownTips tips_;
    // Kept as a member so that a test can still change the list of shown activities after the
    // service has been provided.
    std::shared_ptr<ShownActivities> activities_ = std::make_shared<ShownActivities>();
};

TEST_F(UnionDonationTest, ARequestSendsItsKindAndPieceAndCountsOneMore) {
    activities_->shown = {"pic", "minecraft"};
    SecondInfo();
    UIUnionRequestDotation* win = OpenRequest();
    // The puzzle and mining tabs run, the cards' is always there; slingshot and fruit are off.
    std::vector<bool> shown;
    // The flags are collected in listType's order, so the expected vector fixes the order of the
    // kinds as well as which of them are on.
    for (const auto& type : win->listType()) shown.push_back(type._goTab->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, true}));
    // Every kind's group is the window's own, the guard cards' (with its card pool) too.
    for (const auto& type : win->listType()) {
        ASSERT_NE(type._group, nullptr);
        EXPECT_TRUE(type._group->transform().IsChildOf(win->transform())) << type.PropName();
    }
    EXPECT_EQ(win->tab()->SelectedIndex(), 0);
    // Used before allowed: nothing asked for yet, out of the three requests this kind permits.
    EXPECT_EQ(win->countText()->text(), "0/3");
    // Nothing chosen: the tip, no request.
    win->OnSendRequest();
    EXPECT_EQ(tips_.messages().back(), "Union.Dotation.Request.TopTips.SelectFirst");
    EXPECT_EQ(CallsOf("family/sendReport"), 0u);
    // The third mining piece: "param" 2, shown to donors as 3.
    win->tab()->SetDefaultSelectIndex(TabOf(*win, "minePiece"));
    // The text on top belongs to the selected kind, so it is read after the change of tab and
    // before a picture is chosen.
    EXPECT_EQ(win->tipsTopText()->text(), "ask for a mining piece");
    ChoosePicture(*win, 2);
    win->OnSendRequest();
    // The window closes on the server's reply, so once this wait ends the call is recorded and the
    // client's count has been raised.
    RunUntil([&] { return !win->IsOpened(); });
    const auto calls = api_->Calls("family/sendReport");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Field("type"), "minePiece");
    EXPECT_EQ(calls[0].Field("param"), "2");
    EXPECT_EQ(tips_.messages().back(), "Union.Dotation.Request.TopTips.SendSuccess");
    // The count went from 0 to 1 without another SecondInfo: the client adds the request itself
    // when the reply is a success.
    EXPECT_EQ(union_->GetDotationDataDict().Get("minePiece")->hasRequestCount, 1);
    // The server's own list confirms the request: the "2" sent as "param" is held there as subKey
    // 2 under the sender's id.
    const Json issued = Json::parse(GetDev("/dev/uniondonate/requests"));
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0]["uid"], 1002);
    EXPECT_EQ(issued[0]["subKey"], 2);
}

TEST_F(UnionDonationTest, TheKindTabsAndTheSendButtonReadTheirCaptions) {
    // Texts are set before the window opens, because the captions are read straight after it.
    texts_["Union.Dotation.Request.Tab.minePiece"] = "Mine";
    texts_["Union.Dotation.Request.SendBtn"] = "Ask";
    activities_->shown = {"minecraft"};
    SecondInfo();
    UIUnionRequestDotation* win = OpenRequest();
    // A path that doesn't exist gives "(none)", so a renamed node shows up as a readable mismatch
    // and not as a null access.
    const auto caption = [&](const char* path) {
        engine::Transform* label = win->transform().Find(path);
        return label ? label->gameObject().GetComponent<engine::ui::Text>()->text() : std::string("(none)");
    };
    EXPECT_EQ(caption("Container/Content/Tab/minePiece/Button/Text"), "Mine");
    EXPECT_EQ(caption("Container/Content/Inner/SendRequest/Text"), "Ask");
}

// A request whose reply is lost is made once; the window closes instead of offering it again,
// and the count is the one the server then holds.
// Each opening is a copy of the window's asset and a closed one is destroyed: the reply to
// a request from the window opened again still reaches it.
TEST_F(UnionDonationTest, ARequestFromTheWindowOpenedAgainClosesItOnTheReply) {
    activities_->shown = {"minecraft"};
    SecondInfo();
    std::string error;
    // One template serves both openings, so the second window is a new copy of the same asset and
    // not the first one shown again. On failure the reason is in error.
    engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(UIUnionRequestDotation::AssetPath, "Window",
                                                                            templateData_, &error);
    ASSERT_NE(asset, nullptr) << error;
    const auto open = [&] {
        auto* made = Copy(*asset, WindowParent())->GetComponent<UIUnionRequestDotation>();
        made->Open({}, std::any());
        return made;
    };
    // Destroying waits for the frame, so two frames pass before the second copy is made. By then
    // the first is really gone, and only the second can react to the reply.
    engine::Destroy(&open()->gameObject());
    Frames(2);
    UIUnionRequestDotation* win = open();
    win->tab()->SetDefaultSelectIndex(TabOf(*win, "minePiece"));
    ChoosePicture(*win, 1);
    win->OnSendRequest();
    // Waits in two steps, first for the call to go out and then for the window to close, so a
    // failure tells whether the request or the reply was lost.
    RunUntil([&] { return CallsOf("family/sendReport") == 1; });
    RunUntil([&] { return !win->IsOpened(); }, 600);
    EXPECT_FALSE(win->IsOpened());
    // Exactly one tip: the copy opened earlier must not have left a second handler behind that
    // also answers this reply.
    EXPECT_EQ(tips_.Count("Union.Dotation.Request.TopTips.SendSuccess"), 1);
    EXPECT_EQ(union_->GetDotationDataDict().Get("minePiece")->hasRequestCount, 1);
}

TEST_F(UnionDonationTest, ARequestWhoseReplyIsLostClosesAndItsCountIsReadBack) {
    activities_->shown = {"minecraft"};
    // Requests the server has accepted so far. It runs across both faults: the first pass begins
    // at 0 and ends at 1, the second begins at 1 and ends at 2.
    int made = 0;
    for (devserver::LostReply fault : {devserver::LostReply::HeldPastTimeout, devserver::LostReply::CutMidBody}) {
        SCOPED_TRACE(devserver::Name(fault));
        SecondInfo();
        ASSERT_EQ(union_->GetDotationDataDict().Get("minePiece")->hasRequestCount, made);
        UIUnionRequestDotation* win = OpenRequest();
        win->tab()->SetDefaultSelectIndex(TabOf(*win, "minePiece"));
        ChoosePicture(*win, 2);
        // Drops the tips of the pass before, so that the check for one readable tip judges this
        // fault alone.
        tips_.clear();
        // Taken after this pass's own SecondInfo, so only a further read, made because of the lost
        // reply, can end the second wait below.
        const std::size_t secondInfos = CallsOf("family/secondInfo");
        // Has to be armed before the request is sent, since it applies to the next reply on this
        // path.
        devserver::LoseNextReply(*api_, "family/sendReport", fault);
        win->OnSendRequest();
        // The bound is far larger than elsewhere because one of the faults holds the reply until
        // the client's timeout has passed.
        RunUntil([&] { return !win->IsOpened(); }, 6000);
        RunUntil([&] { return CallsOf("family/secondInfo") > secondInfos; }, 6000);
        // Gives the reread count time to arrive, and a wrongly repeated request time to show up in
        // the numbers below.
        Frames(30);
        ++made;
        // One call and one server entry per pass: the server did accept the request although its
        // reply never came through, so sending it again would have used up a second one.
        EXPECT_EQ(CallsOf("family/sendReport"), static_cast<std::size_t>(made));
        EXPECT_EQ(Json::parse(GetDev("/dev/uniondonate/requests")).size(), static_cast<std::size_t>(made));
        EXPECT_EQ(union_->GetDotationDataDict().Get("minePiece")->hasRequestCount, made);
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        EXPECT_EQ(tips_.Count("Union.Dotation.Request.TopTips.SendSuccess"), 0);
        api_->SetDeduplication(true);
    }
}

TEST_F(UnionDonationTest, AGuardCardRequestNamesTheCardAndTheGuardKind) {
    auto param = std::make_shared<UnionRequest::DotationParam>();
    param->propName = "guardCard";
    param->subKey = 30502;
    // The callback owns a share of this holder, so a reply that comes after the test has ended
    // still writes to living memory.
    auto got = std::make_shared<std::shared_ptr<UnionRequest::DotationParam>>();
    UnionRequest::RequestDotation(param, [got](std::shared_ptr<UnionRequest::DotationParam> p) { *got = std::move(p); });
    RunUntil([&] { return static_cast<bool>(*got); });
    const auto calls = api_->Calls("family/sendReport");
    ASSERT_EQ(calls.size(), 1u);
    // The kind is translated on its way out: propName "guardCard" is sent as "guard", while subKey
    // 30502 goes out unchanged as "param".
    EXPECT_EQ(calls[0].Field("type"), "guard");
    EXPECT_EQ(calls[0].Field("param"), "30502");
    // The test set neither the message id nor the expiry, so both were filled in by the time the
    // callback got the param.
    EXPECT_GE((*got)->msgID, 500);
    EXPECT_GT((*got)->expireTimestamp, 0);
}

TEST_F(UnionDonationTest, AUsedUpKindShowsItsLimitAndSendsNothing) {
    activities_->shown = {"pic"};
    // Set before SecondInfo, which is what carries the numbers to the client: 2 sent of at most 2
    // becomes "2/2".
    ASSERT_EQ(PostDev("/dev/uniondonate/set", R"({"uid": 1002, "mode": "piece", "max": 2, "send": 2})"), 200);
    SecondInfo();
    UIUnionRequestDotation* win = OpenRequest();
    EXPECT_EQ(win->countText()->text(), "2/2");
    // With a picture chosen, the missing choice can't be what stops the request; the limit has to
    // be.
    ChoosePicture(*win, 0);
    win->OnSendRequest();
    EXPECT_EQ(tips_.messages().back(), "Union.Dotation.Request.TopTips.Limit");
    // Lets some frames pass, so a request that was sent in spite of the tip would have been
    // recorded.
    Frames(30);
    EXPECT_EQ(CallsOf("family/sendReport"), 0u);
    EXPECT_TRUE(win->IsOpened());
    // A refusal by the server leaves the count, the window and the chat as they were.
    ASSERT_EQ(PostDev("/dev/uniondonate/set", R"({"uid": 1002, "mode": "piece", "max": 3})"), 200);
    // The client's copy is raised by hand to match the server's. At 2 of 3 the client no longer
    // stops the request itself, and the refusal really comes from the server.
    union_->GetDotationDataDict().Get("piece")->MaxRequestCount = 3;
    ASSERT_EQ(PostDev("/dev/uniondonate/ret", R"({"path": "family/sendReport", "ret": 120029})"), 200);
    win->OnSendRequest();
    RunUntil([&] { return CallsOf("family/sendReport") == 1; });
    Frames(30);
    // Still 2: only a successful reply raises the count, not the sending.
    EXPECT_EQ(union_->GetDotationDataDict().Get("piece")->hasRequestCount, 2);
    EXPECT_TRUE(win->IsOpened());
}

TEST_F(UnionDonationTest, ReceivedPiecesShowOneAtATimeAcrossKindsThenTheWindowCloses) {
    // A reference to the union's own dictionary, so the entries made here are what
    // GetReceivedDotationData reads. No server takes part in this test.
    auto& dict = union_->GetDotationDataDict();
    dict = UnionDotationDict();
    auto piece = std::make_shared<UnionDotationData>();
    // The last argument is the sub key, shown later as "4". receivePropList and uidList run in
    // parallel: the donor at an index gave the piece at the same index.
    piece->receivePropList = {std::make_shared<RewardDetailData>("piece", 1, 1, 4)};
    piece->uidList = {1003};
    dict["piece"] = piece;
    // A kind that received nothing, placed between two that did: the window has to pass over it
    // without an empty step.
    dict["baby"] = std::make_shared<UnionDotationData>();
    auto mine = std::make_shared<UnionDotationData>();
    mine->receivePropList = {std::make_shared<RewardDetailData>("minePiece", 1, 1, 0),
                             std::make_shared<RewardDetailData>("minePiece", 1, 1, 3)};
    mine->uidList = {1004, 1005};
    dict["minePiece"] = mine;
    texts_["Union.Dotation.Receive.Title"] = "A gift";
    auto* win = Make<UIUnionReceiveDotation>(UIUnionReceiveDotation::AssetPath);
    win->Open({}, std::any(union_->GetReceivedDotationData()));
    // The frame's title is the asset's own text.
    engine::Transform* title = win->transform().Find("UISmallWin/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<engine::ui::Text>()->text(), "A gift");
    struct Step {
        int donor;
        std::string subKey;
    };
    // Pieces come kind by kind and, within a kind, in list order. "piece" is shown ahead of
    // "minePiece", so the kinds are not sorted by name.
    for (const Step& step : {Step{1003, "4"}, Step{1004, "0"}, Step{1005, "3"}}) {
        SCOPED_TRACE(step.donor);
        ASSERT_TRUE(win->IsOpened());
        EXPECT_EQ(win->uid(), step.donor);
        // As stored: a mining piece counts from 0.
        EXPECT_EQ(win->subKeyText()->text(), step.subKey);
        EXPECT_TRUE(win->propHolder()->activeSelf());
        EXPECT_FALSE(win->cardHolder()->activeSelf());
        // rfind with position 0 is a test for the beginning only; the name put in for {0} is left
        // open.
        EXPECT_EQ(win->tipsText()->text().rfind("you got ", 0), 0u);
        // Moves to the next piece, or closes the window after the last one, which is why the loop
        // asserts that it is open at the start of each step.
        win->OnNextPiece();
    }
    EXPECT_FALSE(win->IsOpened());
    // Paging through has used up the received donations, so there is nothing left to open the
    // window with again.
    EXPECT_EQ(union_->GetReceivedDotationData(), nullptr);
    // Any other parameter closes it at once.
    auto* wrong = Make<UIUnionReceiveDotation>(UIUnionReceiveDotation::AssetPath);
    wrong->Open({}, std::any(7));
    EXPECT_FALSE(wrong->IsOpened());
}

TEST_F(UnionDonationTest, TheServerGivesOnlyToTheRequesterOfAnOpenRequest) {
    auto* hub = managers_->AddComponent<TradeSystemMgr>();
    // Four requests of user 1003 for this kind follow, well within the 9 allowed here.
    ASSERT_EQ(PostDev("/dev/uniondonate/set", R"({"uid": 1003, "mode": "fruit", "max": 9})"), 200);
    struct Case {
        const char* what;
        const char* request;  // posted first; nullptr: none
        UserId fuid;
        const char* msgId;
        int ret;
        int contribution;
    };
    // The rows run in order and share the server's state: the last one repeats "a3" after it has
    // been fulfilled. Each gift is fruit piece 2, so "a2", which asks for piece 1, fails on the
    // piece, and "a1", made by 1003, fails when the gift goes to 1004.
    const std::vector<Case> cases = {
        {"a forged id", nullptr, 1003, "777", 120170, 0},
        {"another requester", R"({"uid": 1003, "mode": "fruit", "subKey": 2, "msgId": "a1"})", 1004, "a1", 120170, 0},
        {"another piece", R"({"uid": 1003, "mode": "fruit", "subKey": 1, "msgId": "a2"})", 1003, "a2", 120142, 0},
        {"the request", R"({"uid": 1003, "mode": "fruit", "subKey": 2, "msgId": "a3"})", 1003, "a3", 0, 5},
        {"the same again", nullptr, 1003, "a3", 120168, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.request) {
            ASSERT_EQ(PostDev("/dev/uniondonate/request", c.request), 200);
        }
        // New for each row, so the wait can't be ended by the result of the row before. The
        // callback writes to it by reference, and the wait keeps it alive until then.
        std::optional<std::tuple<bool, int, int>> result;
        hub->SendProp(TradeSource::IndentMission, c.fuid, "fruit", 2, "family",
                      [&](bool ok, int ret, int ctb) { result = {ok, ret, ctb}; }, "family", c.msgId);
        RunUntil([&] { return result.has_value(); });
        EXPECT_EQ(std::get<1>(*result), c.ret);
        EXPECT_EQ(std::get<2>(*result), c.contribution);
    }
    // Expired: a request whose life is over.
    ASSERT_EQ(PostDev("/dev/uniondonate/set", R"({"validSeconds": 0})"), 200);
    ASSERT_EQ(PostDev("/dev/uniondonate/request", R"({"uid": 1003, "mode": "fruit", "subKey": 2, "msgId": "old"})"), 200);
    std::optional<int> ret;
    hub->SendProp(TradeSource::IndentMission, 1003, "fruit", 2, "family", [&](bool, int r, int) { ret = r; }, "family",
                  "old");
    RunUntil([&] { return ret.has_value(); });
    // An expired request has a code of its own, apart from an unknown one (120170) and one already
    // answered (120168).
    EXPECT_EQ(*ret, 120169);
    // The requester's next second information holds the piece and its donor, once.
    SignIn(1003);
    // Changes sides: the donor was 1002 up to here, and now the receiver reads what has arrived.
    Login(1003, 3);
    SecondInfo();
    const auto fruit = union_->GetDotationDataDict().Get("fruit");
    // A single donor: of all the attempts only "a3" was accepted, and the refused ones left
    // nothing with the receiver.
    ASSERT_EQ(fruit->uidList, std::vector<UserId>{1002});
    EXPECT_EQ(fruit->receivePropList[0]->SubKey(), 2);
    SecondInfo();
    EXPECT_TRUE(union_->GetDotationDataDict().Get("fruit")->uidList.empty());
}

}  // namespace
}  // namespace game::test

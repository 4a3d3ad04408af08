// The trade hub against the devserver on the virtual clock: the endpoint and field
// matrix per source, the hand-ons through the per-source handlers, refusals, the pushes
// and their banners, and the count and order rules.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/tests/FeatureNetFixture.h"
#include "assets/tests/ShownTips.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/tests/CoreFakes.h"
#include "engine/GameObject.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/IBindAccountPrompt.h"
#include "features/social/trade/TradePanelRules.h"
#include "features/social/trade/TradePropChoice.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/PushDispatch.h"
#include "state/tests/FakeStartSource.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/LostReplies.h"
#include "tools/devserver/PushServer.h"

namespace game::test {
namespace {

using ordered_json = nlohmann::ordered_json;

// Records what the hub hands on; counts come from its tables.
class RecordingSource final : public ITradeSourceHandler {
public:
    std::vector<FriendType> SendFriendTypes() override { return kinds; }
    // Handed out by reference, so the hub can work on this very map. The friend list test compares
    // its address with the one TradeFriendsInfo returns; returning a copy would break that check.
    std::map<UserId, std::int32_t>& TradeCountDict() override { return counts; }
    std::int32_t ValidHour() override { return hours; }
    // Looks the key up before indexing, because operator[] would insert a zero entry into the
    // table for each prop merely asked about. A sub key without an entry counts as 0 copies.
    std::int32_t OwnedCount(std::int32_t subKey) override { return owned.count(subKey) ? owned[subKey] : 0; }
    std::int32_t ReceivedCount(std::int32_t subKey) override { return received.count(subKey) ? received[subKey] : 0; }
    bool IsDataBack() override { return dataBack; }
    std::int32_t PropKindCount() override { return kindCount; }
    // Answers true for every index and notes the index. A false result from the hub therefore
    // comes from the hub's own checks, and an empty asked list shows that it decided before
    // reaching the handler.
    bool IsAllFriendSendProp(std::int32_t index) override {
        asked.push_back(index);
        return true;
    }
    // The log entries are exact strings that the cases compare whole, so changing the wording or
    // the spacing here means changing the expectations too. The friend is dereferenced unchecked,
    // so the hub has to pass a non-null one.
    void OnExchangeRequested(const std::shared_ptr<FriendData>& f, std::int32_t selfPropId) override {
        log.push_back("requested " + std::to_string(f->Uid()) + " " + std::to_string(selfPropId));
    }
    void OnExchangeAnswered(const TradeInfo& info, bool accept) override {
        log.push_back(std::string("answered ") + (accept ? "accept " : "refuse ") + std::to_string(info.MsgId));
    }
    void OnGiftSent(const std::shared_ptr<FriendData>& f, std::int32_t subKey) override {
        log.push_back("gift " + std::to_string(f->Uid()) + " " + std::to_string(subKey));
    }
    bool SendsOwnGift() override { return ownGift; }
    // The string parameters are taken by value, so the coroutine frame holds its own copies and
    // they stay valid however late the body runs. An empty callback is allowed; otherwise it
    // reports success with a ret of 0 and a contribution of 0.
    engine::Routine SendGift(UserId fuid, std::int32_t subKey, std::string src, GiftCallback callback,
                             std::string msgId) override {
        log.push_back("own gift " + std::to_string(fuid) + " " + std::to_string(subKey) + " " + src + " " + msgId);
        if (callback) callback(true, 0, 0);
        co_return;
    }
    void OnReceiveFriendSend(UserId fuid, std::int32_t subKey) override {
        log.push_back("received " + std::to_string(fuid) + " " + std::to_string(subKey));
    }
    void OnReceiveTradeStateChange(std::int32_t state, const std::shared_ptr<FriendData>& f, std::int32_t friendProp,
                                   std::int32_t ownProp) override {
        log.push_back("state " + std::to_string(state) + " " + std::to_string(f->Uid()) + " " +
                      std::to_string(friendProp) + " " + std::to_string(ownProp));
    }
    void ShowSendConfirm(const std::shared_ptr<FriendData>& f, std::int32_t cardId) override {
        log.push_back("confirm " + std::to_string(f->Uid()) + " " + std::to_string(cardId));
    }
    // The co_return makes this a coroutine even though it has nothing to wait for. The log entry
    // is written when the body runs, so finding it proves that the routine was started and not
    // merely created.
    engine::Routine ReadBack() override {
        log.push_back("read back");
        co_return;
    }

    std::vector<FriendType> kinds;
    std::map<UserId, std::int32_t> counts;
    std::map<std::int32_t, std::int32_t> owned, received;
    std::int32_t hours = 0;
    // With data back and nine kinds by default, a case that sets neither gets past checks on
    // loaded data. Tests about missing data or other ranges change these fields on the registered
    // handler itself.
    bool dataBack = true;
    std::int32_t kindCount = 9;
    bool ownGift = false;
    std::vector<std::int32_t> asked;
    std::vector<std::string> log;
};

// Stands in for the binding prompt. The due flag decides whether the prompt wants to show, and the
// two lists tell being asked apart from actually being shown and recorded.
class ScriptedPrompt final : public IBindAccountPrompt {
public:
    // The limit key is checked on each question, so a press that consults the limit of another
    // feature fails here, whichever test made it.
    bool IsNeedShowBindAccount(std::string_view sceneKey, DynamicConfigKeys limitKey) override {
        asked.push_back(std::string(sceneKey));
        EXPECT_EQ(limitKey, DynamicConfigKeys::PopBindAccountForTrade);
        return due;
    }
    void RecordPopBindAccountTimes(std::string_view sceneKey) override { recorded.push_back(std::string(sceneKey)); }
    bool due = true;
    std::vector<std::string> asked, recorded;
};

class TradeTest : public game::test::FeatureNetTest {
protected:
    // The base fixture starts first, then uid 500 signs in, then the managers are built. The push
    // cases depend on that 500: it is how the hub tells which side of an exchange is the player.
    // The sink copies banners into banners_, where tests can count them.
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(500);
        ServeFeatures();
        // Each key is given itself as its text, so the tips that appear can be compared with
        // language keys and no real wording is needed.
        for (const char* key : {"Trade.ResultTips.RequestExchangeSuccess", "Trade.ResultTips.AcceptExchange",
                                "Trade.ResultTips.RefuseExchange", "Common.sendSucess", "Common.Puzzle"})
            texts_[key] = key;
        managers_ = engine::GameObject::Create("Managers");
        friends_ = managers_->AddComponent<FriendMgr>();
        hub_ = managers_->AddComponent<TradeSystemMgr>();
        hub_->SetBannerSink([this](const TradeSystemMgr::Banner& b) { banners_.push_back(b); });
        // Each of the five real sources gets its own recorder, shared between the hub and
        // sources_. Setting a field through sources_ thus changes what the hub reads next. The
        // fixture is passed as the owner, which is the handle RemoveSourcesFor takes later.
        for (TradeSource s : {TradeSource::Puzzle, TradeSource::AngryBird, TradeSource::GuardCard,
                              TradeSource::IndentMission, TradeSource::Minecraft}) {
            sources_[s] = std::make_shared<RecordingSource>();
            TradeSystemMgr::RegisterSource(s, sources_[s], this);
        }
    }
    void TearDown() override {
        // The pointer is null when a test has already destroyed the managers, as the push test
        // does. The frame below is run before the base teardown, while the engine and the network
        // fixture are still up.
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        GameNetTest::TearDown();
    }
    void Settle() { engine().RunFor(2.0); }
    std::shared_ptr<FriendData> Friend(UserId uid) { return friends_->GetFriendByUid(uid); }
    // Keeps just the fields that belong to trades, so whatever else a request carries does not
    // disturb the comparison. A listed field that should not be there still fails a case, since
    // the maps are compared whole. If a name occurs twice, the later value wins.
    static std::map<std::string, std::string> Form(const devserver::GameCall& call) {
        std::map<std::string, std::string> out;
        for (const auto& [name, value] : call.form)
            if (name == "fuid" || name == "id" || name == "expId" || name == "modName" || name == "srcParam" ||
                name == "dstParam" || name == "state" || name == "msgID" || name == "type" || name == "param" ||
                name == "num" || name == "src" || name == "fysendMsgID")
                out[name] = value;
        return out;
    }
    // The one call of the hub's paths since `from`.
    std::optional<devserver::GameCall> LastTradeCall(std::size_t& from) {
        std::vector<devserver::GameCall> trade;
        // A path counts as a trade call if it contains "change" anywhere or begins with
        // "tradeSystem/". The first test catches the puzzle and slingshot paths;
        // "tradeSystem/exchange" meets both conditions but is added once.
        for (const auto& call : api_->Calls())
            if (call.path.find("change") != std::string::npos || call.path.rfind("tradeSystem/", 0) == 0)
                trade.push_back(call);
        // The argument from is the number of trade calls already accounted for, so exactly one new
        // call is accepted. With 3 seen, the list must hold 4 and index 3 is returned. On a
        // mismatch the counter moves to the real total, so a later call is not blamed for the same
        // surplus.
        if (trade.size() != from + 1) {
            ADD_FAILURE() << "trade calls: " << trade.size() << ", wanted " << from + 1;
            from = trade.size();
            return std::nullopt;
        }
        return trade[from++];
    }
    void Script(const std::string& path, int ret) {
        // The nested braces become a JSON object because each inner pair starts with a string; the
        // library would build an array otherwise. The ret is scripted for one path, so other
        // endpoints keep answering normally.
        const std::string body = nlohmann::json{{"path", path}, {"ret", ret}}.dump();
        ASSERT_EQ(PostDev("/dev/trade/ret", body), 200);
    }

    engine::GameObject* managers_ = nullptr;
    FriendMgr* friends_ = nullptr;
    TradeSystemMgr* hub_ = nullptr;
    std::map<TradeSource, std::shared_ptr<RecordingSource>> sources_;
    std::vector<TradeSystemMgr::Banner> banners_;
};

TEST_F(TradeTest, ExchangeRequestsByEndpointAndFields) {
    struct Case {
        TradeSource source;
        const char* path;
        std::map<std::string, std::string> form;
        std::vector<std::string> handedOn;
    };
    // In each form id is the prop given away and expId the one wanted. The shared endpoint also
    // carries the feature's key as modName and repeats the two props as srcParam and dstParam. A
    // guard card request is posted and tipped like the others, but its handler is told nothing.
    const std::vector<Case> cases = {
        {TradeSource::Puzzle, "pic/change/", {{"fuid", "1001"}, {"id", "2"}, {"expId", "7"}}, {"requested 1001 2"}},
        {TradeSource::AngryBird, "slingshot/change", {{"fuid", "1001"}, {"id", "2"}, {"expId", "7"}}, {"requested 1001 2"}},
        {TradeSource::IndentMission,
         "tradeSystem/exchange",
         {{"fuid", "1001"}, {"id", "2"}, {"expId", "7"}, {"modName", "fruit"}, {"srcParam", "2"}, {"dstParam", "7"}},
         {"requested 1001 2"}},
        {TradeSource::Minecraft,
         "tradeSystem/exchange",
         {{"fuid", "1001"}, {"id", "2"}, {"expId", "7"}, {"modName", "minePiece"}, {"srcParam", "2"}, {"dstParam", "7"}},
         {"requested 1001 2"}},
        {TradeSource::GuardCard,
         "tradeSystem/exchange",
         {{"fuid", "1001"}, {"id", "2"}, {"expId", "7"}, {"modName", "guardCard"}, {"srcParam", "2"}, {"dstParam", "7"}},
         {}},
    };
    // Kept outside the loop because the server's list of calls grows through the whole test. Each
    // case then sees exactly its own request, and an extra one left by an earlier case is noticed.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(TradeSourceName(c.source));
        tips_.clear();
        // RequestTrade takes no source argument, so the hub has to hold the source before the
        // call. The last argument gives the property key separately, and both must name the same
        // feature.
        hub_->tradeSource = c.source;
        hub_->RequestTrade(1001, 2, 7, TradeSystemMgr::GetTradePropertyKey(c.source));
        Settle();
        const auto call = LastTradeCall(seen);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->path, c.path);
        EXPECT_EQ(Form(*call), c.form);
        EXPECT_EQ(sources_[c.source]->log, c.handedOn);
        EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"Trade.ResultTips.RequestExchangeSuccess"}));
    }
    // A refused request: no tip of success, nothing handed on.
    Script("tradeSystem/exchange", 7);
    tips_.clear();
    hub_->tradeSource = TradeSource::Minecraft;
    hub_->RequestTrade(1001, 3, 4, "minePiece");
    Settle();
    EXPECT_TRUE(LastTradeCall(seen));
    // The log was not cleared after the loop, so the one entry is that of the accepted Minecraft
    // request. A hand-on for the refused one would make it two.
    EXPECT_EQ(sources_[TradeSource::Minecraft]->log.size(), 1u);
    EXPECT_EQ(tips_.Count("Trade.ResultTips.RequestExchangeSuccess"), 0);
}

TEST_F(TradeTest, AnswersAndWithdrawalsByEndpointStateAndType) {
    struct Case {
        const char* name;
        TradeSource source;
        FriendTradeType type;
        bool accept;
        const char* path;
        std::map<std::string, std::string> form;
        const char* tip;
        std::vector<std::string> handedOn;
    };
    // The state sent depends on the answer and on who began the exchange: 0 accepts, 1 refuses a
    // friend's request, and 2 withdraws one's own, which is TradeSend with accept false. These are
    // not the numbers of TradeSystemExchangeState, where 0 is unanswered, 1 accepted and 2
    // refused. A withdrawal shows the same tip as a refusal and is handed on as one.
    const std::vector<Case> cases = {
        {"puzzle accept", TradeSource::Puzzle, FriendTradeType::TradeRecv, true, "pic/changeState/",
         {{"fuid", "1002"}, {"state", "0"}}, "Trade.ResultTips.AcceptExchange", {"answered accept 0"}},
        {"puzzle refuse", TradeSource::Puzzle, FriendTradeType::TradeRecv, false, "pic/changeState/",
         {{"fuid", "1002"}, {"state", "1"}}, "Trade.ResultTips.RefuseExchange", {"answered refuse 0"}},
        {"slingshot withdraw", TradeSource::AngryBird, FriendTradeType::TradeSend, false, "slingshot/changeState",
         {{"fuid", "1002"}, {"state", "2"}}, "Trade.ResultTips.RefuseExchange", {"answered refuse 0"}},
        {"fruit accept", TradeSource::IndentMission, FriendTradeType::TradeRecv, true, "tradeSystem/operate",
         {{"fuid", "1002"}, {"state", "0"}, {"modName", "fruit"}, {"msgID", "41"}, {"type", "1"}},
         "Trade.ResultTips.AcceptExchange", {"answered accept 41"}},
        {"mine refuse", TradeSource::Minecraft, FriendTradeType::TradeRecv, false, "tradeSystem/operate",
         {{"fuid", "1002"}, {"state", "1"}, {"modName", "minePiece"}, {"msgID", "41"}, {"type", "2"}},
         "Trade.ResultTips.RefuseExchange", {"answered refuse 41"}},
        {"mine withdraw", TradeSource::Minecraft, FriendTradeType::TradeSend, false, "tradeSystem/operate",
         {{"fuid", "1002"}, {"state", "2"}, {"modName", "minePiece"}, {"msgID", "41"}, {"type", "2"}},
         "Trade.ResultTips.RefuseExchange", {"answered refuse 41"}},
    };
    int changed = 0;
    // The event centre is given an object and a member function, so this small type turns each
    // event into an increment of the local count.
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&changed};
    EventCenter::AddListener(TradeSystemMgr::ExchangeStateChanged, {&counter, &Counter::On}, &counter);
    std::size_t seen = 0;
    int expectedEvents = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tips_.clear();
        sources_[c.source]->log.clear();
        // The puzzle and slingshot cases have no message id, so they pass 0 and their forms carry
        // no msgID. The others pass 41, which must come back both in the form and in the log
        // entry.
        const TradeInfo info(3, Friend(1002), c.type, 8, c.source, c.source == TradeSource::Puzzle || c.source == TradeSource::AngryBird ? 0 : 41);
        hub_->ChangTradeStatus(info, c.accept, TradeSystemMgr::GetTradePropertyKey(c.source));
        Settle();
        const auto call = LastTradeCall(seen);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->path, c.path);
        EXPECT_EQ(Form(*call), c.form);
        EXPECT_EQ(tips_.messages(), (std::vector<std::string>{c.tip}));
        EXPECT_EQ(sources_[c.source]->log, c.handedOn);
        // Both numbers run on across the cases, so each successful answer has to raise exactly one
        // event. A missing or doubled event fails in the case where it happens.
        EXPECT_EQ(changed, ++expectedEvents);
    }
    // A refused answer: no hand-on, no event.
    Script("tradeSystem/operate", 3);
    // Emptied first because the mine refusal and withdrawal above left entries. After this, an
    // empty log shows that the refused answer was not handed on.
    sources_[TradeSource::Minecraft]->log.clear();
    hub_->ChangTradeStatus(TradeInfo(3, Friend(1002), FriendTradeType::TradeRecv, 8, TradeSource::Minecraft, 41), true,
                           "minePiece");
    Settle();
    EXPECT_TRUE(LastTradeCall(seen));
    EXPECT_TRUE(sources_[TradeSource::Minecraft]->log.empty());
    EXPECT_EQ(changed, expectedEvents);
    // The counter lives on this stack frame, so the registration has to go before the function
    // returns; a later event would otherwise call into a dead object.
    EventCenter::RemoveListener(TradeSystemMgr::ExchangeStateChanged, {&counter, &Counter::On});
}

TEST_F(TradeTest, GiftsByFeatureAndTheirRefusals) {
    struct Case {
        const char* name;
        TradeSource type;
        const char* key;
        int subKey;
        const char* family;
        std::optional<std::map<std::string, std::string>> form;  // none: the feature sends its own
        std::vector<std::string> handedOn;
        // What the gift callback receives: success, the server's code and the contribution earned.
        // The union donation earns 5 here, while a refusal passes the code 2301 on with a
        // contribution of 0.
        std::tuple<bool, int, int> result;
    };
    // Guard card sub keys go out lowered by one, so 305 is sent as param 304, while a fruit or a
    // mine piece is sent as given. A guard card gift succeeds without a hand-on, and the refused
    // fruit has none either. The src field follows the family argument: the "chat" passed to the
    // same call does not turn up in it.
    const std::vector<Case> cases = {
        {"guard card: the sub key lowered", TradeSource::GuardCard, "guardCard", 305, "",
         std::map<std::string, std::string>{{"modName", "guardCard"}, {"param", "304"}, {"num", "1"}, {"fuid", "1001"},
                                            {"src", ""}, {"fysendMsgID", "m9"}},
         {}, {true, 0, 0}},
        {"a mine piece: the sub key as given", TradeSource::Minecraft, "minePiece", 1, "",
         std::map<std::string, std::string>{{"modName", "minePiece"}, {"param", "1"}, {"num", "1"}, {"fuid", "1001"},
                                            {"src", ""}, {"fysendMsgID", "m9"}},
         {"gift 1001 1"}, {true, 0, 0}},
        {"a union donation", TradeSource::IndentMission, "fruit", 2, "family",
         std::map<std::string, std::string>{{"modName", "fruit"}, {"param", "2"}, {"num", "1"}, {"fuid", "1001"},
                                            {"src", "family"}, {"fysendMsgID", "m9"}},
         {"gift 1001 2"}, {true, 0, 5}},
        {"a copy received from a friend", TradeSource::IndentMission, "fruit", 3, "",
         std::map<std::string, std::string>{{"modName", "fruit"}, {"param", "3"}, {"num", "1"}, {"fuid", "1001"},
                                            {"src", ""}, {"fysendMsgID", "m9"}},
         {}, {false, 2301, 0}},
    };
    // The union's request that the donation answers.
    ASSERT_EQ(PostDev("/dev/uniondonate/request", R"({"uid": 1001, "mode": "fruit", "subKey": 2, "msgId": "m9"})"), 200);
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sources_[c.type]->log.clear();
        tips_.clear();
        // Starts empty so that a callback that never runs is caught: an empty optional is unequal
        // to every tuple. The lambda writes to this local, so the reply has to arrive during
        // Settle, while the case is still in scope.
        std::optional<std::tuple<bool, int, int>> result;
        hub_->SendProp(c.type, 1001, c.key, c.subKey, "chat", [&](bool ok, int ret, int ctb) { result = {ok, ret, ctb}; },
                       c.family, "m9");
        Settle();
        const auto call = LastTradeCall(seen);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->path, "tradeSystem/send");
        EXPECT_EQ(Form(*call), *c.form);
        EXPECT_EQ(sources_[c.type]->log, c.handedOn);
        EXPECT_EQ(result, c.result);
        // A refusal shows the code's message (the default handling), never the success.
        EXPECT_EQ(tips_.Count("Common.sendSucess"), std::get<0>(c.result) ? 1 : 0);
    }
    // The puzzle and the slingshot game send their own gifts; the hub posts nothing.
    for (TradeSource own : {TradeSource::Puzzle, TradeSource::AngryBird}) {
        // With this flag set, the hub is expected to run the handler's SendGift in place of its
        // own request. The log entry then proves that uid, sub key, origin and message id arrive
        // unchanged.
        sources_[own]->ownGift = true;
        bool ok = false;
        hub_->SendProp(own, 1002, TradeSystemMgr::GetTradePropertyKey(own), 4, "family", [&](bool s, int, int) { ok = s; },
                       "family", "m1");
        Settle();
        EXPECT_TRUE(ok);
        EXPECT_EQ(sources_[own]->log, (std::vector<std::string>{"own gift 1002 4 family m1"}));
    }
    // SendFriendProp has no source argument either, so the hub is set to Minecraft first. The
    // check on the next trade call also covers the loop above: had either own gift been posted by
    // the hub, more than one new call would be found.
    hub_->tradeSource = TradeSource::Minecraft;
    hub_->SendFriendProp(1001, "minePiece", 2);
    Settle();
    const auto call = LastTradeCall(seen);
    ASSERT_TRUE(call);
    EXPECT_EQ(Form(*call).at("param"), "2");
}

// An exchange, an answer or a gift whose reply is lost is sent once; the feature that owns
// the prop reads it back, and nothing is handed on or tipped as a success.
TEST_F(TradeTest, ACallWhoseReplyIsLostIsSentOnceAndItsSourceReadsBack) {
    struct Case {
        const char* name;
        const char* path;
        TradeSource source;
        // Held as a function so that the call is made after the fault is armed. Calling it while
        // the table is built would send the request before there was a reply to lose.
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"a puzzle exchange", "pic/change/", TradeSource::Puzzle,
         [this] {
             hub_->tradeSource = TradeSource::Puzzle;
             hub_->RequestTrade(1001, 2, 7, "piece");
         }},
        {"a slingshot answer", "slingshot/changeState", TradeSource::AngryBird,
         [this] {
             hub_->ChangTradeStatus(TradeInfo(3, Friend(1002), FriendTradeType::TradeRecv, 8, TradeSource::AngryBird, 0),
                                    true, "baby");
         }},
        {"a fruit answer", "tradeSystem/operate", TradeSource::IndentMission,
         [this] {
             hub_->ChangTradeStatus(
                 TradeInfo(3, Friend(1002), FriendTradeType::TradeRecv, 8, TradeSource::IndentMission, 41), true, "fruit");
         }},
        {"a mine gift", "tradeSystem/send", TradeSource::Minecraft,
         [this] { hub_->SendProp(TradeSource::Minecraft, 1001, "minePiece", 1, "", {}, "", "m9"); }},
    };
    // Each of the four calls is run with both faults, eight runs in all: a reply held beyond the
    // timeout and a reply that cannot be read. From the client's side both leave open whether the
    // server carried out the request.
    for (const Case& c : cases)
        for (devserver::LostReply fault : {devserver::LostReply::HeldPastTimeout, devserver::LostReply::Garbage}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::string(devserver::Name(fault)));
            tips_.clear();
            sources_[c.source]->log.clear();
            // Calls are counted per path and relative to this point, because the fixture's list
            // keeps those of earlier runs. Exactly one more afterwards means that the request was
            // not sent again.
            const std::size_t before = api_->Calls(c.path).size();
            devserver::LoseNextReply(*api_, c.path, fault);
            c.call();
            // Runs five virtual seconds beyond the time a reply is held, so a resend or a late
            // answer within that time would still show up in the checks below.
            engine().RunFor(devserver::kHeldSeconds + 5);
            EXPECT_EQ(api_->Calls(c.path).size(), before + 1);
            // The whole log is compared, so this demands one read back and rules out any hand-on
            // beside it. The feature learns the real outcome by reading its data again, without
            // assuming success or failure.
            EXPECT_EQ(sources_[c.source]->log, std::vector<std::string>{"read back"});
            EXPECT_TRUE(OneReadableTip(tips_.messages()));
            api_->SetDeduplication(true);
        }
}

TEST_F(TradeTest, PushesGiveBannersAndHandOnsSwappedByOwnUid) {
    struct Case {
        const char* name;
        ordered_json frame;
        std::vector<std::string> fruitLog;
        std::optional<TradeSystemMgr::Banner> banner;
    };
    // Builds a push frame. A null key leaves modName out altogether, which is a different input
    // from an unknown key such as "gem".
    auto frame = [](const char* type, const char* key, ordered_json params) {
        ordered_json f{{"msgType", type}, {"params", std::move(params)}};
        if (key) f["modName"] = key;
        return f;
    };
    using B = TradeSystemMgr::Banner;
    // Exchange params are two uids, the prop of each in the same order, and the state. If the
    // first uid is the player's 500, the sides are swapped: {500, 1001, 1, 2, 1} gives friend 1001
    // with friend prop 2 and own prop 1. {1001, 500, 1, 2, 0} keeps the order. Gift params are the
    // sender, an ignored value and the sub key; "1001" is read as a number, "1001x" drops the
    // frame.
    const std::vector<Case> cases = {
        {"gift too short", frame("trade_send", "fruit", {7, 0}), {}, std::nullopt},
        {"gift of a puzzle piece: banner only", frame("trade_send", "piece", {7, 0, 2}), {},
         B{FriendTradeType::FriendSend, 7, "piece", 2, 0}},
        {"gift of a fruit: forwarded", frame("trade_send", "fruit", {"1001", "x", 3}), {"received 1001 3"},
         B{FriendTradeType::FriendSend, 1001, "fruit", 3, 0}},
        {"gift with a loose uid", frame("trade_send", "fruit", {"1001x", 0, 3}), {}, std::nullopt},
        {"gift without a key", frame("trade_send", nullptr, {7, 0, 2}), {}, std::nullopt},
        {"params not an array", frame("trade_send", "fruit", ordered_json{{"a", 1}}), {}, std::nullopt},
        {"exchange too short", frame("trade_exchange", "fruit", {1001, 500, 1, 2}), {}, std::nullopt},
        {"a friend asks", frame("trade_exchange", "fruit", {1001, 500, 1, 2, 0}), {"state 0 1001 1 2"},
         B{FriendTradeType::TradeRecv, 1001, "fruit", 1, 2}},
        {"my request accepted", frame("trade_exchange", "fruit", {500, 1001, 1, 2, 1}), {"state 1 1001 2 1"},
         B{FriendTradeType::TradeRecvSucc, 1001, "fruit", 2, 1}},
        {"my request refused", frame("trade_exchange", "fruit", {500, 1001, 1, 2, 2}), {"state 2 1001 2 1"},
         B{FriendTradeType::TradeRefuse, 1001, "fruit", 2, 1}},
        {"state 3: forwarded, no banner", frame("trade_exchange", "fruit", {500, 1001, 1, 2, 3}), {"state 3 1001 2 1"},
         std::nullopt},
        {"state 3 of a slingshot picture: nothing", frame("trade_exchange", "baby", {500, 1001, 1, 2, 3}), {},
         std::nullopt},
        {"an unknown key", frame("trade_exchange", "gem", {500, 1001, 1, 2, 0}), {}, std::nullopt},
        // Ids are 64-bit: one beyond 32 bits is the friend's, not a fault.
        {"a uid beyond 32 bits", frame("trade_exchange", "fruit", {4294968296LL, 500, 1, 2, 0}), {"state 0 4294968296 1 2"},
         B{FriendTradeType::TradeRecv, 4294968296LL, "fruit", 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        banners_.clear();
        sources_[TradeSource::IndentMission]->log.clear();
        // No frame is run between this call and the checks, so the hub has to do its hand-on and
        // raise its banner before Dispatch returns.
        PushDispatch::Dispatch(c.frame);
        EXPECT_EQ(sources_[TradeSource::IndentMission]->log, c.fruitLog);
        // This has to be an assertion, because the lines below index the first banner and would
        // read past the end of an empty list.
        ASSERT_EQ(banners_.size(), c.banner ? 1u : 0u);
        if (c.banner) {
            EXPECT_EQ(banners_[0].type, c.banner->type);
            // Compared at full width: 4294968296 is 1000 more than 2 to the power of 32, so a uid
            // cut to 32 bits anywhere on the way would arrive as 1000.
            EXPECT_EQ(banners_[0].fuid, c.banner->fuid);
            EXPECT_EQ(banners_[0].propertyKey, c.banner->propertyKey);
            EXPECT_EQ(banners_[0].getPropId, c.banner->getPropId);
            EXPECT_EQ(banners_[0].myPropId, c.banner->myPropId);
        }
    }
    // Looked at after all the cases, so it covers the gift of a puzzle piece too: that one raised
    // a banner but was not forwarded to its handler.
    EXPECT_TRUE(sources_[TradeSource::Puzzle]->log.empty());
    // Logout takes the handlers away.
    engine::Destroy(managers_);
    engine().RunFrame();
    // Cleared so that TearDown does not destroy the same object a second time.
    managers_ = nullptr;
    EXPECT_FALSE(PushDispatch::HasHandler("trade_send"));
    EXPECT_FALSE(PushDispatch::HasHandler("trade_exchange"));
}

TEST_F(TradeTest, CountsWithAndWithoutReceivedCopies) {
    auto& puzzle = *sources_[TradeSource::Puzzle];
    // Without received copies the count is what is left to trade: 5 owned less 2 from friends is
    // 3. With them it is the full 5. Mine pieces are expected to give 0 in both modes, although 4
    // are owned, because all 4 came from friends.
    puzzle.owned = {{3, 5}};
    puzzle.received = {{3, 2}};
    auto& mine = *sources_[TradeSource::Minecraft];
    mine.owned = {{0, 4}};
    mine.received = {{0, 4}};
    struct Case {
        TradeSource source;
        int subKey;
        bool includeReceived;
        int want;
    };
    for (const Case& c : std::vector<Case>{{TradeSource::Puzzle, 3, false, 3},
                                           {TradeSource::Puzzle, 3, true, 5},
                                           {TradeSource::Minecraft, 0, false, 0},
                                           {TradeSource::Minecraft, 0, true, 0},
                                           {TradeSource::GuardCard, 0, true, 0},
                                           {static_cast<TradeSource>(9), 0, true, 0}}) {
        SCOPED_TRACE(TradeSourceName(c.source) + " " + std::to_string(c.subKey) + (c.includeReceived ? " with" : ""));
        EXPECT_EQ(TradeSystemMgr::GetPropNum(c.source, c.subKey, c.includeReceived), c.want);
    }
    // The owner given at registration selects what is removed, so this takes away all five
    // handlers at once. The same puzzle question that gave 5 above now gives 0.
    TradeSystemMgr::RemoveSourcesFor(this);
    EXPECT_EQ(TradeSystemMgr::GetPropNum(TradeSource::Puzzle, 3, true), 0);  // no handler: 0, logged once
}

TEST_F(TradeTest, WhetherEveryCopyCameFromFriends) {
    struct Case {
        const char* key;
        int propId;
        bool dataBack;
        bool want;
        std::vector<std::int32_t> asked;  // the index the feature is asked with
    };
    // Pieces and slingshot pictures are numbered from 1 but asked about from 0, so piece 9 becomes
    // index 8. Fruit goes through unchanged, 2 as 2. Pieces 0 and 10 are outside the nine and are
    // turned down without asking, as is any piece while its data is not back. Mine pieces and
    // guard cards are not asked about at all.
    const std::vector<Case> cases = {
        {"piece", 1, true, true, {0}},   {"piece", 9, true, true, {8}},     {"piece", 0, true, false, {}},
        {"piece", 10, true, false, {}},  {"piece", 3, false, false, {}},    {"baby", 2, true, true, {1}},
        {"fruit", 2, true, true, {2}},   {"minePiece", 1, true, false, {}}, {"guardCard", 1, true, false, {}},
        {"gem", 1, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.propId));
        // Handlers outlive a case, so the asked lists are emptied and dataBack is set again for
        // all of them; one case's missing data would otherwise carry over into the next.
        for (auto& [s, h] : sources_) {
            h->asked.clear();
            h->dataBack = c.dataBack;
        }
        EXPECT_EQ(hub_->IsAllFriendSendProp(c.key, c.propId), c.want);
        const TradeSource source = PropertyUtils::GetPropTradeType(c.key);
        // A key such as "gem" need not lead to a registered source. Indexing without this check
        // would insert a null handler, which the next line would dereference.
        if (sources_.count(source)) {
            EXPECT_EQ(sources_[source]->asked, c.asked);
        }
    }
}

TEST_F(TradeTest, TradeDataValidHoursAndCounts) {
    // The default of 24 hours holds for data built without a reply. A reply that lacks "expired"
    // gives 0 instead, as the next object shows, so the two constructors must not be taken as
    // equal.
    EXPECT_EQ(TradeData().ValidHour, 24);
    const TradeData fromReply(Json{{"platFriend", "1,11"}, {"tradeList", {{"1001", 3}, {"x7", 2}, {"1002", "a"}}}});
    EXPECT_EQ(fromReply.ValidHour, 0);
    EXPECT_EQ(fromReply.sendFriendTypes, (std::vector<FriendType>{FriendType::FBandTencent, FriendType::SocialInvite}));
    // Bad entries are treated differently by position: the key "x7" is no uid and its entry is
    // dropped, while the value "a" is no number and counts as 0 with friend 1002 kept.
    EXPECT_EQ(fromReply.tradeCountDict, (std::map<UserId, std::int32_t>{{1001, 3}, {1002, 0}}));
    EXPECT_EQ(TradeData(Json{{"expired", 48}}).ValidHour, 48);
    TradeData data;
    data.friendSendDict[2] = 1;
    EXPECT_EQ(data.GetFriendSendCount(2), 1);
    EXPECT_EQ(data.GetFriendSendCount(3), 0);

    // The first two arguments are copies owned and copies received from friends. A prop counts as
    // friend-sent when it is owned and all copies were received: 2 of 2 is, 2 of 1 is not, and 0
    // of 0 is not either, although the numbers are equal.
    EXPECT_TRUE(TradePropItemData(2, 2, "fruit", 1).IsFriendSend());
    EXPECT_FALSE(TradePropItemData(2, 1, "fruit", 1).IsFriendSend());
    EXPECT_FALSE(TradePropItemData(0, 0, "fruit", 1).IsFriendSend());
    // The last argument is the number shown, for features whose sub keys start at 0. Left out, it
    // falls back to the sub key, so fruit 4 shows as 4.
    EXPECT_EQ(TradePropItemData(1, 0, "minePiece", 0, 1).propShowId, 1);
    EXPECT_EQ(TradePropItemData(1, 0, "fruit", 4).propShowId, 4);
}

TEST_F(TradeTest, TheFriendListOrderAndItsSource) {
    auto star = [](UserId uid, int stars) {
        return std::make_shared<FriendData>(Json{{"uid", uid}, {"name", "f"}, {"star", stars}});
    };
    std::vector<std::shared_ptr<FriendData>> list = {star(1, 10), star(2, 50), star(3, 12)};
    // More trades come first and stars settle a tie. Friends 1 and 3 both have 3 trades, so 3
    // leads with 12 stars against 10. Friend 2 is not in the table and comes last in spite of 50
    // stars.
    TradeSystemMgr::SortTradeFriendList(list, {{1, 3}, {3, 3}});
    std::vector<UserId> uids;
    for (const auto& f : list) uids.push_back(f->Uid());
    EXPECT_EQ(uids, (std::vector<UserId>{3, 1, 2}));

    friends_->StartRoutine(friends_->RequestFriendBaseData(0));
    // The wait is bounded at 600 frames, so a list that never arrives fails in the checks below
    // and does not hang the run.
    for (int i = 0; i < 600 && friends_->IsRequestingFriendList(); ++i) engine().RunFrame();
    // The handler's friend types choose who may be traded with. SocialInvite alone leaves one
    // friend of the fetched list, 1004.
    sources_[TradeSource::IndentMission]->kinds = {FriendType::SocialInvite};
    sources_[TradeSource::IndentMission]->counts = {{1004, 2}};
    const TradeFriendsInfo fruit(TradeSource::IndentMission);
    EXPECT_EQ(fruit.InviteType, ShareType::InviteIndentMissionExchange);
    const auto found = fruit.GetTradeFriendList();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Uid(), 1004);
    EXPECT_EQ(&fruit.GetTradeCountDict(), &sources_[TradeSource::IndentMission]->counts);  // the feature's own
    // Number 8 is off the list and has no handler, yet building the info and asking it must still
    // work, giving the plain friend invite, no friends and no counts.
    const TradeFriendsInfo none(static_cast<TradeSource>(8));
    EXPECT_EQ(none.InviteType, ShareType::FriendInvite);
    EXPECT_TRUE(none.GetTradeFriendList().empty());
    EXPECT_TRUE(none.GetTradeCountDict().empty());
    EXPECT_EQ(TradeSystemMgr::GetTradePropertyKey(static_cast<TradeSource>(8)), "");
    EXPECT_EQ(TradeSystemMgr::GetTradePropertyName(TradeSource::GuardCard), "");
    EXPECT_EQ(TradeSystemMgr::GetTradePropertyName(TradeSource::Puzzle), "Common.Puzzle");
}

TEST_F(TradeTest, AGuestsFirstPressShowsTheBindingPromptInstead) {
    auto prompt = std::make_shared<ScriptedPrompt>();
    Services::Provide<IBindAccountPrompt>(prompt, this);
    auto guest = std::make_shared<FakeStartSource>();
    // The prompt concerns guests, so the start source has to report one before any press; the due
    // flag of the prompt then decides the rest.
    guest->guest = [] { return true; };
    Services::Provide<IStartSource>(guest, this);
    hub_->tradeSource = TradeSource::None;
    // The last argument is the number of the press. On the first one, with the prompt due, the hub
    // records the prompt under a scene key ending in the source's name and leaves before taking
    // the source, hence None below.
    hub_->ShowTradeFriendList(TradeSource::Puzzle, nullptr, 0, 1);
    EXPECT_EQ(prompt->recorded, (std::vector<std::string>{"TradeSystem_Puzzle"}));
    EXPECT_EQ(hub_->tradeSource, TradeSource::None);
    // The second press in the same window opens the list even with the prompt due.
    hub_->ShowTradeFriendList(TradeSource::Puzzle, nullptr, 0, 2);
    EXPECT_EQ(prompt->recorded.size(), 1u);
    EXPECT_EQ(hub_->tradeSource, TradeSource::Puzzle);
    // With the prompt not due, even a first press goes through. The hub then keeps the source and
    // the card number 305, and the donate step below relies on both.
    prompt->due = false;
    hub_->ShowTradeFriendList(TradeSource::GuardCard, nullptr, 305, 1);
    EXPECT_EQ(hub_->tradeSource, TradeSource::GuardCard);
    EXPECT_EQ(hub_->_extraInt, 305);
    // A new info without a source takes the hub's; guard cards confirm instead of a panel.
    const TradeInfo info(0, Friend(1001), FriendTradeType::SendFriend, 0, TradeSource::None, 0);
    EXPECT_EQ(info.tradeSrc, TradeSource::GuardCard);
    // The info itself carries no card number. The 305 in the confirmation is the hub's _extraInt
    // from the last opened list, so ShowTradeFriendList has to come before this call.
    hub_->ShowDonatePanel(info);
    EXPECT_EQ(sources_[TradeSource::GuardCard]->log, (std::vector<std::string>{"confirm 1001 305"}));
}

TEST_F(TradeTest, TheChoosersPickRules) {
    using R = TradePropChoice::PickResult;
    using S = PropChooseSource;
    struct Case {
        const char* name;
        int owned, received, subKey;
        S side;
        // The prop picked on the opposite side of the exchange. It matters when it equals subKey,
        // since a prop cannot be swapped for itself; the gift cases leave it at 0.
        int other;
        bool pickable;
        R click;
    };
    // Sending and the own side need a copy that did not come from a friend: 2 owned with 1
    // received is enough, 2 with 2 is not. Having none is reported ahead of the clash with the
    // other side. The friend side ignores the player's stock and refuses just the prop already
    // offered. Without a side the prop looks pickable, but a click does nothing.
    const std::vector<Case> cases = {
        {"gift: owned", 2, 0, 4, S::Send, 0, true, R::Picked},
        {"gift: none owned", 0, 0, 4, S::Send, 0, false, R::NotEnough},
        {"gift: every copy from friends", 2, 2, 4, S::Send, 0, false, R::FromFriend},
        {"gift: one own copy left", 2, 1, 4, S::Send, 0, true, R::Picked},
        {"own side: owned", 1, 0, 4, S::Self, 3, true, R::Picked},
        {"own side: the friend side's pick", 1, 0, 4, S::Self, 4, false, R::Ignored},
        {"own side: none owned comes first", 0, 0, 4, S::Self, 4, false, R::NotEnough},
        {"own side: from friends", 2, 2, 4, S::Self, 3, false, R::FromFriend},
        {"friend side: from friends is fine", 2, 2, 4, S::Friend, 3, true, R::Picked},
        {"friend side: none owned is fine", 0, 0, 4, S::Friend, 3, true, R::Picked},
        {"friend side: the own side's pick", 0, 0, 4, S::Friend, 4, false, R::Ignored},
        {"no side", 0, 0, 4, S::None, 4, true, R::Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TradePropItemData item(c.owned, c.received, "piece", c.subKey);
        EXPECT_EQ(TradePropChoice::IsPickable(item, c.side, c.other), c.pickable);
        EXPECT_EQ(TradePropChoice::Click(item, c.side, c.other), c.click);
    }
    EXPECT_EQ(TradePropChoice::RefusalTipKey(R::NotEnough), "Trade.ChooseItem.PropNotEnough");
    EXPECT_EQ(TradePropChoice::RefusalTipKey(R::FromFriend), "Trade.ChooseItem.PropFromFriend");
    EXPECT_EQ(TradePropChoice::RefusalTipKey(R::Ignored), "");
    EXPECT_EQ(TradePropChoice::ChoosePropTipKey(S::Friend), "Trade.ExchangePanel.ChooseFriendPropTips");
    EXPECT_EQ(TradePropChoice::ChoosePropTipKey(S::None), "");
}

TEST_F(TradeTest, TheOfferedPropsBySource) {
    sources_[TradeSource::Puzzle]->owned = {{1, 2}, {9, 1}};
    sources_[TradeSource::Puzzle]->received = {{9, 1}};
    sources_[TradeSource::Minecraft]->kindCount = 4;
    sources_[TradeSource::Minecraft]->owned = {{0, 3}};
    sources_[TradeSource::IndentMission]->kindCount = 5;
    // A map is walked in key order, so the lists come out ascending and can be compared directly.
    auto keys = [](const std::map<std::int32_t, TradePropItemData>& props) {
        std::vector<int> out;
        for (const auto& [k, v] : props) out.push_back(k);
        return out;
    };
    const auto puzzle = TradePropChoice::OfferedProps(TradeSource::Puzzle);
    // All nine pieces are offered although just 1 and 9 have entries; the rest appear with no
    // copies. Piece 9 is there too, marked as friend-sent because its single copy was received.
    EXPECT_EQ(keys(puzzle), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(puzzle.at(1).propNum, 2);
    EXPECT_TRUE(puzzle.at(9).IsFriendSend());
    EXPECT_FLOAT_EQ(puzzle.at(1).IconScale, 0.35f);
    // Six pictures are offered while this handler still reports nine kinds, so the number does not
    // come from PropKindCount here. For fruit and mine pieces the handler's value does set the
    // range.
    EXPECT_EQ(keys(TradePropChoice::OfferedProps(TradeSource::AngryBird)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(keys(TradePropChoice::OfferedProps(TradeSource::IndentMission)), (std::vector<int>{1, 2, 3, 4, 5}));
    const auto mine = TradePropChoice::OfferedProps(TradeSource::Minecraft);
    // Mine pieces are keyed from 0, so four kinds give 0 to 3, and the number shown is one higher:
    // key 0 shows as 1. Code that takes 0 for "no prop" would lose the first piece.
    EXPECT_EQ(keys(mine), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(mine.at(0).propShowId, 1);
    EXPECT_EQ(mine.at(0).propNum, 3);
    EXPECT_TRUE(TradePropChoice::OfferedProps(TradeSource::GuardCard).empty());
    EXPECT_TRUE(TradePropChoice::OfferedProps(static_cast<TradeSource>(6)).empty());
}

TEST_F(TradeTest, TheCopiesLeftLineReadsRedForOneOrNone) {
    texts_["TradePanel.LeftPropNum"] = "left {0}";
    sources_[TradeSource::IndentMission]->owned = {{1, 1}, {2, 2}, {3, 0}};
    struct Case {
        int subKey;
        PropChooseSource side;
        FriendTradeType type;
        const char* want;
    };
    // One copy or none is wrapped in the red colour tag, two are plain. The line is empty on the
    // friend's side, whose stock is not the player's, and for a request the player has already
    // sent.
    for (const Case& c : std::vector<Case>{{1, PropChooseSource::Self, FriendTradeType::TradeRecv, "<color=#FF0000>left 1</color>"},
                                           {3, PropChooseSource::Self, FriendTradeType::TradeRecv, "<color=#FF0000>left 0</color>"},
                                           {2, PropChooseSource::Self, FriendTradeType::TradeRecv, "left 2"},
                                           {2, PropChooseSource::Friend, FriendTradeType::TradeRecv, ""},
                                           {2, PropChooseSource::Self, FriendTradeType::TradeSend, ""}}) {
        SCOPED_TRACE(c.subKey);
        EXPECT_EQ(TradePropChoice::LeftPropNumText(TradeSource::IndentMission, c.side, c.type, c.subKey), c.want);
    }
}

TEST_F(TradeTest, ThePanelsContentAndRefusedPresses) {
    struct Case {
        FriendTradeType type;
        std::optional<std::string> title;
        bool start, agree;
    };
    for (const Case& c : std::vector<Case>{{FriendTradeType::TradeStart, "UI.TradePanel.Title", true, false},
                                           {FriendTradeType::TradeSend, "UI.TradePanel.Title.SelfTrade", false, false},
                                           {FriendTradeType::TradeRecv, "UI.TradePanel.Title.FriendTrade", false, true},
                                           {FriendTradeType::TradeRefuse, std::nullopt, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const auto content = TradePanelRules::ContentFor(c.type);
        ASSERT_EQ(content.has_value(), c.title.has_value());
        // A type without a panel returns an empty optional, which the lines below would
        // dereference. The assertion above has already made sure that the emptiness was expected.
        if (!content) continue;
        EXPECT_EQ(content->titleKey, *c.title);
        EXPECT_EQ(content->start, c.start);
        EXPECT_EQ(content->agree, c.agree);
    }
    EXPECT_EQ(TradePanelRules::ContentFor(FriendTradeType::TradeRecv)->rightTextKey, "AngryBirdTrade.AgreeTradeBtn");
    // Here -1 means that nothing was picked, and either side missing is enough to refuse the
    // request. Testing for zero or less would be wrong, because 0 is a valid mine piece.
    EXPECT_EQ(TradePanelRules::RequestRefusal(-1, 3), std::optional<std::string>("Trade.ExchangePanel.NoChooseTips"));
    EXPECT_EQ(TradePanelRules::RequestRefusal(2, -1), std::optional<std::string>("Trade.ExchangePanel.NoChooseTips"));
    EXPECT_EQ(TradePanelRules::RequestRefusal(0, 0), std::nullopt);  // mine piece 0 is a pick
    EXPECT_EQ(TradePanelRules::SendRefusal(-1), std::optional<std::string>("Trade.SendPanel.NoChooseTips"));
    EXPECT_EQ(TradePanelRules::SendRefusal(0), std::nullopt);
    // Accepting with no copy of the asked prop, or only copies from friends.
    sources_[TradeSource::IndentMission]->owned = {{1, 2}, {2, 1}};
    sources_[TradeSource::IndentMission]->received = {{2, 1}};
    EXPECT_EQ(TradePanelRules::AcceptRefusal(TradeSource::IndentMission, 1), std::nullopt);
    EXPECT_EQ(TradePanelRules::AcceptRefusal(TradeSource::IndentMission, 2),
              std::optional<std::string>("Trade.ChooseItem.PropNotEnough"));
    EXPECT_EQ(TradePanelRules::AcceptRefusal(TradeSource::IndentMission, 3),
              std::optional<std::string>("Trade.ChooseItem.PropNotEnough"));
}

}  // namespace
}  // namespace game::test

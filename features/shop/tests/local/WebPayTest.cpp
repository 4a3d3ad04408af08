// A web payment from the order to the server's push, against the devserver on loopback:
// the order (10006), the point-card form, the SMS query and the wallet page with their
// signatures, the wait for the push (3 s, then the channel's wait time) and its
// countdown, the pushes in time and late with their reports, the online bank and its
// page, providers that never answer, and the failures.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "core/LanguageController.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/Utils.Text.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "features/reward/IPayDeliveries.h"
#include "features/shop/ILoadingText.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/LocalPayRecords.h"
#include "features/shop/PayThirdParty.h"
#include "features/shop/tests/PayFixture.h"
#include "net/PushDispatch.h"
#include "sdk/core/KTHttpClient.h"
#include "tools/devserver/DataCenter.h"

namespace game::shop::test {
namespace {

using R = PayController::ResultType;
using nlohmann::json;

// Keeps each text it is given, in order, so a test can count the countdown's steps and check the
// first and the last of them.
class CountdownTexts final : public ILoadingText {
public:
    void SetLoadingText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class WebPay : public PayTest {
protected:
    // The base SetUp runs first because the lines after it use what it prepares: the user, the
    // managers and the devserver. Each later step is a setting that some test reads back, in a
    // URL, a signature, a countdown text or a report.
    void SetUp() override {
        PayTest::SetUp();
        // Stored preferences outlive a fixture object, so they are cleared here and again in
        // TearDown. Otherwise a purchase remembered by one test could show up in the next.
        engine::PlayerPrefs::DeleteAll();
        user_->SetCountry("vn");
        local_ = managers_->AddComponent<LocalPayManager>();
        PayProviderSettings settings;
        // All providers share the devserver, so only the path tells them apart. That is why
        // Provider() selects requests by path.
        settings.pointCardHost = settings.smsHost = settings.walletHost = server_->BaseUrl() + "/";
        settings.airtimeMobileSandbox = server_->BaseUrl() + "/";
        settings.appKey = "12345678";
        settings.pointCardGoodsKey = "VNC001";
        settings.bankGoodsKey = "VNB002";
        settings.smsServerId = "4321";
        // The wallet's server id differs from the SMS one on purpose: a signature or query built
        // with the wrong id then fails its comparison instead of passing by chance.
        settings.walletServerId = "8765";
        settings.secretKey = "0123456789abcdef0123456789abcdef";
        settings.allowHttp = true;  // the test pack's providers are plain loopback
        local_->SetProviderSettings(settings);
        // The second argument is the key under which the service is registered. TearDown removes
        // by the same key, and must, because countdown_ dies with the fixture.
        Services::Provide<ILoadingText>(countdown_, &countdown_);
        // {0} takes the seconds left, so a wait of 25 opens with "25 s". The countdown checks
        // depend on this exact format.
        LanguageController::Instance()->LanguageDict()["LoacalPayLoadingTips"] = "{0} s";
        // This text comes back as the extra text of the failure report when the card or the bank
        // request times out.
        LanguageController::Instance()->LanguageDict()["UI.shop.payFail"] = "Payment failed";
        // The purchase reports go to the data centre on the game server's port.
        pivotra::KTHttpClient::Setup();
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        // The settler is tied to the HTTP client's requests in flight, since reports leave through
        // that client and not through the game's own calls. The returned id is kept because
        // TearDown needs it to take the settler out again.
        reportSettler_ = engine().AddSettler(server_->Settler(&pivotra::KTHttpClient::InFlight));
        ReportHelper::SetReportApi(dataCenter_->Url());
    }
    // Undoes SetUp's own registrations before the base fixture goes, while the engine and the
    // server they refer to are still there.
    void TearDown() override {
        engine().RemoveSettler(reportSettler_);
        Services::RemoveAllFor(&countdown_);
        engine::PlayerPrefs::DeleteAll();
        PayTest::TearDown();
    }

    // The vn tables: the channels open, product 101 priced on each.
    void Channels(int waitTime = 0, const std::string& country = "vn") {
        // The country is set before the tables are handed over, and every row below carries the
        // same one, so user and rows agree.
        user_->SetCountry(country);
        // Only the VNP row has a waitResultTime. A test that varies waitTime_ therefore has to
        // select VNP to see any effect.
        const json rows = {{{"channelID", "VNP"}, {"isOpen", 1}, {"country", country}, {"weight", 10}, {"waitResultTime", waitTime}},
                           {{"channelID", "VTT"}, {"isOpen", 1}, {"country", country}, {"weight", 20}},
                           {{"channelID", "GATE"}, {"isOpen", 1}, {"country", country}, {"weight", 30}},
                           {{"channelID", "MOL"}, {"isOpen", 1}, {"country", country}, {"weight", 40}},
                           {{"channelID", "TrueWallet"}, {"isOpen", 1}, {"country", country}, {"weight", 50}},
                           {{"channelID", "Maxis"}, {"isOpen", 1}, {"country", country}, {"weight", 60}},
                           {{"channelID", "MOMOPAY"}, {"isOpen", 1}, {"country", country}, {"weight", 70}}};
        mgr_->OnChannelSwitchBack(
            Decode<pb::LocalPaymentSwitchNewConfigAry>("LocalPaymentSwitchNew.bytes", json{{"ary", rows}}.dump()));
        json channels = json::array();
        for (const char* id : {"VNP", "VTT", "GATE", "MOMOPAY"}) channels.push_back({{"channelID", id}, {"price", "50,000 VND"}});
        // The price formats differ on purpose. "50,000 VND" must read as 50000 on a card, while
        // "35.00" must become 3500THB in the SMS and wallet queries, which is the amount without
        // its decimal point.
        channels.push_back({{"channelID", "MOL"}, {"price", "35.00"}});
        channels.push_back({{"channelID", "TrueWallet"}, {"price", "35.00"}});
        channels.push_back({{"channelID", "Maxis"}, {"price", "RM 4.00"}});
        mgr_->OnLocalPriceBack(Decode<pb::LocalPaymentItemConfigAry>(
            "VnLocalPayment.bytes", json{{"ary", {{{"PID", 101}, {"channels", channels}}}}}.dump()));
    }
    // Loads the tables anew and then picks the channel, in that order, because the choice is made
    // among the channels the tables open. The check catches a channel that was not accepted. Since
    // this reloads the prices too, a test that wants its own price must set it after this call.
    void Select(const std::string& channel) {
        Channels(waitTime_);
        mgr_->SetDefaultChannel(channel);
        ASSERT_EQ(ProductMgr::s_defaultChannel, channel);
    }
    // Null both when no channel is active and when the active one is not a point card, so
    // predicates that poll it test the pointer before using it.
    PayUpayPointCard* Card() { return dynamic_cast<PayUpayPointCard*>(PayController::PayChannel()); }
    // The point-card purchase up to the player's confirmation of the card.
    void EnterCard(const std::string& amount, const std::string& pin = "1234567890", const std::string& serial = "SER-99") {
        // Kept in the fixture so that a test can look at the settled outcome long after this
        // helper has returned. The few frames that follow give the card form time to appear.
        purchase_ = PayController::Pay(Param(101));
        Frames(3);
        ASSERT_NE(Card(), nullptr);
        ASSERT_NE(Card()->PayParam(), nullptr);
        // "50,000 VND" from the price table has lost its separator and currency here and reads as
        // 50000.
        EXPECT_EQ(Card()->PayParam()->Price, 50000);
        // The card details have to be in place before the callback, because confirming is what
        // lets the purchase go on to the order and the provider.
        Card()->PayParam()->SetPayDetailInfo(amount, pin, serial);
        Card()->PayParam()->Callback(true);
    }
    // The last card purchase started.
    PurchaseOperation purchase_;
    // Returns copies in order of arrival, and an empty list until the request has come in, which
    // makes it usable as a RunUntil condition. A test that loops over cases must call
    // ClearRequests first, or at(0) would give it the previous case's request.
    std::vector<devserver::Request> Provider(const std::string& path) const {
        std::vector<devserver::Request> out;
        for (const auto& request : server_->Requests())
            if (request.path == path) out.push_back(request);
        return out;
    }
    std::vector<pb::LocalPayOrderReq> Orders() const {
        return game::test::RpcRequests<pb::LocalPayOrderReq>(*api_, pb::CMD_LOCAL_PAY_ORDER_REQ);
    }
    // Hands the frame straight to the client's dispatcher, where msgType says what kind of push it
    // is.
    void Push(const json& frame) { PushDispatch::Dispatch(frame); }
    // One money reward for one order. Reward("LP-1", 500) gives a localPayReward frame whose data
    // names order LP-1 and holds a single entry of 500, with payStatus 0 beside the data.
    static json Reward(const std::string& orderId, std::int64_t coins, int payStatus = 0) {
        return {{"msgType", "localPayReward"},
                {"message",
                 {{"data", {{"orderId", orderId}, {"reward", {{{"type", "money"}, {"num", coins}}}}}}, {"payStatus", payStatus}}}};
    }
    void Seconds(float seconds) { engine().RunFor(seconds); }
    // The purchase reports sent so far: action and extra text, in order.
    std::vector<std::pair<int, std::string>> Reports() {
        // Reading the reports also runs two frames, so this is not a passive getter. A RunUntil
        // condition that calls it moves the game on a little each time it is checked.
        Frames(2);
        std::vector<std::pair<int, std::string>> out;
        for (const auto& record : dataCenter_->Records()) {
            const auto columns = record.Columns();
            // The record's content is its last 19 columns: the action is the ninth, the
            // extra text the seventeenth.
            if (record.line.find(ReportOptionalData::TableName) == std::string::npos || columns.size() < 19) continue;
            // Counting from the end keeps the positions right whatever number of columns comes
            // before the content. With 22 columns the content starts at 3, the action is at 11 and
            // the extra text at 19. The size check above must come first: the subtraction is
            // unsigned and would wrap around on a shorter line.
            const std::size_t content = columns.size() - 19;
            out.emplace_back(std::stoi(columns[content + 8]), columns[content + 16]);
        }
        return out;
    }
    // The web payment's own reports (51 to 54) among them.
    std::vector<int> ReportActions() {
        // Filters by range, with the first and last action as bounds, and keeps the order of
        // sending. Tests can then compare the whole sequence, unaffected by the other purchase
        // reports mixed in.
        std::vector<int> out;
        for (const auto& [action, extra] : Reports())
            if (action >= static_cast<int>(ReportAction::ThirdPartyPaySuccess) &&
                action <= static_cast<int>(ReportAction::ThirdPartyGetRewardOutTime))
                out.push_back(action);
        return out;
    }

    LocalPayManager* local_ = nullptr;
    CountdownTexts countdown_;
    // Seconds that Select puts into the VNP row. Zero leaves the wait at 25 seconds, as the
    // countdown test shows.
    int waitTime_ = 0;
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    int reportSettler_ = 0;
};

// Follows one purchase through all its stages and checks at each that nothing has happened too
// early: the order, the provider's form, the wait, and the result that only the push brings.
TEST_F(WebPay, APointCardPurchaseOrdersPaysTheProviderAndEndsWithThePushedReward) {
    Select("VNP");
    EnterCard("50000");
    RunUntil([&] { return !Provider("/api/complementary/thaicashcardwebpay").empty(); });
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].pid(), 101);
    EXPECT_EQ(orders[0].channel(), "VNP");
    EXPECT_EQ(orders[0].reportenum().configid(), 101);
    EXPECT_EQ(orders[0].buytype(), 2);
    const auto request = Provider("/api/complementary/thaicashcardwebpay").at(0);
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    // The percent-encoded form of {"uid":"700"}, the user's id wrapped as JSON.
    const std::string extra = "%7B%22uid%22%3A%22700%22%7D";
    // Compared as a whole, so the order of the fields and the empty chKey count too. Renaming,
    // dropping or moving a field breaks the test.
    EXPECT_EQ(request.body, "cardNum=1234567890&cardId=SER-99&appKey=12345678&uid=700&cpOrderId=LP-1&chKey=&vendor="
                            "vietnamVNP&equipmentType=2&goodsKey=VNC001&extra=" + extra + "&cardPrintAmount=50000");
    // The card, the serial and the merchant's keys never reach a log line.
    for (const char* secret : {"1234567890", "SER-99", "12345678", "VNC001"}) EXPECT_EQ(Logged(secret), 0) << secret;
    Frames(10);
    EXPECT_TRUE(PayController::Paying()) << "the provider's success only starts the wait";
    EXPECT_TRUE(rewards_.empty());
    // Ten seconds is well inside the wait of 3 + 25 = 28 seconds, so the push that follows arrives
    // in time.
    Seconds(10);
    Push(Reward("LP-1", 500));
    // The push comes over the socket: wait for it, not for a count of frames.
    RunUntil([&] { return !results_.empty() && ReportActions().size() >= 2; });
    EXPECT_EQ(results_, std::vector<R>{R::Succ});
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{500});
    // Goes far past the 28 seconds the wait could have lasted. A timer left running would have
    // added a TimeOut to results_ by now.
    Seconds(60);
    EXPECT_EQ(results_, std::vector<R>{R::Succ}) << "the wait ended with the reward";
}

// The vendor is not simply the channel's id: GATE goes out as vietnamFPT, while VTT keeps its
// name. A face value of 0 is passed on as it was entered.
TEST_F(WebPay, TheCardFormNamesTheVendorAndFaceValueOfTheChannel) {
    struct Case {
        const char* channel;
        const char* amount;
        const char* vendor;
        const char* printed;
    };
    const Case cases[] = {{"GATE", "0", "vietnamFPT", "0"}, {"VTT", "100000", "vietnamVTT", "100000"}};
    for (const Case& c : cases) {
        server_->ClearRequests();
        Select(c.channel);
        EnterCard(c.amount);
        RunUntil([&] { return !Provider("/api/complementary/thaicashcardwebpay").empty(); });
        const auto request = Provider("/api/complementary/thaicashcardwebpay").at(0);
        EXPECT_EQ(request.QueryParam("vendor").value_or(""), "") << "a form, not a query";
        // The ampersands on both sides make the match cover the whole value, so a longer vendor
        // name that merely begins the same does not pass.
        EXPECT_NE(request.body.find(std::string("&vendor=") + c.vendor + "&"), std::string::npos) << request.body;
        EXPECT_TRUE(request.body.ends_with(std::string("&cardPrintAmount=") + c.printed)) << request.body;
        // The purchase is still under way after the form is sent. It has to be stopped, and given
        // a few frames to end, before the next case can start its own.
        PayController::StopPay(R::Cancel);
        Frames(2);
    }
}

TEST_F(WebPay, TheWaitIsThreeSecondsThenTheChannelsWaitTimeWithACountdown) {
    struct Case {
        int configured;
        int wait;
    };
    // A configured time of zero or less falls back to 25 seconds; a positive one is used as it
    // stands.
    for (const Case c : {Case{0, 25}, Case{-5, 25}, Case{40, 40}}) {
        results_.clear();
        countdown_.texts.clear();
        waitTime_ = c.configured;
        Select("VNP");
        EnterCard("50000");
        RunUntil([&] { return Card() && Card()->IsWaiting(); });
        // Stops half a second short of the limit, and the next step goes half a second beyond it.
        // For the default that is 27.5 and then 28.5 seconds around a limit of 28, which pins the
        // time-out down without depending on a single frame.
        Seconds(3 + static_cast<float>(c.wait) - 0.5f);
        EXPECT_TRUE(results_.empty()) << c.configured;
        EXPECT_TRUE(PayController::Paying());
        Seconds(1);
        EXPECT_EQ(results_, std::vector<R>{R::TimeOut}) << c.configured;
        // One text for each second of the channel's wait and none for the three seconds before it.
        // With 25 the texts run from "25 s" down to "1 s", and no "0 s" is shown.
        ASSERT_EQ(countdown_.texts.size(), static_cast<std::size_t>(c.wait));
        EXPECT_EQ(countdown_.texts.front(), std::to_string(c.wait) + " s");
        EXPECT_EQ(countdown_.texts.back(), "1 s");
        Frames(2);
    }
}

TEST_F(WebPay, ALateRewardIsStillShownAndAFailurePushEndsTheWait) {
    Select("VNP");
    EnterCard("50000");
    RunUntil([&] { return Card() && Card()->IsWaiting(); });
    // Thirty seconds passes the default limit of 28, so the purchase has ended before the reward
    // is pushed.
    Seconds(30);
    EXPECT_EQ(results_, std::vector<R>{R::TimeOut});
    Push(Reward("LP-1", 700));
    Frames(40);
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{700}) << "delivered after the time-out";

    // A failure push while the purchase waits ends it as failed; without a purchase it
    // only stops a leftover wait.
    results_.clear();
    // The first purchase has already timed out, so this one starts afresh with a wait of its own
    // for the failure push to end.
    EnterCard("50000");
    RunUntil([&] { return Card() && Card()->IsWaiting(); });
    Push({{"msgType", "localPayFailed"}});
    Frames(2);
    EXPECT_EQ(results_, std::vector<R>{R::Fail});
    EXPECT_FALSE(Card()->IsWaiting());
    // No purchase is running any more, so this second push must leave results_ with the single
    // Fail it already has.
    Push({{"msgType", "localPayFailed"}});
    Frames(2);
    EXPECT_EQ(results_, std::vector<R>{R::Fail});
}

TEST_F(WebPay, AnAddAssetPayDeliveryEndsTheWebPayment) {
    Select("VNP");
    EnterCard("50000");
    RunUntil([&] { return Card() && Card()->IsWaiting(); });
    // This delivery carries no order id. It still has to end the purchase in progress as a success
    // and stop its wait, which would otherwise run on to a time-out.
    Services::Get<IPayDeliveries>().OnPaySuccessFromWebSocket(
        json{{"msgType", "AddAsset"}, {"type", "pay"}, {"data", {{"reward", {{{"type", "money"}, {"num", 900}}}}}}});
    Frames(30);
    EXPECT_EQ(results_, std::vector<R>{R::Succ});
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{900});
    EXPECT_FALSE(Card()->IsWaiting());
}

TEST_F(WebPay, ACancelledCardOrAPriceWithoutDigitsPlacesNoOrder) {
    Select("VNP");
    PayController::Pay(Param(101));
    Frames(3);
    ASSERT_NE(Card(), nullptr);
    // Declining the card ends the purchase as cancelled. The order is only placed after the player
    // confirms, which is why the server has seen none.
    Card()->PayParam()->Callback(false);
    Frames(5);
    EXPECT_EQ(results_, std::vector<R>{R::Cancel});
    EXPECT_TRUE(Orders().empty());
}

TEST_F(WebPay, ACardPriceThatIsNoNumberFailsThePurchase) {
    // The card must cover the price: a price without digits, or beyond 32 bits, cannot.
    for (const char* price : {"free", "99,999,999,999 VND"}) {
        results_.clear();
        Select("VNP");
        // Has to follow Select, which loads the ordinary price of 50,000 VND. Set earlier, this
        // price would be overwritten.
        mgr_->OnLocalPriceBack(Decode<pb::LocalPaymentItemConfigAry>(
            "VnLocalPayment.bytes",
            json{{"ary", {{{"PID", 101}, {"channels", {{{"channelID", "VNP"}, {"price", price}}}}}}}}.dump()));
        PayController::Pay(Param(101));
        Frames(5);
        EXPECT_EQ(results_, std::vector<R>{R::Fail}) << price;
        EXPECT_TRUE(Orders().empty()) << price;
    }
}

TEST_F(WebPay, AProviderErrorStopsThePurchaseBeforeAnyWait) {
    // Sets the answer the devserver's card provider will give. A refusal by the provider ends the
    // purchase as Cancel, whereas the order error further down ends it as Fail.
    ASSERT_EQ(PostDev("/dev/shop/providers", R"({"card": {"result": 500, "errorDescr": "card used"}})"), 200);
    Select("VNP");
    EnterCard("50000");
    RunUntil([&] { return !results_.empty(); });
    EXPECT_EQ(results_, std::vector<R>{R::Cancel});
    EXPECT_FALSE(Card()->IsWaiting());
    // The order's reply with a non-zero code stops the purchase before the provider.
    results_.clear();
    server_->ClearRequests();
    // Takes over the order call for the rest of the test. Because the requests were cleared just
    // before, an empty provider list at the end proves that the second purchase never got beyond
    // the order.
    api_->HandleRpc(pb::CMD_LOCAL_PAY_ORDER_REQ, [](const devserver::GameCall&) {
        pb::LocalPayOrderRsp rsp;
        rsp.mutable_head()->set_code(pb::E_PAYCENTER_BUYITEM_EMPTY);
        return rsp.SerializeAsString();
    });
    EnterCard("50000");
    RunUntil([&] { return !results_.empty(); });
    EXPECT_EQ(results_, std::vector<R>{R::Fail});
    EXPECT_TRUE(Provider("/api/complementary/thaicashcardwebpay").empty());
}

TEST_F(WebPay, TheSmsPaymentSignsItsQueryAndHandsTheTextToTheComposer) {
    Select("MOL");
    PayController::Pay(Param(101));
    RunUntil([&] { return !Provider("/sms/pay/s2s").empty(); });
    const auto request = Provider("/sms/pay/s2s").at(0);
    // The signature is the MD5 of the values joined without separators, then the secret key: psms,
    // 101, LP-1, 3500THB, 4321, 700. The empty operator is in the query but adds nothing here.
    const std::string sig =
        Utils::StringToMD5("psms101LP-13500THB4321700" + local_->ProviderSettings().secretKey);
    EXPECT_EQ(request.query, "for=101&channel=psms&operator=&orderid=LP-1&price=3500THB&sid=4321&uid=700&sig=" + sig);
    // Calls the function directly with the same values, which fixes the order of its arguments
    // apart from how the query is put together.
    EXPECT_EQ(PayThirdPartyBase::Signature("psms", "101", "LP-1", "3500THB", "4321", "700",
                                           "0123456789abcdef0123456789abcdef"),
              Utils::StringToMD5("psms101LP-13500THB4321700" "0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(Logged(sig), 0);
    // The request lines name the devserver's address, whose port may hold the same digits.
    const std::string address = "127.0.0.1:" + std::to_string(server_->port());
    EXPECT_EQ(std::count_if(logs_.begin(), logs_.end(),
                            [&](std::string line) {
                                // Works on a copy of the line, so the stored logs stay intact.
                                // With a port such as 54321 the address alone would contain 4321;
                                // once every occurrence is removed, a match can only come from the
                                // server id itself.
                                for (auto at = line.find(address); at != std::string::npos; at = line.find(address))
                                    line.erase(at, address.size());
                                return line.find("4321") != std::string::npos;
                            }),
              0);
    RunUntil([&] { return PayController::PayChannel() && dynamic_cast<PayThirdPartyBase*>(PayController::PayChannel())->IsWaiting(); });
    bool composed = false;
    auto& activity = dynamic_cast<platform::AndroidActivityHeadless&>(platform::AndroidActivityHeadless::Current());
    // The composer must receive both parts of the provider's answer: the short number to write to
    // and the text, which carries the order's id.
    for (const auto& call : activity.Calls())
        if (call.method == "JumpToSendSMS" && call.args == std::vector<std::string>{"4545", "PAY LP-1"}) composed = true;
    EXPECT_TRUE(composed);
}

TEST_F(WebPay, TheWalletPageIsSignedAndTheSameForTheSamePurchase) {
    Select("TrueWallet");
    PayController::Pay(Param(101));
    RunUntil([&] { return !engine::Application::OpenedURLs().empty(); });
    auto* wallet = dynamic_cast<PayTrueWallet*>(PayController::PayChannel());
    ASSERT_NE(wallet, nullptr);
    // The same scheme as for the SMS query, but with the wallet's channel name and its own server
    // id, 8765.
    const std::string sig =
        Utils::StringToMD5("truewallet101LP-13500THB8765700" "0123456789abcdef0123456789abcdef");
    const std::string url = server_->BaseUrl() + "/ewallet/pay?for=101&channel=truewallet&orderid=LP-1&price=3500THB&sid=8765&uid=700&sig=" + sig;
    // No in-game web view for this channel: the system opens the page, the wait runs.
    EXPECT_EQ(engine::Application::OpenedURLs().back(), url);
    // Asking for the address a second time gives exactly the page that was opened, so it holds
    // nothing that changes between calls, such as a time or a random value.
    EXPECT_EQ(wallet->PageUrl(), url);
    EXPECT_TRUE(wallet->IsWaiting());
}

TEST_F(WebPay, TheAirtimePageCarriesTheOrdersTransactionId) {
    Select("Maxis");
    PayController::Pay(Param(101));
    RunUntil([&] { return !engine::Application::OpenedURLs().empty(); });
    EXPECT_EQ(engine::Application::OpenedURLs().back(),
              server_->BaseUrl() + "/airtime/begin?type=3&browser_type=mobile-web&txn_id=1");
    auto* coda = dynamic_cast<PayCoda*>(PayController::PayChannel());
    ASSERT_NE(coda, nullptr);
    // Swaps the order's reply for an empty one. The page address must still be built, with 0 as
    // the transaction id.
    coda->_orderRsp = std::make_shared<pb::LocalPayOrderRsp>();  // an order without extra
    EXPECT_TRUE(coda->PageUrl().ends_with("txn_id=0"));
}

TEST_F(WebPay, AProviderThatNeverAnswersTimesOutOnTheGameClock) {
    // The card and the bank wait 60 s and stop as timed out with nothing of their own
    // shown; the SMS request waits 20 s, reads as code 0 and stops as cancelled.
    struct Case {
        const char* channel;
        const char* method;
        const char* path;
        float limit;
        R result;
        // The one report expected, as action and extra text. The SMS channel reports the code it
        // read, "0", where the others report the failure text.
        std::pair<int, std::string> report;
    };
    const Case cases[] = {
        {"VNP", "POST", "/api/complementary/thaicashcardwebpay", 60, R::TimeOut,
         {static_cast<int>(ReportAction::ThirdPartyPayFail), "Payment failed"}},
        {"MOMOPAY", "POST", "/api/onlineBank/megabankDeposite", 60, R::TimeOut,
         {static_cast<int>(ReportAction::ThirdPartyPayFail), "Payment failed"}},
        {"MOL", "GET", "/sms/pay/s2s", 20, R::Cancel, {static_cast<int>(ReportAction::ThirdPartyPayFail), "0"}},
    };
    for (const Case& c : cases) {
        results_.clear();
        server_->ClearRequests();
        dataCenter_->ClearRecords();
        // The fault applies to one request only. Had the client tried again, the second request
        // would have been answered and counted, and the check for a single request would fail.
        server_->Inject(c.method, c.path, devserver::Fault::Drop(), 1);
        Select(c.channel);
        // The card channel stops at its form until the player confirms, so it needs the helper.
        // The other two go on to the provider by themselves.
        if (std::string(c.channel) == "VNP") {
            EnterCard("50000");
        } else {
            PayController::Pay(Param(101));
        }
        RunUntil([&] { return !Provider(c.path).empty(); });
        // One second short of the limit nothing may have ended; the next step reaches half a
        // second past it. For the SMS request that is 19 and then 20.5 seconds.
        Seconds(c.limit - 1);
        EXPECT_TRUE(results_.empty()) << c.channel;
        EXPECT_TRUE(PayController::Paying()) << c.channel;
        Seconds(1.5f);
        EXPECT_EQ(results_, std::vector<R>{c.result}) << c.channel;
        EXPECT_FALSE(dynamic_cast<PayThirdPartyBase*>(PayController::PayChannel())->IsWaiting()) << c.channel;
        // Compares all reports and not just the web payment's own, so an additional one of any
        // kind fails the case. This relies on the records being cleared at the top of the loop.
        EXPECT_EQ(Reports(), (std::vector<std::pair<int, std::string>>{c.report})) << c.channel;
        EXPECT_EQ(Provider(c.path).size(), 1u) << c.channel << ": no retry";
        Frames(2);
    }
}

TEST_F(WebPay, TheRewardPushIsReportedInTimeWhilePayingAndLateAfterwards) {
    using A = ReportAction;
    Select("VNP");
    EnterCard("50000");
    RunUntil([&] { return Card() && Card()->IsWaiting(); });
    Push(Reward("LP-1", 500));
    // The push comes over the socket: wait for it, not for a count of frames.
    RunUntil([&] { return !results_.empty() && ReportActions().size() >= 2; });
    EXPECT_EQ(results_, std::vector<R>{R::Succ});
    // The first report says that the provider accepted the payment, the second that the reward
    // came while the purchase was still waiting. Both are needed to tell this case from the late
    // one below, which shares the first.
    EXPECT_EQ(ReportActions(), (std::vector<int>{static_cast<int>(A::ThirdPartyPaySuccess),
                                                 static_cast<int>(A::ThirdPartyGetRewardInTime)}));
    // The operation may settle after the result has been recorded, so the outcome is read only
    // once it has.
    RunUntil([&] { return purchase_.Settled(); });
    EXPECT_EQ(purchase_.Outcome()->kind, PurchaseOutcome::Kind::Delivered);
    ASSERT_NE(purchase_.Outcome()->item, nullptr);
    EXPECT_EQ(purchase_.Outcome()->item->Pid(), 101);
    EXPECT_NE(purchase_.Outcome()->reward, nullptr);

    dataCenter_->ClearRecords();
    results_.clear();
    EnterCard("50000");
    RunUntil([&] { return Card() && Card()->IsWaiting(); });
    // Read while the channel is still waiting on this order. It is the second order of the test,
    // so its id is taken from the channel and not assumed.
    const std::string lateOrder = Card()->SelfOrderId();
    Seconds(30);
    ASSERT_EQ(results_, std::vector<R>{R::TimeOut});
    Push(Reward(lateOrder, 700));
    // rewards_ was not cleared with the other lists, so two entries mean the earlier 500 and this
    // late 700.
    RunUntil([&] { return rewards_.size() >= 2 && ReportActions().size() >= 2; });
    EXPECT_EQ(rewards_, (std::vector<std::int64_t>{500, 700}));
    ASSERT_TRUE(purchase_.Settled());
    EXPECT_EQ(purchase_.Outcome()->type, R::TimeOut) << "the late reward restores; the purchase had failed";
    EXPECT_EQ(ReportActions(), (std::vector<int>{static_cast<int>(A::ThirdPartyPaySuccess),
                                                 static_cast<int>(A::ThirdPartyGetRewardOutTime)}));
}

TEST_F(WebPay, TheOnlineBankPostsItsFormAndOpensOnlyAnHttpsBankPage) {
    // The devserver's bank answers with its page; a page that is not https stays shut
    // and the purchase still waits for the server.
    struct Case {
        std::string page;
        bool opened;
    };
    const Case cases[] = {{"https://bank.example/pay/LP-1", true},
                          {"http://bank.example/pay/LP-1", false},
                          {"intent://pay#Intent;end", false}};
    for (const Case& c : cases) {
        results_.clear();
        server_->ClearRequests();
        // The opened addresses add up over the cases. Remembering the count lets each case compare
        // only what it added itself.
        const std::size_t openedBefore = engine::Application::OpenedURLs().size();
        ASSERT_EQ(PostDev("/dev/shop/providers",
                          json{{"bank", {{"responsecode", "00"}, {"descriptionvn", ""}, {"url", c.page}}}}.dump()),
                  200);
        Select("MOMOPAY");
        PayController::Pay(Param(101));
        RunUntil([&] { return !Provider("/api/onlineBank/megabankDeposite").empty(); });
        auto* bank = dynamic_cast<PayUpayEBanks*>(PayController::PayChannel());
        ASSERT_NE(bank, nullptr);
        const std::string orderId = bank->SelfOrderId();
        const auto request = Provider("/api/onlineBank/megabankDeposite").at(0);
        EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
        // The order's id grows with each case, and the issuer is the product's own prop name, so
        // both are looked up. The other fields are fixed by the settings and the price table.
        EXPECT_EQ(request.body, "appKey=12345678&goodsKey=VNB002&cpOrderId=" + orderId +
                                    "&userName=700&issuerID=" + mgr_->GetItemByPid(101)->PropName() +
                                    "&type_id=11&txnAmount=50000&extra=%7B%22uid%22%3A%22700%22%7D");
        RunUntil([&] { return bank->IsWaiting(); });
        const auto opened = engine::Application::OpenedURLs();
        EXPECT_EQ(std::vector<std::string>(opened.begin() + static_cast<std::ptrdiff_t>(openedBefore), opened.end()),
                  c.opened ? std::vector<std::string>{c.page} : std::vector<std::string>{})
            << c.page;
        EXPECT_EQ(Logged("VNB002"), 0);
        // Accepting the payment counts as a success for the reports even when the page was not
        // opened; the two are decided separately.
        EXPECT_EQ(ReportActions().back(), static_cast<int>(ReportAction::ThirdPartyPaySuccess));
        Push(Reward(orderId, 300));
        Frames(30);
        EXPECT_EQ(results_, std::vector<R>{R::Succ}) << c.page;
        dataCenter_->ClearRecords();
    }
    // One 300 for each of the three cases, including both whose page stayed shut, since the push
    // alone decides the reward.
    EXPECT_EQ(rewards_, (std::vector<std::int64_t>{300, 300, 300}));
    // A refused bank answer shows its text and cancels before any wait.
    results_.clear();
    ASSERT_EQ(PostDev("/dev/shop/providers", R"({"bank": {"responsecode": "07", "descriptionvn": "bank busy"}})"), 200);
    // MOMOPAY is still the channel selected by the last case, so there is no new Select here.
    PayController::Pay(Param(101));
    RunUntil([&] { return !results_.empty(); });
    EXPECT_EQ(results_, std::vector<R>{R::Cancel});
    EXPECT_EQ(Reports().back(), (std::pair<int, std::string>{static_cast<int>(ReportAction::ThirdPartyPayFail), "bank busy"}));
}

// A provider's answer that does not read (cut short, not JSON, empty) may come after the
// provider took the payment: nothing says the purchase failed, the wait for the server's
// push goes on, and the push decides. An answer that comes once the push has ended the
// purchase (a held one, timed out, too) shows nothing. Each channel, each lost answer.
TEST_F(WebPay, AnUnreadableProviderAnswerIsNoFailureThePushDecides) {
    struct Channel {
        const char* id;
        const char* method;
        const char* path;
        float limit;  // the provider request's time-out
        const char* answer;  // its success, which a cut answer cuts in half
    };
    const Channel channels[] = {
        {"VNP", "POST", "/api/complementary/thaicashcardwebpay", 60, R"({"result": 200, "errorDescr": "paid by card"})"},
        {"MOMOPAY", "POST", "/api/onlineBank/megabankDeposite", 60,
         R"({"responsecode": "00", "descriptionvn": "paid", "url": "https://bank.example/p"})"},
        {"MOL", "GET", "/sms/pay/s2s", 20, R"({"code": 200, "message": "ok", "short_code": "4545", "sms_text": "PAY"})"},
    };
    // Cut sends half of a genuine success, Garbage and Empty send a body that cannot be read, and
    // Held sends no answer at all, so the request runs into its own time-out.
    enum class Lost { Cut, Garbage, Empty, Held };
    struct Case {
        const char* name;
        Lost lost;
        bool pushFirst;  // the push comes while the answer is on its way
    };
    const Case cases[] = {{"cut", Lost::Cut, false},          {"garbage", Lost::Garbage, false},
                          {"empty", Lost::Empty, false},      {"garbage after the push", Lost::Garbage, true},
                          {"empty after the push", Lost::Empty, true}, {"held past the push", Lost::Held, true}};
    // The providers' answer, the same for the three (read on the server's thread).
    struct Answer {
        // The test's thread writes the body between cases while the server's thread reads it for
        // each request, so both sides take the lock.
        std::mutex mutex;
        std::string body;
        void Set(std::string text) {
            std::lock_guard lock(mutex);
            body = std::move(text);
        }
    };
    // The handlers hold a share of it, so the body stays valid for as long as the server keeps
    // them, whatever happens to this local variable.
    auto answer = std::make_shared<Answer>();
    for (const Channel& ch : channels)
        server_->Handle(ch.method, ch.path, [answer](const devserver::Request&) {
            std::lock_guard lock(answer->mutex);
            return devserver::Response::Bytes(answer->body, "application/json");
        });
    // Each case gets an amount of its own, 101 up to 118 for three channels with six cases each. A
    // reward left over from another case cannot pass for the expected one.
    std::int64_t coins = 100;
    for (const Channel& ch : channels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ch.id) + ", " + c.name);
            results_.clear();
            rewards_.clear();
            server_->ClearRequests();
            // Only the cut case needs a good answer to start from. For a held one the body does
            // not matter, because the request is dropped.
            answer->Set(c.lost == Lost::Cut ? ch.answer : c.lost == Lost::Garbage ? "\x1f\x8b\x08 not json {" : "");
            if (c.lost == Lost::Cut) server_->Inject(ch.method, ch.path, devserver::Fault::CutBody(), 1);
            if (c.lost == Lost::Held) server_->Inject(ch.method, ch.path, devserver::Fault::Drop(), 1);
            // Holding the answer back for five seconds leaves room for the push to end the
            // purchase first. A dropped request needs no delay, as its time-out comes much later
            // anyway.
            if (c.pushFirst && c.lost != Lost::Held) server_->Inject(ch.method, ch.path, devserver::Fault::Delay(5), 1);
            // The log keeps growing through the test, so the count is taken before each case and
            // only the difference matters.
            const int failures = Logged("the purchase did not go through");
            Select(ch.id);
            if (std::string(ch.id) == "VNP") {
                EnterCard("50000");
            } else {
                PayController::Pay(Param(101));
            }
            RunUntil([&] { return !Provider(ch.path).empty(); });
            auto* channel = dynamic_cast<PayThirdPartyBase*>(PayController::PayChannel());
            ASSERT_NE(channel, nullptr);
            const std::string orderId = channel->SelfOrderId();
            ++coins;
            if (c.pushFirst) {
                Push(Reward(orderId, coins));
                RunUntil([&] { return !results_.empty(); });
                // The answer comes after the push.
                Seconds(c.lost == Lost::Held ? ch.limit + 1 : 6);
                Frames(5);
            } else {
                // Stops at either outcome, so a purchase that ends wrongly is caught by the two
                // checks below at once and not by a condition that never comes true.
                RunUntil([&] { return !results_.empty() || channel->IsWaiting(); });
                EXPECT_TRUE(results_.empty()) << "the purchase is not over";
                EXPECT_TRUE(channel->IsWaiting()) << "the wait for the push runs";
                Push(Reward(orderId, coins));
                RunUntil([&] { return !results_.empty(); });
            }
            EXPECT_EQ(results_, std::vector<R>{R::Succ});
            EXPECT_EQ(rewards_, std::vector<std::int64_t>{coins});
            EXPECT_EQ(Logged("the purchase did not go through"), failures) << "no failure window";
            Frames(2);
        }
    }
    // An answer that reads and says no is the failure it says.
    results_.clear();
    // The counterpart to the cases above: the same handler and channel, but an answer that can be
    // read. The purchase is cancelled and exactly one failure is logged, so the unchanged counts
    // above do mean something.
    answer->Set(R"({"result": 500, "errorDescr": "card used"})");
    const int failures = Logged("the purchase did not go through");
    Select("VNP");
    EnterCard("50000");
    RunUntil([&] { return !results_.empty(); });
    EXPECT_EQ(results_, std::vector<R>{R::Cancel});
    EXPECT_EQ(Logged("the purchase did not go through"), failures + 1);
}

// Runs outside the WebPay fixture, whose settings allow http. A missing slash between host and
// path is added and an existing one is not doubled. A plain http host or an empty one gives an
// empty address.
TEST(ProviderAddresses, OnlyHttpsUnlessTheTestPackAllowsHttp) {
    EXPECT_EQ(PayThirdPartyBase::ProviderUrl("https://pay.example", "sms/pay/s2s"), "https://pay.example/sms/pay/s2s");
    EXPECT_EQ(PayThirdPartyBase::ProviderUrl("https://pay.example/", "a"), "https://pay.example/a");
    EXPECT_EQ(PayThirdPartyBase::ProviderUrl("http://pay.example/", "a"), "");
    EXPECT_EQ(PayThirdPartyBase::ProviderUrl("", "a"), "");
}

}  // namespace
}  // namespace game::shop::test

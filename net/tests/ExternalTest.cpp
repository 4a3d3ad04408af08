// Requests to outside providers: the address, the optional retry, the whole-document
// JSON reply, and merchant keys kept out of the log.

#include <gtest/gtest.h>

#include "core/WWWForm.h"
#include "net/HTTPExternalOperation.h"
#include "net/tests/NetFixture.h"

namespace game::test {
namespace {

using devserver::Fault;
using devserver::Request;
using devserver::Response;

// Sets up three outside addresses on the local server: an object by GET, an array by POST, and a
// POST answer that is not JSON. The requests the server records show what was really sent, while
// the log is searched for what must stay out of it.
class ExternalTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        server_->Handle("GET", "/pay/order",
                        [](const Request&) { return Response::Bytes(R"({"order":"A1"})", "application/json"); });
        server_->Handle("POST", "/pay/deposit",
                        [](const Request&) { return Response::Bytes(R"([1,2])", "application/json"); });
        server_->Handle("POST", "/pay/text", [](const Request&) { return Response::Text(200, "not json"); });
    }
    std::string Url(const char* path) const { return server_->BaseUrl() + path; }

    // The space in "g 1" shows whether values are encoded, and appKey is the value that must be
    // masked in the log.
    static std::shared_ptr<WWWForm> Form() {
        auto form = std::make_shared<WWWForm>();
        form->AddField("goodsId", "g 1");
        form->AddField("appKey", "merchant-secret-1");
        return form;
    }
};

TEST_F(ExternalTest, GetWithoutFieldsUsesTheAddressUnchanged) {
    // The third argument is the time limit, the fourth allows a retry and the fifth selects GET.
    // Without the fifth the request is a POST.
    HTTPExternalOperation op(Url("/pay/order"), nullptr, 5, false, true);
    EXPECT_EQ(op.Url, Url("/pay/order"));
    Finish(op);
    ASSERT_NE(op.GetJsonData(), nullptr);
    EXPECT_EQ((*op.GetJsonData())["order"], "A1");
    EXPECT_EQ(op.ErrorCode, 0);
    auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "");
    EXPECT_EQ(requests[0].Header("Cookie"), "");  // no session headers
}

TEST_F(ExternalTest, GetAppendsTheFieldsOnceAlsoAcrossTheRetry) {
    // One fault fails the first attempt only, so the retry gets the real answer.
    server_->Inject("GET", "/pay/order", Fault::Status(503), 1);
    HTTPExternalOperation op(Url("/pay/order"), Form(), 5, true, true);
    EXPECT_EQ(op.Url, Url("/pay/order") + "?goodsId=g+1&appKey=merchant-secret-1");
    Finish(op);
    EXPECT_FALSE(op.IsFailed());
    auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Equal queries prove that the retry reuses the finished address. Adding the fields again
    // would make the second query longer.
    EXPECT_EQ(requests[0].query, requests[1].query);
    EXPECT_EQ(requests[1].QueryParam("goodsId"), "g 1");
    EXPECT_EQ(Logged("merchant-secret-1"), 0);
    EXPECT_GE(Logged("appKey=******"), 1);
}

TEST_F(ExternalTest, PostIsRetriedEvenAfter488WhenAllowed) {
    for (bool retry : {false, true}) {
        server_->ClearRequests();
        // The single fault is used up by the first request of each round, so the round without a
        // retry leaves nothing behind for the next one.
        server_->Inject("POST", "/pay/deposit", Fault::Status(488), 1);
        HTTPExternalOperation op(Url("/pay/deposit"), Form(), 5, retry);
        Finish(op);
        EXPECT_EQ(server_->Requests().size(), retry ? 2u : 1u);
        EXPECT_EQ(op.IsFailed(), !retry);
        EXPECT_EQ(op.GetJsonData() != nullptr, retry);
        // ErrorCode stays 0 even in the round that failed, so a caller has to look at IsFailed()
        // to notice it.
        EXPECT_EQ(op.ErrorCode, 0);
        auto requests = server_->Requests();
        EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(requests[0].body, "goodsId=g+1&appKey=merchant-secret-1");
    }
    EXPECT_EQ(Logged("merchant-secret-1"), 0);
}

TEST_F(ExternalTest, AReplyThatIsNotJsonGivesAbsentData) {
    HTTPExternalOperation op(Url("/pay/text"), nullptr, 5);
    Finish(op);
    // The transfer itself worked, so only the missing JSON data tells the caller that the answer
    // was of no use. The raw text can still be read.
    EXPECT_FALSE(op.IsFailed());
    EXPECT_EQ(op.GetJsonData(), nullptr);
    EXPECT_EQ(op.Text(), "not json");
    EXPECT_GE(Logged("Exception on parsing rspdata from"), 1);
}

TEST_F(ExternalTest, ATimeOutIsToldByIsTimeout) {
    // The answer is held for 30 seconds against a limit of 1, so the limit is reached first.
    server_->Inject("GET", "/pay/order", Fault::Delay(30), 1);
    HTTPExternalOperation op(Url("/pay/order"), nullptr, 1, false, true);
    Finish(op);
    EXPECT_TRUE(op.IsFailed());
    EXPECT_TRUE(op.IsTimeout);
    EXPECT_EQ(op.Error(), "Timeout");
    EXPECT_EQ(op.GetJsonData(), nullptr);
    // A failed outside request shows no tip by itself, which leaves telling the player to the
    // caller.
    EXPECT_TRUE(serviceTips_.empty());
}

}  // namespace
}  // namespace game::test

// Attempts, time-outs and the one retry: which failures are retried, what the retry
// sends, what the caller and the statistics see.

#include <gtest/gtest.h>

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/tests/NetFixture.h"

namespace game::test {
namespace {

using devserver::Fault;
using devserver::GameCall;
using devserver::ReplyFault;

struct RetryCase {
    const char* name;
    Fault fault;
    int times;     // how many attempts meet the fault
    int attempts;  // requests the server receives
    int failCallbacks;
    bool succeeds;
    bool timedOut;  // the first attempt ended by the time-out
    bool unknown;   // the server may have applied the call although no reply was read
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class RetryTest : public NetTest, public ::testing::WithParamInterface<RetryCase> {
protected:
    void SetUp() override {
        NetTest::SetUp();
        NetSettings::IsEnableSymCrypt = false;
        AnswerFrameUse();
        EventCenter::AddListener(EventNames::RequestSuccess, {this, &RetryTest::OnRequestSuccess}, this);
    }
    void OnRequestSuccess() { ++requestSuccess_; }
    // The call's handler counts the calls it applies.
    void CountApplied(int& applied) {
        AnswerFrameUse(0, &applied);
    }
    int requestSuccess_ = 0;
};

TEST_P(RetryTest, OneRetryExceptAfter488) {
    const RetryCase& c = GetParam();
    api_->Inject("gateway/rpc", c.fault, c.times);
    int failCallbacks = 0;
    auto op = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false, 2);
    op->SetFailCallback([&](HTTPOperation& failed) {
        ++failCallbacks;
        EXPECT_EQ(&failed, op.get());
    });
    Finish(*op);

    auto calls = api_->Calls("gateway/rpc");
    ASSERT_EQ(static_cast<int>(calls.size()), c.attempts);
    EXPECT_EQ(failCallbacks, c.failCallbacks);
    EXPECT_EQ(op->IsFailed(), !c.succeeds);
    EXPECT_EQ(op->GetProtoData() != nullptr, c.succeeds);
    EXPECT_EQ(op->GetJsonData(), nullptr);
    EXPECT_EQ(op->ErrorCode, 0);  // a failed transfer is told by IsFailed, not by the code
    EXPECT_EQ(requestSuccess_, c.succeeds ? 1 : 0);
    EXPECT_EQ(reports_,
              (std::vector<std::string>{(c.succeeds ? "success/" : "fail/") + std::to_string(c.attempts - 1)}));
    EXPECT_TRUE(serviceTips_.empty());  // no default error handling asked for
    if (c.attempts == 2) {
        // A retry is a new attempt of the same form: new "Vusk-TS", the same "time".
        EXPECT_EQ(calls[0].Field("time"), calls[1].Field("time"));
        EXPECT_NE(calls[0].Header("Vusk-TS"), calls[1].Header("Vusk-TS"));
        EXPECT_EQ(calls[0].envelope, calls[1].envelope);
        EXPECT_GE(Logged("Retry: url="), 1);
    }
    if (!c.succeeds) {
        EXPECT_FALSE(op->Error().empty());
        EXPECT_GE(Logged("Error: url="), 1);
    }
    if (c.timedOut && !c.succeeds) {
        EXPECT_EQ(op->Error(), "Timeout");
    }
    EXPECT_EQ(op->OutcomeUnknown(), c.unknown);
}

TEST_F(RetryTest, AnUnreadableReplyLeavesTheOutcomeOpenAndANoConnectionDoesNot) {
    // Read but not decoded: the server answered, so it may have applied the call.
    for (ReplyFault fault : {ReplyFault::GarbageProto, ReplyFault::EmptyBody, ReplyFault::NotBase64}) {
        api_->Corrupt("gateway/rpc", fault);
        auto op = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false, 2);
        Finish(*op);
        EXPECT_FALSE(op->IsFailed());
        EXPECT_EQ(op->GetProtoData(), nullptr);
        EXPECT_TRUE(op->OutcomeUnknown()) << static_cast<int>(fault);
    }
    // A coded refusal is an answer.
    AnswerFrameUse(5);
    auto refused = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false, 2);
    Finish(*refused);
    EXPECT_FALSE(refused->OutcomeUnknown());
    // Nothing listens: neither attempt reached a server.
    Unreachable();
    auto nowhere = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false, 2);
    Finish(*nowhere);
    EXPECT_TRUE(nowhere->IsFailed());
    EXPECT_FALSE(nowhere->OutcomeUnknown());
}

TEST_F(RetryTest, ACallTheServerMayHaveReadIsNotSentAgain) {
    // A server need not tell a repeat (its memory of replies is off here): a call held past
    // its time-out, cut or reset after it was written is sent once, and the caller is told
    // the outcome is open.
    SignIn();
    api_->SetDeduplication(false);
    int applied = 0;
    CountApplied(applied);
    for (const Fault& fault : {Fault::Delay(30), Fault::CutBody(), Fault::Refuse(), Fault::Drop()}) {
        SCOPED_TRACE(static_cast<int>(fault.kind));
        applied = 0;
        server_->ClearRequests();
        api_->Inject("gateway/rpc", fault, 1);
        auto op = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false, 2);
        Finish(*op);
        EXPECT_EQ(api_->Calls("gateway/rpc").size(), 1u);
        EXPECT_LE(applied, 1);
        EXPECT_TRUE(op->IsFailed());
        EXPECT_TRUE(op->OutcomeUnknown());
        EXPECT_EQ(op->retriedTimes(), 0);
        EXPECT_GE(Logged("Error: url="), 1);
    }
    // Refused by an error status: the server did not take it, so it is sent again.
    applied = 0;
    server_->ClearRequests();
    api_->Inject("gateway/rpc", Fault::Status(503), 1);
    auto refused = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false, 2);
    Finish(*refused);
    EXPECT_EQ(api_->Calls("gateway/rpc").size(), 2u);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(refused->IsFailed());
}

TEST_F(RetryTest, TheServerAnswersARepeatedCallWithItsFirstReplyUntilToldNotTo) {
    // What a client that did resend would meet: the same caller, command and sequence
    // number get the first reply, unless the de-duplication is off.
    SignIn();
    int applied = 0;
    CountApplied(applied);
    auto op = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false, 2);
    Finish(*op);
    ASSERT_EQ(applied, 1);
    const devserver::Request sent = server_->Requests().back();
    for (bool dedup : {true, false}) {
        api_->SetDeduplication(dedup);
        applied = 0;
        devserver::Response again = server_->Answer(sent);
        EXPECT_EQ(again.status, 200);
        EXPECT_EQ(applied, dedup ? 0 : 1) << dedup;
    }
    // The control path switches it too.
    devserver::Request control;
    control.method = "POST";
    control.path = "/dev/dedup";
    control.query = "on=1";
    EXPECT_EQ(server_->Answer(control).status, 200);
    EXPECT_TRUE(api_->Deduplication());
    control.query = "on=maybe";
    EXPECT_EQ(server_->Answer(control).status, 400);
}

INSTANTIATE_TEST_SUITE_P(Faults, RetryTest,
                         ::testing::Values(RetryCase{"Status488", Fault::Status(488), 1, 1, 1, false, false, false},
                                           RetryCase{"Status488Twice", Fault::Status(488), 2, 1, 1, false, false, false},
                                           RetryCase{"Status503ThenGood", Fault::Status(503), 1, 2, 1, true, false, false},
                                           RetryCase{"Status503Twice", Fault::Status(503), 2, 2, 2, false, false, false},
                                           RetryCase{"Status404ThenGood", Fault::Status(404), 1, 2, 1, true, false, false},
                                           RetryCase{"Status500Twice", Fault::Status(500), 2, 2, 2, false, false, false},
                                           // Read by the server, maybe applied: never sent again.
                                           RetryCase{"TimeoutIsNotResent", Fault::Delay(30), 1, 1, 1, false, true, true},
                                           RetryCase{"ResetIsNotResent", Fault::Refuse(), 1, 1, 1, false, false, true},
                                           RetryCase{"CutBodyIsNotResent", Fault::CutBody(), 1, 1, 1, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class TimeoutTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        NetSettings::IsEnableSymCrypt = false;
        api_->HandleForm("friendHelp/msg", [](const GameCall&) { return Json{{"ret", 0}}; });
    }
};

TEST_F(TimeoutTest, AReplyPastTheSizeLimitFailsItsTransfer) {
    // Past the 8 MB that game replies may have.
    api_->HandleForm("friendHelp/big", [](const GameCall&) {
        return Json{{"ret", 0}, {"pad", std::string(9 * 1024 * 1024, 'p')}};
    });
    auto op = HTTP::Submit("friendHelp/big", nullptr, 5.0f);
    Finish(*op);
    EXPECT_TRUE(op->IsFailed());
    EXPECT_EQ(op->GetJsonData(), nullptr);
    EXPECT_EQ(Logged(std::string(100, 'p')), 0);
}

TEST_F(TimeoutTest, AnAttemptTimesOutAfterItsWholeSeconds) {
    // 2.9 s gives attempts of 2 whole seconds: a reply held for 2.5 s is too late, and the
    // server had the call, so it is not sent again.
    api_->Inject("friendHelp/msg", Fault::Delay(2.5), 1);
    auto op = HTTP::Submit("friendHelp/msg", nullptr, 2.9f);
    Finish(*op);
    EXPECT_TRUE(op->IsFailed());
    EXPECT_TRUE(op->OutcomeUnknown());
    EXPECT_EQ(api_->Calls("friendHelp/msg").size(), 1u);
    EXPECT_GE(Logged("error=Timeout"), 1);
}

TEST_F(TimeoutTest, AReplyInsideTheTimeoutIsNotRetried) {
    api_->Inject("friendHelp/msg", Fault::Delay(1.5), 1);
    auto op = HTTP::Submit("friendHelp/msg", nullptr, 2.9f);
    Finish(*op);
    EXPECT_FALSE(op->IsFailed());
    EXPECT_EQ(api_->Calls("friendHelp/msg").size(), 1u);
}

TEST_F(TimeoutTest, BelowOneSecondAnUnfinishedAttemptFailsAtItsFirstPoll) {
    api_->Inject("friendHelp/msg", Fault::Delay(0.001), 1);
    auto op = HTTP::Submit("friendHelp/msg", nullptr, 0.5f);
    EXPECT_EQ(Finish(*op), 1);  // one poll, and the attempt the server had is not repeated
    EXPECT_TRUE(op->IsFailed());
    EXPECT_TRUE(op->IsTimeout);
    EXPECT_EQ(api_->Calls("friendHelp/msg").size(), 1u);
}

TEST_F(TimeoutTest, BelowOneSecondAReplyThatIsThereStillCounts) {
    auto op = HTTP::Submit("friendHelp/msg", nullptr, 0.5f);
    Finish(*op);
    EXPECT_FALSE(op->IsFailed());
    EXPECT_TRUE(op->IsTimeout);  // found at the same poll as the time-out
    EXPECT_EQ(api_->Calls("friendHelp/msg").size(), 1u);
}

TEST_F(TimeoutTest, RemoteCallsReplaceATimeoutOfZeroOrLessByTenSeconds) {
    AnswerFrameUse();
    for (float timeout : {0.0f, -1.0f, -30.0f}) {
        server_->ClearRequests();
        api_->Inject("gateway/rpc", Fault::Delay(9.5), 1);
        auto op = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false, timeout);
        Finish(*op);
        EXPECT_FALSE(op->IsFailed()) << timeout;
        EXPECT_EQ(api_->Calls("gateway/rpc").size(), 1u) << timeout;
    }
}

TEST_F(TimeoutTest, FinalFailureShowsTheBadNetworkTipOnlyWithDefaultHandling) {
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    for (bool byDefault : {false, true}) {
        serviceTips_.clear();
        api_->Inject("friendHelp/msg", Fault::Status(503), 2);
        auto op = HTTP::Submit("friendHelp/msg", nullptr, byDefault);
        Finish(*op);
        EXPECT_TRUE(op->IsFailed());
        EXPECT_EQ(serviceTips_, byDefault ? std::vector<std::string>{"Bad network"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace game::test

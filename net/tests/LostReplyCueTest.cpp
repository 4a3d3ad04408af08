// What the request layer does when a call that changes what the server holds may have
// reached the server and its reply was lost: the feature's read-back runs behind the
// loading cover before the caller resumes, and the player sees one tip that offers no
// second try. Calls that only read or set, and failures no server read, keep the
// bad-network tip, which may be tried again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/NetUtils.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/ReadBacks.h"
#include "net/tests/NetFixture.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using devserver::GameCall;
using devserver::LostReply;

constexpr const char* kLostTip = "Checking with the server";
constexpr const char* kBadNetwork = "Network trouble";

// A call of each kind the layer tells apart: a JSON form path, a bare-protobuf form path
// and a remote call through the gateway.
struct LostCall {
    const char* name;
    const char* call;  // as the table names it
    const char* path;  // where it is posted
    std::int32_t cmd;
};

constexpr LostCall kChangingCalls[] = {
    {"Form", "userfriend/send/", "userfriend/send/", 0},
    {"BareProto", "friendHelp/reward/", "friendHelp/reward/", 0},
    {"Remote", "cmd 370000", "gateway/rpc", pb::CMD_PLANET_OPERATION_REQ},
};

class LostReplyCueTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        NetSettings::IsEnableSymCrypt = false;
        texts_["Common.replyLost"] = kLostTip;
        texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = kBadNetwork;
        test::CoreAnswers context;
        context.ActiveLoadingUntil = [this](engine::Routine routine) {
            ++covers_;
            return CoroutineProxy::StartWithoutStop(std::move(routine));
        };
        test::InstallCoreFakes(std::move(context));
        api_->HandleForm("userfriend/send/", [](const GameCall&) { return Json{{"ret", 0}}; });
        // The read-back's read is refused: its tip would be a second for the one failure.
        api_->HandleForm("game/update/", [](const GameCall&) { return Json{{"ret", 5}}; });
        api_->HandleBareProto("friendHelp/reward/", [](const GameCall&) {
            pb::FriendHelpRewardRsp rsp;
            rsp.set_name("Rowena");
            return rsp.SerializeAsString();
        });
        api_->HandleBareProto("guardCard/info", [](const GameCall&) { return std::string(); });
        api_->HandleRpc(pb::CMD_PLANET_OPERATION_REQ, [](const GameCall&) {
            pb::PlanetOperationRsp rsp;
            rsp.mutable_head();
            return rsp.SerializeAsString();
        });
        AnswerFrameUse();
    }
    void TearDown() override {
        Services::RemoveAllFor(this);
        NetTest::TearDown();
    }

    // The feature's read-back: a read of its state, a frame later.
    engine::Routine ReadBack() {
        ++readBacks_;
        co_await engine::NextFrame{};
        auto read = HTTP::Submit("game/update/", nullptr, true);
        co_await read;
    }
    void RegisterReadBacks() {
        ReadBacks::Register({"userfriend/send/", "friendHelp/reward/", "cmd 370000"}, this,
                            [this] { return ReadBack(); });
    }
    std::shared_ptr<HTTPOperation> Send(const LostCall& c, bool processErrorCodeByDefault = true) {
        if (c.cmd != 0) return HTTP::SubmitProto(c.cmd, pb::PlanetOperationReq(), processErrorCodeByDefault, 2);
        return HTTP::Submit(c.path, nullptr, 2, processErrorCodeByDefault);
    }
    void RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        EXPECT_TRUE(done()) << "not within " << maxFrames << " frames";
    }
    int Sent(const LostCall& c) const { return static_cast<int>(api_->Calls(c.path).size()); }

    int covers_ = 0;
    int readBacks_ = 0;
};

TEST_F(LostReplyCueTest, TheOperationNamesItsCallAsTheTableDoes) {
    for (const LostCall& c : kChangingCalls) {
        auto op = Send(c);
        EXPECT_EQ(op->Call(), c.call);
        EXPECT_EQ(op->cmd(), c.cmd);
        Finish(*op);
    }
    auto login = HTTP::SubmitProto("account/login", pb::AccountLoginReq());
    EXPECT_EQ(login->Call(), "account/login");
    EXPECT_EQ(login->cmd(), 0);
}

// Under each lost reply: the call is sent once, its read-back runs behind the cover from
// the frame the caller resumes in, the state is read, and one tip says so, whether or not
// the caller asked for the default error handling.
TEST_F(LostReplyCueTest, ALostReplyOfACallThatChangesTheServersStateReadsItBackBehindTheCover) {
    RegisterReadBacks();
    for (const LostCall& c : kChangingCalls) {
        for (bool byDefault : {true, false}) {
            for (LostReply fault : devserver::kLostReplies) {
                SCOPED_TRACE(std::string(c.name) + (byDefault ? ", default handling, " : ", own handling, ") +
                             std::string(devserver::Name(fault)));
                serviceTips_.clear();
                covers_ = readBacks_ = 0;
                const int before = Sent(c);
                const auto reads = api_->Calls("game/update/").size();
                devserver::LoseNextReply(*api_, c.path, fault);
                auto op = Send(c, byDefault);
                bool coveredOnResume = false;
                auto caller = [](std::shared_ptr<HTTPOperation> op, bool& covered) -> engine::Routine {
                    co_await op;
                    covered = ReadBacks::Running();
                    // A caller's own bad-network tip for the same failure is not a second.
                    if (!op->GetJsonData() && !op->GetProtoData()) NetUtils::BadNetwork();
                };
                CoroutineProxy::StartWithoutStop(caller(op, coveredOnResume));
                RunUntil([&] { return op->isDone(); }, 4000);
                EXPECT_TRUE(op->OutcomeUnknown());
                EXPECT_TRUE(coveredOnResume) << "the read-back is behind the cover when the caller resumes";
                EXPECT_EQ(covers_, 1);
                EXPECT_EQ(readBacks_, 1);
                RunUntil([] { return !ReadBacks::Running(); }, 100);
                EXPECT_FALSE(ReadBacks::Running());
                EXPECT_EQ(api_->Calls("game/update/").size(), reads + 1) << "the state is read back";
                EXPECT_EQ(Sent(c), before + 1) << "sent once";
                EXPECT_EQ(serviceTips_, std::vector<std::string>{kLostTip});
                api_->SetDeduplication(true);
            }
        }
    }
}

// A read-back that waits on what never comes gives the input back in the end.
TEST_F(LostReplyCueTest, AReadBackThatNeverEndsHoldsTheInputForAWhileOnly) {
    bool coverHeld = false;
    test::CoreAnswers context;
    context.ActiveLoadingUntil = [&coverHeld](engine::Routine routine) {
        auto hold = [](engine::Routine routine, bool& held) -> engine::Routine {
            held = true;
            co_await std::move(routine);
            held = false;
        };
        return CoroutineProxy::StartWithoutStop(hold(std::move(routine), coverHeld));
    };
    test::InstallCoreFakes(std::move(context));
    bool givenUp = false;
    ReadBacks::Register({"userfriend/send/"}, this, [&givenUp] {
        return [](bool& givenUp) -> engine::Routine {
            struct Ended {
                bool& flag;
                ~Ended() { flag = true; }
            } ended{givenUp};
            co_await engine::Until([] { return false; });
        }(givenUp);
    });
    devserver::LoseNextReply(*api_, "userfriend/send/", LostReply::Garbage);
    Finish(*Send(kChangingCalls[0]));
    EXPECT_TRUE(coverHeld);
    engine().RunFor(20);
    EXPECT_TRUE(coverHeld) << "a slow read-back keeps the cover";
    engine().RunFor(15);
    EXPECT_FALSE(coverHeld);
    EXPECT_FALSE(ReadBacks::Running());
    EXPECT_TRUE(givenUp) << "the read-back ends with the hold, not after its feature has gone";
    EXPECT_GE(Logged("did not end in time"), 1);
}

struct OldTipCase {
    const char* name;
    const char* path;
    std::int32_t cmd;
    bool unreachable;  // no server reads it
    bool registered;   // a read-back is registered for it
};

void PrintTo(const OldTipCase& c, std::ostream* os) { *os << c.name; }

class OldTipTest : public LostReplyCueTest, public ::testing::WithParamInterface<OldTipCase> {};

// A call that only reads or sets may be tried again, and so may one no server read: the
// bad-network tip, and nothing read back.
TEST_P(OldTipTest, KeepsTheBadNetworkTipAndReadsNothingBack) {
    const OldTipCase& c = GetParam();
    if (c.registered) RegisterReadBacks();
    if (c.unreachable) Unreachable();
    api_->SetDeduplication(false);
    api_->Inject(c.path, devserver::Fault::Delay(devserver::kHeldSeconds));
    auto op = c.cmd != 0 ? HTTP::SubmitProto(c.cmd, pb::AvatarFrameUseReq(), true, 2)
                         : HTTP::Submit(c.path, nullptr, 2, true);
    Finish(*op);
    EXPECT_TRUE(op->IsFailed());
    EXPECT_EQ(op->OutcomeUnknown(), !c.unreachable);
    EXPECT_EQ(readBacks_, 0);
    EXPECT_EQ(covers_, 0);
    EXPECT_EQ(serviceTips_, std::vector<std::string>{kBadNetwork});
}

INSTANTIATE_TEST_SUITE_P(
    Calls, OldTipTest,
    ::testing::Values(OldTipCase{"AReadHeld", "game/update/", 0, false, true},
                      OldTipCase{"ASetHeld", "gateway/rpc", pb::CMD_AVATAR_FRAME_USE_REQ, false, true},
                      OldTipCase{"AChangeNoServerRead", "userfriend/send/", 0, true, true},
                      OldTipCase{"AChangeWithoutReadBack", "userfriend/send/", 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LostReplyCueTest, ACallReadBackAtItsSiteGetsTheTipAndNoSecondReadBack) {
    ReadBacks::RegisterAtCallSite({"cmd 370000"}, this);
    devserver::LoseNextReply(*api_, "gateway/rpc", LostReply::Garbage);
    auto op = Send(kChangingCalls[2]);
    Finish(*op);
    EXPECT_TRUE(op->OutcomeUnknown());
    EXPECT_EQ(covers_, 0);
    EXPECT_FALSE(ReadBacks::Running());
    EXPECT_EQ(serviceTips_, std::vector<std::string>{kLostTip});
}

// An empty message is every field at its default, but a call that changes the server's
// state always hears what became of it: an empty body there is a lost reply. A read's
// empty message is its answer.
TEST_F(LostReplyCueTest, AnEmptyBodyIsNoReplyToACallThatChangesTheServersState) {
    for (bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "in the clear");
        NetSettings::IsEnableSymCrypt = encrypted;
        if (encrypted) SignIn();
        api_->Corrupt("friendHelp/reward/", devserver::ReplyFault::EmptyBody);
        auto change = HTTP::Submit("friendHelp/reward/", nullptr, 2, false);
        Finish(*change);
        EXPECT_EQ(change->GetProtoData(), nullptr);
        EXPECT_TRUE(change->OutcomeUnknown());

        auto read = HTTP::Submit("guardCard/info", nullptr, 2, false);
        Finish(*read);
        ASSERT_NE(read->GetProtoData(), nullptr);
        EXPECT_EQ(read->GetProtoData()->ByteSizeLong(), 0u);
        EXPECT_FALSE(read->OutcomeUnknown());
    }
}


// A call two features follow (an exchange spends the coins and buys a pack's stage) has a
// read-back from each: a lost reply runs both, and the cover stays up until the slower has
// read. An owner that leaves takes only its own.
TEST_F(LostReplyCueTest, EveryOwnersReadBackOfACallRuns) {
    int slowReads = 0;
    bool slowDone = false;
    int other = 0;  // the second owner
    RegisterReadBacks();
    ReadBacks::Register({"userfriend/send/"}, &other, [&] {
        return [](int& reads, bool& done) -> engine::Routine {
            ++reads;
            done = false;
            for (int i = 0; i < 5; ++i) co_await engine::NextFrame{};
            done = true;
        }(slowReads, slowDone);
    });
    // The same owner's second registration replaces its first.
    RegisterReadBacks();
    ASSERT_FALSE(ReadBacks::ReadsBackAtCallSite("userfriend/send/"));
    const auto reads = api_->Calls("game/update/").size();
    devserver::LoseNextReply(*api_, "userfriend/send/", LostReply::Garbage);
    Finish(*Send(kChangingCalls[0]));
    EXPECT_TRUE(ReadBacks::Running());
    EXPECT_EQ(covers_, 1) << "one cover for both";
    RunUntil([] { return !ReadBacks::Running(); }, 100);
    EXPECT_EQ(readBacks_, 1);
    EXPECT_EQ(slowReads, 1);
    EXPECT_TRUE(slowDone) << "the cover waits for every read-back";
    EXPECT_EQ(api_->Calls("game/update/").size(), reads + 1);
    api_->SetDeduplication(true);

    ReadBacks::RemoveAllFor(&other);
    EXPECT_TRUE(ReadBacks::Registered("userfriend/send/"));
    ASSERT_TRUE(ReadBacks::OnOutcomeUnknown("userfriend/send/"));
    RunUntil([] { return !ReadBacks::Running(); }, 100);
    EXPECT_EQ(readBacks_, 2);
    EXPECT_EQ(slowReads, 1) << "the owner that left reads nothing";

    // A caller that reads back at its site leaves the other owner's read-back to run.
    ReadBacks::RegisterAtCallSite({"userfriend/send/"}, &other);
    EXPECT_FALSE(ReadBacks::ReadsBackAtCallSite("userfriend/send/"));
    ASSERT_TRUE(ReadBacks::OnOutcomeUnknown("userfriend/send/"));
    RunUntil([] { return !ReadBacks::Running(); }, 100);
    EXPECT_EQ(readBacks_, 3);
    ReadBacks::RemoveAllFor(this);
    EXPECT_TRUE(ReadBacks::ReadsBackAtCallSite("userfriend/send/"));
    EXPECT_FALSE(ReadBacks::OnOutcomeUnknown("userfriend/send/"));
    ReadBacks::RemoveAllFor(&other);
    EXPECT_FALSE(ReadBacks::Registered("userfriend/send/"));
}

}  // namespace
}  // namespace game::test

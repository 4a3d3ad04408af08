// The callback forms of the entry points on the two routine hosts, and the requests the
// novice tutorial answers on the device.

#include <gtest/gtest.h>

#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "interface.pb.h"
#include "core/Services.h"
#include "net/IGuideServer.h"
#include "net/HTTP.h"
#include "net/HTTPFactory.h"
#include "net/HTTPGuideOperation.h"
#include "net/tests/NetFixture.h"

namespace game::test {
namespace {

using devserver::Fault;
using devserver::GameCall;

// Submits calls through the stoppable, persistent and routine forms of the HTTP entry points and
// counts what their callbacks receive, with encryption off and the engine's frames stepped by the
// test. The server's record of requests shows what was really sent. GuideTest adds a scripted
// tutorial server through Services: a command it claims becomes an operation answered on the
// device, and the fixture's flags decide which commands those are. Frames pass at exact points, so
// the order of submits, frames and checks matters in each test.
class RoutineTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        NetSettings::IsEnableSymCrypt = false;
        AnswerFrameUse();
        api_->HandleForm("friendHelp/msg", [](const GameCall&) { return Json{{"ret", 0}}; });
    }

    // The callback keeps a reference, so the counter must outlive each frame in which a reply may
    // still arrive. Both arguments are ignored: a failed call counts too.
    HTTPCallback Count(int& calls) {
        return [&calls](const std::shared_ptr<Json>&, const std::shared_ptr<google::protobuf::Message>&) { ++calls; };
    }
};

TEST_F(RoutineTest, LogoutDropsStoppableCallbacksAndKeepsPersistentOnes) {
    int stoppable = 0, persistent = 0, formStoppable = 0, formPersistent = 0;
    // Held replies: both requests are still in flight at the logout.
    api_->Inject("gateway/rpc", Fault::Delay(1), 2);
    // Two faults for each path: one for the stoppable request, one for the persistent one.
    api_->Inject("friendHelp/msg", Fault::Delay(1), 2);
    HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), Count(stoppable));
    HTTP::SubmitProtoWithoutStop(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), Count(persistent));
    HTTP::Submit("friendHelp/msg", nullptr, Count(formStoppable));
    HTTP::SubmitWithoutStop("friendHelp/msg", nullptr, Count(formPersistent));
    // The requests get under way before the stop, so the test covers routines that are already
    // waiting.
    engine().RunFrames(2);
    CoroutineProxy::StopAll();
    // Runs past the delay of 1, so a count of 0 means the callback was dropped and not merely
    // late.
    engine().RunFor(2);
    EXPECT_EQ(stoppable, 0);
    EXPECT_EQ(formStoppable, 0);
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(formPersistent, 1);
}

TEST_F(RoutineTest, CallbackComesOnceWithAbsentDataAfterAFailedTransfer) {
    // Two faults, because a failed call is sent a second time. With one, the second try would
    // succeed and bring data.
    api_->Inject("gateway/rpc", Fault::Status(500), 2);
    int calls = 0;
    bool absent = false;
    HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(),
                      [&](const std::shared_ptr<Json>& json, const std::shared_ptr<google::protobuf::Message>& proto) {
                          ++calls;
                          absent = !json && !proto;
                      });
    engine().RunFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(absent);
}

TEST_F(RoutineTest, TheRoutineFormStartsOnlyWhenStartedAndKeepsItsRequest) {
    int calls = 0;
    engine::Routine routine;
    {
        // The request dies with this block, before the routine starts. Frame id 9 reaching the
        // server later proves that the routine holds its own copy.
        pb::AvatarFrameUseReq request;
        request.set_frameid(9);
        routine = HTTP::SubmitProtoInCoroutine(pb::CMD_AVATAR_FRAME_USE_REQ, request, Count(calls), false);
    }
    engine().RunFrames(2);
    // Frames have passed, yet nothing was posted: creating the routine does not start it.
    EXPECT_EQ(server_->RequestCount("POST", api_->Root() + "gateway/rpc"), 0u);
    CoroutineProxy::StartWithoutStop(std::move(routine));
    engine().RunFrames(2);
    EXPECT_EQ(calls, 1);
    auto calls_ = api_->Calls("gateway/rpc");
    ASSERT_EQ(calls_.size(), 1u);
    pb::AvatarFrameUseReq sent;
    ASSERT_TRUE(sent.ParseFromString(calls_[0].body));
    EXPECT_EQ(sent.frameid(), 9);
}

TEST_F(RoutineTest, YieldReturnOperationWaitsBehindTheLoadingCover) {
    int covered = 0;
    test::CoreAnswers context;
    // Takes the place of the loading cover. It must run the routine it is handed, as that routine
    // is what the cover waits on.
    context.ActiveLoadingUntil = [&](engine::Routine routine) {
        ++covered;
        return CoroutineProxy::StartWithoutStop(std::move(routine));
    };
    test::InstallCoreFakes(std::move(context));
    bool done = false;
    auto op = HTTP::Submit("friendHelp/msg", nullptr);
    // The lambda captures nothing and takes its data as parameters, which live in the coroutine's
    // frame; captures would live in the lambda object instead. `done` is still a reference and
    // must outlive the routine.
    auto wait = [](std::shared_ptr<HTTPOperation> op, bool& done) -> engine::Routine {
        co_await HTTP::YieldReturnOperation(op, true);
        done = true;
    };
    CoroutineProxy::Start(wait(op, done));
    engine().RunFrames(4);
    EXPECT_TRUE(done);
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(op->isDone());
}

// A tutorial server answering as the test says.
struct TestGuideServer final : IGuideServer {
    // Both functions must be set before a command is submitted, since calling an empty
    // std::function throws. GuideTest::SetUp fills them, and single tests replace them.
    std::function<bool(std::int32_t cmd)> isGuideRequest;
    std::function<void(HTTPOperation& operation, std::int32_t cmd)> guideRespond;
    bool IsGuideRequest(std::int32_t cmd) override { return isGuideRequest(cmd); }
    void GuideRespond(HTTPOperation& operation, std::int32_t cmd) override { guideRespond(operation, cmd); }
};

class GuideTest : public RoutineTest {
protected:
    void SetUp() override {
        RoutineTest::SetUp();
        // Registered under this fixture as owner, which is how TearDown finds it again.
        Services::Provide<IGuideServer>(guide_, this);
        // Play and planet commands are claimed while guiding_ holds; fire and steal also need
        // otherGuide_ to be false. With both flags true, a fire command gives true && (false ||
        // false || (true && false)), so it goes to the server.
        guide_.isGuideRequest = [this](std::int32_t cmd) {
            return guiding_ && (cmd == pb::CMD_SLOT_PLAY_REQ || cmd == pb::CMD_PLANET_OPERATION_REQ ||
                                ((cmd == pb::CMD_SLOT_FIRE_REQ || cmd == pb::CMD_SLOT_STEAL_REQ) && !otherGuide_));
        };
        // The count rises before the early return, so it tells that the tutorial was asked even
        // when it sets no reply.
        guide_.guideRespond = [this](HTTPOperation& op, std::int32_t cmd) {
            ++responded_;
            if (!guiding_ || cmd != pb::CMD_SLOT_PLAY_REQ) return;
            auto rsp = std::make_shared<pb::SlotPlayRpcRsp>();
            rsp->mutable_head()->set_code(0);
            op.SetParsedPBResult(rsp);
        };
        EventCenter::AddListener(EventNames::RequestSuccess, {this, &GuideTest::OnRequestSuccess}, this);
        // The real server's answer to a fire command, for the test in which the tutorial lets that
        // command through.
        api_->HandleRpc(pb::CMD_SLOT_FIRE_REQ, [](const GameCall&) {
            pb::SlotFireRsp rsp;
            rsp.mutable_head();
            return rsp.SerializeAsString();
        });
    }
    // guide_ is a member of this fixture, so it must leave Services before the fixture is
    // destroyed.
    void TearDown() override {
        Services::RemoveAllFor(this);
        RoutineTest::TearDown();
    }
    void OnRequestSuccess() { ++requestSuccess_; }

    TestGuideServer guide_;
    bool guiding_ = true;
    bool otherGuide_ = false;
    int responded_ = 0;
    int requestSuccess_ = 0;
};

TEST_F(GuideTest, TutorialCommandIsAnsweredOnTheFifthPollWithoutTraffic) {
    auto op = HTTP::SubmitProto(pb::CMD_SLOT_PLAY_REQ, pb::SlotPlayRpcReq());
    ASSERT_NE(dynamic_cast<HTTPGuideOperation*>(op.get()), nullptr);
    // Poll returns true while the operation is unfinished: polls 1 to 4 wait, and the fifth asks
    // for the reply.
    for (int poll = 1; poll <= 4; ++poll) {
        engine().RunFrame();
        EXPECT_TRUE(op->Poll()) << poll;
    }
    EXPECT_EQ(responded_, 0);
    engine().RunFrame();
    EXPECT_FALSE(op->Poll());
    EXPECT_EQ(responded_, 1);
    const auto* rsp = op->GetProtoData<pb::SlotPlayRpcRsp>();
    ASSERT_NE(rsp, nullptr);
    EXPECT_EQ(rsp->head().code(), 0);
    EXPECT_FALSE(op->IsFailed());
    // The reply was handed over as a ready message, so there is neither JSON nor an envelope head
    // to read.
    EXPECT_EQ(op->GetJsonData(), nullptr);
    EXPECT_EQ(op->GetRpcHead(), nullptr);
    EXPECT_EQ(op->ErrorCode, 0);
    // Extra frames give a stray request or success event time to show up before the checks for
    // their absence.
    engine().RunFrames(2);
    EXPECT_TRUE(server_->Requests().empty());
    EXPECT_EQ(requestSuccess_, 0);
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(serviceTips_.empty());
    EXPECT_GE(Logged("Send request, url="), 1);
}

TEST_F(GuideTest, WithoutAScriptedReplyTheOperationFinishesFailed) {
    // The tutorial claims this command, but guideRespond returns without setting a reply, and that
    // makes the operation fail.
    auto op = HTTP::SubmitProto(pb::CMD_PLANET_OPERATION_REQ, pb::PlanetOperationReq());
    Finish(*op);
    EXPECT_TRUE(op->IsFailed());
    EXPECT_EQ(op->GetProtoData(), nullptr);
    EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(GuideTest, FireGoesToTheServerWhileAnotherForcedGuideRuns) {
    otherGuide_ = true;
    auto op = HTTP::SubmitProto(pb::CMD_SLOT_FIRE_REQ, pb::SlotFireReq());
    EXPECT_EQ(dynamic_cast<HTTPGuideOperation*>(op.get()), nullptr);
    Finish(*op);
    EXPECT_EQ(api_->Calls("gateway/rpc").size(), 1u);
    EXPECT_NE(op->GetProtoData<pb::SlotFireRsp>(), nullptr);
}

TEST_F(GuideTest, FormsPathCallsAndFinishedTutorialsGoToTheServer) {
    // Claims whatever it is asked about, so a plain operation here shows that a form call is kept
    // away from the tutorial.
    guide_.isGuideRequest = [](std::int32_t) { return true; };  // even a careless tutorial
    auto form = HTTP::Submit("friendHelp/msg", nullptr);
    EXPECT_EQ(dynamic_cast<HTTPGuideOperation*>(form.get()), nullptr);
    guiding_ = false;
    // Must replace the claim-all function before the next submit, or that command would be
    // answered on the device.
    guide_.isGuideRequest = [this](std::int32_t) { return guiding_; };
    auto play = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq());
    EXPECT_EQ(dynamic_cast<HTTPGuideOperation*>(play.get()), nullptr);
    Finish(*form);
    Finish(*play);
    // One request for the form and one for the command.
    EXPECT_EQ(server_->Requests().size(), 2u);
}

}  // namespace
}  // namespace game::test

// Remote calls typed by their command: the request a command takes, the reply type its
// operation and callbacks hand back, and the absent reply after a failed transfer.

#include <gtest/gtest.h>

#include <iterator>
#include <type_traits>
#include <utility>

#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/ProtocolModeDefine.h"
#include "net/tests/NetFixture.h"
#include "proto/MessageUtil.h"

namespace game::test {
namespace {

using devserver::Fault;
using devserver::GameCall;

template <std::int32_t Cmd, class Request>
concept CallableWith = requires(const Request& request) { HTTP::Call<Cmd>(request); };

static_assert(CallableWith<pb::CMD_PET_INFO_REQ, pb::PetInfoReq>);
static_assert(!CallableWith<pb::CMD_PET_INFO_REQ, pb::PetListRpcReq>);  // another command's request
static_assert(!CallableWith<pb::CMD_PET_INFO_REQ, google::protobuf::Message>);
static_assert(!CallableWith<pb::CMD_DEMO_REQ, pb::PetInfoReq>);  // a command without a pair
static_assert(std::is_same_v<decltype(HTTP::Call<pb::CMD_PET_INFO_REQ>(pb::PetInfoReq())),
                             RpcOperation<pb::PetInfoRsp>>);

using PetReply = std::shared_ptr<const pb::PetInfoRsp>;

class TypedCallTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        SignIn();
        NetSettings::IsEnableSymCrypt = false;
        api_->HandleRpc(pb::CMD_PET_INFO_REQ, [](const GameCall& call) {
            pb::PetInfoReq sent;
            sent.ParseFromString(call.body);
            pb::PetInfoRsp rsp;
            rsp.mutable_head();
            rsp.mutable_pets()->set_id(sent.petid() + 1);
            return rsp.SerializeAsString();
        });
    }

    static pb::PetInfoReq Request(int petId) {
        pb::PetInfoReq req;
        req.set_petid(petId);
        return req;
    }
};

TEST_F(TypedCallTest, TheOperationGivesTheCommandsReply) {
    auto op = HTTP::Call<pb::CMD_PET_INFO_REQ>(Request(41));
    EXPECT_EQ(op.Reply(), nullptr);  // not finished
    Finish(*op);
    const pb::PetInfoRsp* rsp = op.Reply();
    ASSERT_NE(rsp, nullptr);
    EXPECT_EQ(rsp->pets().id(), 42);
    EXPECT_EQ(op.SharedReply().get(), rsp);
    EXPECT_EQ(op->GetRpcHead()->cmd(), pb::Command<pb::CMD_PET_INFO_REQ>::ReplyCmd);
    auto calls = api_->Calls("gateway/rpc");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].cmd, pb::CMD_PET_INFO_REQ);
}

TEST_F(TypedCallTest, ARoutineAwaitsTheTypedOperation) {
    const pb::PetInfoRsp* seen = nullptr;
    RpcOperation<pb::PetInfoRsp> kept;
    auto routine = [&]() -> engine::Routine {
        auto op = HTTP::Call<pb::CMD_PET_INFO_REQ>(Request(6), false);
        co_await op;
        kept = op;
        seen = op.Reply();
    };
    CoroutineProxy::StartWithoutStop(routine());
    engine().RunFrames(3);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->pets().id(), 7);
    const std::shared_ptr<HTTPOperation>& untyped = kept;  // where helpers take the plain operation
    EXPECT_EQ(untyped->GetProtoData(), kept.SharedReply());
}

TEST_F(TypedCallTest, EveryCallbackFormHandsTheReplyTyped) {
    struct Case {
        const char* name;
        bool reachable;
        int expectedId;  // 0: absent
    };
    for (Case c : {Case{"answered", true, 10}, Case{"refused", false, 0}}) {
        SCOPED_TRACE(c.name);
        if (!c.reachable) Unreachable();
        std::vector<int> ids;
        auto record = [&ids](const PetReply& reply) { ids.push_back(reply ? reply->pets().id() : 0); };
        HTTP::Call<pb::CMD_PET_INFO_REQ>(Request(9), record, false);
        HTTP::CallWithoutStop<pb::CMD_PET_INFO_REQ>(Request(9), record, -1, false);
        CoroutineProxy::StartWithoutStop(HTTP::CallInCoroutine<pb::CMD_PET_INFO_REQ>(Request(9), record, false));
        engine().RunFrames(5);
        EXPECT_EQ(ids, std::vector<int>(3, c.expectedId));
    }
}

// The decoder picks a reply's message by its command from its own table: it must build
// the trait's message, or a typed call would never see its reply.
template <std::size_t... I>
void ExpectTheDecoderAgrees(std::index_sequence<I...>, int& registered) {
    const auto& table = *ProtocolModeDefine::Instance();
    auto check = [&]<std::int32_t Cmd>() {
        using C = pb::Command<Cmd>;
        if (MessageParser reply = table.GetProtoType(C::ReplyCmd)) {
            ++registered;
            EXPECT_EQ(reply->GetDescriptor(), C::Reply::descriptor()) << pb::CommandDisplayName(Cmd);
            // The request half is registered for the send log only where it is known.
            if (MessageParser request = table.GetProtoType(Cmd)) {
                ++registered;
                EXPECT_EQ(request->GetDescriptor(), C::Request::descriptor()) << pb::CommandDisplayName(Cmd);
            }
        }
    };
    (check.template operator()<pb::kPairedCommands[I]>(), ...);
}

TEST_F(TypedCallTest, TheDecoderBuildsTheTraitsReplyForEveryRegisteredCommand) {
    int registered = 0;
    ExpectTheDecoderAgrees(std::make_index_sequence<std::size(pb::kPairedCommands)>(), registered);
    // Every command the table knows is paired.
    EXPECT_EQ(registered, static_cast<int>(ProtocolModeDefine::CommandCount()));
}

TEST_F(TypedCallTest, AFailedTransferLeavesNoReply) {
    Unreachable();
    auto op = HTTP::Call<pb::CMD_PET_INFO_REQ>(Request(1), false);
    Finish(*op);
    EXPECT_TRUE(op->IsFailed());
    EXPECT_EQ(op.Reply(), nullptr);
    EXPECT_EQ(op.SharedReply(), nullptr);
}

}  // namespace
}  // namespace game::test

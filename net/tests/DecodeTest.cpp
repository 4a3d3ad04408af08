// What a good transfer's reply becomes: the JSON reply object or the reply message,
// the result code, and the default error handling; and what an unreadable reply gives.

#include <gtest/gtest.h>

#include "cmd.pb.h"
#include "interface.pb.h"
#include "rpc.pb.h"
#include "core/CoroutineProxy.h"
#include "net/HTTP.h"
#include "net/tests/NetFixture.h"

namespace game::test {
namespace {

using devserver::GameCall;
using devserver::ReplyFault;

// The code these tests expect when a reply gives no usable result code, so it stays distinct from
// 0, which means success.
constexpr std::int32_t kUnknown = HTTP::UnknowErrorCode;

// Calling mutable_head() puts the head on the wire even when the code is 0, so a successful reply
// still has a head to read. The id 77 lets a test prove that the body came through.
std::string PetInfoReply(std::int32_t code) {
    pb::PetInfoRsp rsp;
    rsp.mutable_head()->set_code(code);
    rsp.mutable_pets()->set_id(77);
    return rsp.SerializeAsString();
}

// Stands up one handler for each reply shape the decoder tells apart: a JSON form path, a remote
// call through the gateway, bare protobuf form paths and a path call in an envelope. The form and
// remote handlers read formReply_ and rpcCode_ at the time of the call, so a test can change
// either between two requests without registering again.
class DecodeTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        SignIn();
        api_->HandleForm("userfriend/send/", [this](const GameCall&) { return formReply_; });
        api_->HandleRpc(pb::CMD_PET_INFO_REQ, [this](const GameCall&) { return PetInfoReply(rpcCode_); });
        // The three bare replies carry their code in different places: a plain ret field here, the
        // code inside a head for activity/get, and an enum ret for watchGo/pass/receiveAll. The
        // test over these paths needs all three to differ.
        api_->HandleBareProto("guardCard/info", [](const GameCall&) {
            pb::GuardCardInfoRsp rsp;
            rsp.set_ret(100018);
            rsp.set_sendmax(3);
            return rsp.SerializeAsString();
        });
        api_->HandleBareProto("activity/get", [](const GameCall&) {
            pb::GetActivityDataRsp rsp;
            rsp.mutable_head()->set_code(100019);
            return rsp.SerializeAsString();
        });
        api_->HandleBareProto("watchGo/pass/receiveAll", [](const GameCall&) {
            pb::passReceiveAllResp rsp;
            rsp.set_ret(static_cast<pb::VUSK_ERR>(100018));
            return rsp.SerializeAsString();
        });
        api_->HandlePathCall("account/check", [](const GameCall&) {
            pb::AccountCheckRsp rsp;
            // An empty head is still a present one. Without this call the reply would have no head
            // at all.
            rsp.mutable_head();
            rsp.set_cdnroot("https://cdn/");
            return rsp.SerializeAsString();
        });
    }

    // Waits for the operation and checks only that the transfer worked. A reply with a failure
    // code such as 100018 passes here, because a refused request is still a good transfer. Tests
    // that expect no usable data call Finish directly.
    template <class Op>
    Op Run(Op op) {
        Finish(*op);
        EXPECT_FALSE(op->IsFailed()) << op->Error();
        return op;
    }

    Json formReply_ = Json{{"ret", 0}, {"gold", 5}};
    std::int32_t rpcCode_ = 0;
};

TEST_F(DecodeTest, JsonReplyObjectCarriesTheServerTime) {
    auto op = Run(HTTP::Submit("userfriend/send/", nullptr));
    ASSERT_NE(op->GetJsonData(), nullptr);
    const Json& reply = *op->GetJsonData();
    EXPECT_EQ(reply["gold"], 5);
    // The handler's object has no _t, so the member is added on the way to the caller. It holds
    // whole seconds: the division drops the fraction, so 5'900'000 microseconds gives 5.
    EXPECT_EQ(reply["_t"], server_->clock().UtcNowMicros() / 1'000'000);
    EXPECT_EQ(op->ErrorCode, 0);
    EXPECT_EQ(op->GetProtoData(), nullptr);
}

TEST_F(DecodeTest, JsonFailureCodeIsReturnedWithOrWithoutDefaultHandling) {
    formReply_ = Json{{"ret", 100018}};
    texts_["E.ELessMoney"] = "Not enough coins";
    // The third argument switches the default handling. Without it the code still reaches the
    // caller and no tip is shown.
    auto quiet = Run(HTTP::Submit("userfriend/send/", nullptr, false));
    EXPECT_EQ(quiet->ErrorCode, 100018);
    EXPECT_TRUE(serviceTips_.empty());
    auto loud = Run(HTTP::Submit("userfriend/send/", nullptr, true));
    EXPECT_EQ(loud->ErrorCode, 100018);
    // Comparing the whole list proves two things at once: the loud call showed one tip and the
    // quiet call before it left none.
    EXPECT_EQ(serviceTips_, std::vector<std::string>{"Not enough coins"});
    EXPECT_GE(Logged(" userfriend/send/ ErrorCode:100018"), 1);
}

// The refusal must not harm the decoder for later use, so a second request to the same path
// follows and has to read normally. Exactly one log line is expected for the refused reply.
TEST_F(DecodeTest, AJsonReplyNestedTooDeeplyIsRefusedWithOneLineAndTheNextReplyReads) {
    api_->Corrupt("userfriend/send/", ReplyFault::DeeplyNested);
    auto deep = HTTP::Submit("userfriend/send/", nullptr, false);
    Finish(*deep);
    EXPECT_EQ(deep->GetJsonData(), nullptr);
    EXPECT_EQ(Logged("JSON nested deeper than"), 1);
    auto next = Run(HTTP::Submit("userfriend/send/", nullptr, false));
    ASSERT_NE(next->GetJsonData(), nullptr);
    EXPECT_EQ((*next->GetJsonData())["gold"], 5);
}

TEST_F(DecodeTest, RemoteCallFailureCodeIsZeroWithoutDefaultHandling) {
    rpcCode_ = 100018;
    texts_["E.ELessMoney"] = "Not enough coins";
    auto quiet = Run(HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq(), false));
    // This differs from the form path, where the quiet call returns 100018. For a remote call
    // without default handling ErrorCode stays 0, so a caller that looks only at ErrorCode would
    // take a refusal for success.
    EXPECT_EQ(quiet->ErrorCode, 0);
    ASSERT_NE(quiet->GetProtoData<pb::PetInfoRsp>(), nullptr);
    EXPECT_EQ(quiet->GetProtoData<pb::PetInfoRsp>()->head().code(), 100018);  // the caller tests the head
    EXPECT_TRUE(serviceTips_.empty());
    // With the last argument left out the default handling runs, and then the head's code is
    // copied to ErrorCode as well.
    auto loud = Run(HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq()));
    EXPECT_EQ(loud->ErrorCode, 100018);
    EXPECT_EQ(serviceTips_, std::vector<std::string>{"Not enough coins"});
}

TEST_F(DecodeTest, ALargeReplyIsLoggedWholeOnlyWithDebugOn) {
    // The body is a little over 204,800 characters, far beyond the small reply used at the end of
    // the test.
    formReply_ = Json{{"ret", 0}, {"list", std::string(200 * 1024, 'q')}};
    for (bool debug : {false, true}) {
        KTDebug::EnableDebugLog(debug);
        // Clearing the log in each round keeps the counts below from including lines of the round
        // before.
        ClearLogs();
        auto op = Run(HTTP::Submit("userfriend/send/", nullptr));
        ASSERT_NE(op->GetJsonData(), nullptr) << debug;
        if (!debug) {
            // A run of 1000 letters can only come from a long piece of the body, so a short
            // excerpt in the log would still pass.
            EXPECT_EQ(Logged(std::string(1000, 'q')), 0);
        }
        EXPECT_EQ(Logged("(the whole body with debug on)"), debug ? 0 : 1) << debug;
    }
    // A small one is shown whole either way.
    formReply_ = Json{{"ret", 0}, {"gold", 12345}};
    KTDebug::EnableDebugLog(false);
    ClearLogs();
    Run(HTTP::Submit("userfriend/send/", nullptr));
    EXPECT_GE(Logged("12345"), 1);
    // The switch is set through a static call and not through the fixture, so the test turns it
    // back on before it ends.
    KTDebug::EnableDebugLog(true);
}

TEST_F(DecodeTest, GatewayReplyKeepsItsEnvelopeHead) {
    auto op = Run(HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq()));
    const auto* rsp = op->GetProtoData<pb::PetInfoRsp>();
    ASSERT_NE(rsp, nullptr);
    EXPECT_EQ(rsp->pets().id(), 77);
    ASSERT_NE(op->GetRpcHead(), nullptr);
    // The head kept is the envelope's, so it names the reply command. The request command appears
    // only in UrlForLog below, which adds it because remote calls share one address and the URL
    // alone would not tell them apart.
    EXPECT_EQ(op->GetRpcHead()->cmd(), pb::CMD_PET_INFO_RSP);
    EXPECT_GE(Logged("/CMD_PET_INFO_RSP: bytes="), 1);
    EXPECT_EQ(op->UrlForLog(), op->Url + "/CMD_PET_INFO_REQ");
}

TEST_F(DecodeTest, BareProtobufFormPathsReadTheirCodeWhereTheTableSays) {
    texts_["E.ELessMoney"] = "Not enough coins";
    struct Case {
        const char* path;
        std::int32_t code;
    };
    // Each path puts its code in another place, so a wrong entry for one of them shows up as a
    // wrong ErrorCode for that path alone.
    for (Case c :
         {Case{"guardCard/info", 100018}, Case{"activity/get", 100019}, Case{"watchGo/pass/receiveAll", 100018}}) {
        auto op = Run(HTTP::Submit(c.path, nullptr, true));
        EXPECT_EQ(op->ErrorCode, c.code) << c.path;
        EXPECT_NE(op->GetProtoData(), nullptr) << c.path;
        EXPECT_EQ(op->GetJsonData(), nullptr) << c.path;
        // These replies come without an envelope, so there is no head to hand out, even for
        // activity/get, whose message has a head of its own.
        EXPECT_EQ(op->GetRpcHead(), nullptr) << c.path;
    }
    // The spelling must match the logged text letter for letter. Changing it only here would let
    // the check pass whatever is logged.
    EXPECT_EQ(Logged("dosn't has a"), 0);
}

TEST_F(DecodeTest, EnvelopePathReplyIsDecodedByPath) {
    auto op = Run(HTTP::SubmitProto("account/check", pb::AccountCheckReq()));
    const auto* rsp = op->GetProtoData<pb::AccountCheckRsp>();
    ASSERT_NE(rsp, nullptr);
    EXPECT_EQ(rsp->cdnroot(), "https://cdn/");
    ASSERT_NE(op->GetRpcHead(), nullptr);
    // The envelope carries no command, so cmd reads as 0 and cannot select the message type. The
    // request's path has to do that.
    EXPECT_EQ(op->GetRpcHead()->cmd(), 0);
}

// One row of the table below. The path also decides how the request is sent: "gateway/rpc" goes
// out as a remote call, anything else as a form.
struct BadReply {
    const char* name;
    const char* path;  // "gateway/rpc" or a form path
    ReplyFault fault;
    bool encrypted;
    // Only JsonWithoutData sets this to false. That reply gives the caller no data either, but it
    // is not logged as a parsing failure.
    bool unreadable = true;  // logged as a decoding failure
};

// GoogleTest finds this function through the type's namespace and prints the case by name instead
// of as raw bytes.
void PrintTo(const BadReply& c, std::ostream* os) { *os << c.name; }

class BadReplyTest : public DecodeTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadReplyTest, GivesAbsentDataAndTheUnknownCode) {
    const BadReply& c = GetParam();
    // The switch must be set before the request is made, since the request and the reply are both
    // handled under it.
    NetSettings::IsEnableSymCrypt = c.encrypted;
    // All three network texts are made equal, so the expected tip does not depend on which of them
    // is picked.
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Network trouble";
    api_->Corrupt(c.path, c.fault);
    int callbacks = 0;
    std::shared_ptr<Json> json;
    std::shared_ptr<google::protobuf::Message> proto;
    // The callback copies the shared pointers, so the checks can run after the frames. The counter
    // separates a callback that came with null data from one that did not come at all.
    auto capture = [&](const std::shared_ptr<Json>& j, const std::shared_ptr<google::protobuf::Message>& p) {
        ++callbacks;
        json = j;
        proto = p;
    };
    // The view makes this a comparison of characters. Comparing the two const char pointers
    // directly would compare addresses.
    if (std::string_view(c.path) == "gateway/rpc")
        HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq(), capture);
    else
        HTTP::Submit(c.path, nullptr, capture, true);
    engine().RunFrames(3);

    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(json, nullptr);
    EXPECT_EQ(proto, nullptr);
    // One readable tip; the code is the log's.
    EXPECT_EQ(serviceTips_, std::vector<std::string>{"Network trouble"});
    EXPECT_EQ(api_->Calls(c.path).size(), 1u);  // decoding failures are not retried
    // The count is turned into a yes or no, so a row with unreadable set to false also proves that
    // no such line was written.
    EXPECT_EQ(Logged("Exception on parsing rspdata") > 0, c.unreadable);
}

// A body that cannot be read may still hold private data, so the log identifies it by length and
// digest. The two zero counts check that no words of a corrupted body are quoted.
TEST_P(BadReplyTest, IsLoggedByItsSizeAndDigestOnly) {
    const BadReply& c = GetParam();
    NetSettings::IsEnableSymCrypt = c.encrypted;
    api_->Corrupt(c.path, c.fault);
    if (std::string_view(c.path) == "gateway/rpc")
        Finish(*HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq()));
    else
        Finish(*HTTP::Submit(c.path, nullptr, true));
    EXPECT_EQ(Logged(" bytes, md5 ") > 0, c.unreadable);
    EXPECT_EQ(Logged("garbage"), 0);
    EXPECT_EQ(Logged("this is not Base64"), 0);
}

// The last function turns each row's name into part of the test's name, so names must be unique
// and made of letters and digits. A row with four values leaves unreadable at true.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadReplyTest,
    ::testing::Values(BadReply{"JsonWithoutData", "userfriend/send/", ReplyFault::JsonWithoutData, false, false},
                      BadReply{"JsonGarbage", "userfriend/send/", ReplyFault::GarbageProto, false},
                      BadReply{"JsonEmptyBody", "userfriend/send/", ReplyFault::EmptyBody, false},
                      BadReply{"JsonEncryptedEmptyBody", "userfriend/send/", ReplyFault::EmptyBody, true},
                      BadReply{"JsonEncryptedNotBase64", "userfriend/send/", ReplyFault::NotBase64, true},
                      BadReply{"RpcGarbage", "gateway/rpc", ReplyFault::GarbageProto, false},
                      BadReply{"RpcEncryptedGarbage", "gateway/rpc", ReplyFault::GarbageProto, true},
                      BadReply{"RpcEncryptedNotBase64", "gateway/rpc", ReplyFault::NotBase64, true},
                      BadReply{"RpcWithoutHead", "gateway/rpc", ReplyFault::EnvelopeWithoutHead, true},
                      BadReply{"RpcUnknownReplyCommand", "gateway/rpc", ReplyFault::UnknownReplyCommand, false},
                      BadReply{"BareProtoGarbage", "guardCard/info", ReplyFault::GarbageProto, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecodeTest, AMessageWithBracesIsShownAsTextAndTheCallbackStillComes) {
    rpcCode_ = 100018;
    // Both placeholders would be special to a formatter, and no arguments are passed to fill them.
    // The text has to appear unchanged, and formatting trouble must not keep the callback from
    // running.
    texts_["E.ELessMoney"] = "Costs {0} coins {gold}";
    int callbacks = 0;
    HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq(),
                      [&](const std::shared_ptr<Json>& json, const std::shared_ptr<google::protobuf::Message>& proto) {
                          ++callbacks;
                          EXPECT_EQ(json, nullptr);  // remote calls never have JSON data
                          EXPECT_NE(proto, nullptr);
                      });
    engine().RunFrames(3);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(serviceTips_, std::vector<std::string>{"Costs {0} coins {gold}"});
}

TEST_F(DecodeTest, ReplyOfTheRequestCommandIsNotAReply) {
    // A server answering with the request's own command gives a message without Head.
    HTTPCallbackDecoder::Reply reply;
    pb::Rpc rpc;
    // The envelope's command selects the type the body is parsed as. PetInfoReq parses well but
    // offers no head to take a code from, so the result is kUnknown with the message still set.
    rpc.mutable_head()->set_cmd(pb::CMD_PET_INFO_REQ);
    rpc.set_body(pb::PetInfoReq().SerializeAsString());
    std::string bytes = rpc.SerializeAsString();
    reply.gameUrl = "gateway/rpc";
    reply.body = bytes;
    reply.processErrorCodeByDefault = true;
    auto decoded = HTTPCallbackDecoder::Instance()->ProtoDecode(reply);
    EXPECT_EQ(decoded.code, kUnknown);
    EXPECT_NE(decoded.proto, nullptr);  // what was parsed before the failure is kept
}

TEST_F(DecodeTest, ReplyHeadWithoutCodeOnTheWireIsSuccess) {
    HTTPCallbackDecoder::Reply reply;
    pb::Rpc rpc;
    rpc.mutable_head()->set_cmd(pb::CMD_PET_INFO_RSP);
    // The secret is planted in the envelope's head so that the last check can prove it does not
    // reach the log.
    rpc.mutable_head()->mutable_session()->set_secret("session secret");
    pb::PetInfoRsp rsp;
    rsp.mutable_head();
    // The explicit length makes the string exactly three bytes. The first two are the tag, 100 * 8
    // + 0 = 800 as a varint, and the third is the value 1.
    rpc.set_body(rsp.SerializeAsString() + std::string("\xa0\x06\x01", 3));  // an unknown field 100
    std::string bytes = rpc.SerializeAsString();
    reply.gameUrl = "gateway/rpc";
    reply.body = bytes;
    reply.processErrorCodeByDefault = true;
    auto decoded = HTTPCallbackDecoder::Instance()->ProtoDecode(reply);
    EXPECT_EQ(decoded.code, 0);
    ASSERT_NE(decoded.proto, nullptr);
    // The decoded message must give back the same bytes it was read from, so dropping the extra
    // field would make the two differ.
    EXPECT_EQ(decoded.proto->SerializeAsString(), rpc.body());  // unknown fields are kept
    ASSERT_NE(decoded.rpcHead, nullptr);
    EXPECT_EQ(Logged("session secret"), 0);
}

// However the envelope's fields lie (again, out of order, beside unknown ones, cut
// short), the reply reads as the envelope message reads those bytes.
TEST_F(DecodeTest, EnvelopesOfEveryShapeReadAsTheEnvelopeMessageReadsThem) {
    // Builds one length-delimited protobuf field by hand, so the cases can order, repeat and cut
    // fields freely. The tag is the number shifted by three, plus wire type 2: field 1 gives 0x0a
    // and field 2 gives 0x12. One length byte is enough only below 128.
    const auto field = [](int number, const std::string& bytes) {
        std::string out(1, static_cast<char>(number << 3 | 2));
        out += static_cast<char>(bytes.size());  // the cases' fields stay under 128 bytes
        return out + bytes;
    };
    // The two heads share the command but differ in the rest: one has a uid, the other a seq.
    // Merged, they must show both, which a decoder that keeps only the last head would miss.
    pb::RpcHead head, other;
    head.set_cmd(pb::CMD_PET_INFO_RSP);
    head.set_uid("42");
    other.set_cmd(pb::CMD_PET_INFO_RSP);
    other.set_seq(9);
    const std::string h = field(1, head.SerializeAsString()), h2 = field(1, other.SerializeAsString());
    const std::string b = field(2, PetInfoReply(100018)), b2 = field(2, PetInfoReply(7));
    // The cut case keeps the whole head and four bytes of the body field: its tag, its length and
    // two bytes of content, fewer than the length announces. The head that does not parse
    // announces 127 bytes and has none.
    const struct {
        const char* name;
        std::string bytes;
        bool readable;
    } cases[] = {
        {"head and body", h + b, true},
        {"body first", b + h, true},
        {"head twice, merged", h + b + h2, true},
        {"body twice, the last kept", h + b + b2, true},
        {"an unknown field", std::string("\x18\x05", 2) + h + b, true},
        {"no body", h, true},
        {"empty", "", false},
        {"no head", b, false},
        {"cut short", (h + b).substr(0, h.size() + 4), false},
        {"a head that does not parse", field(1, "\x0a\x7f") + b, false},
    };
    for (const auto& c : cases) {
        HTTPCallbackDecoder::Reply reply;
        reply.gameUrl = "gateway/rpc";
        reply.body = c.bytes;
        auto decoded = HTTPCallbackDecoder::Instance()->ProtoDecode(reply);
        pb::Rpc rpc;
        // Checks the table against the protobuf library first, so a wrong readable flag stops the
        // test here. The has_head() part matters because a lone body, or no bytes at all, parses
        // without error.
        ASSERT_EQ(rpc.ParseFromString(c.bytes) && rpc.has_head(), c.readable) << c.name;
        if (!c.readable) {
            EXPECT_EQ(decoded.proto, nullptr) << c.name;
            EXPECT_EQ(decoded.rpcHead, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(decoded.proto, nullptr) << c.name;
        ASSERT_NE(decoded.rpcHead, nullptr) << c.name;
        // With no body in the envelope both sides are empty strings, so a message with no fields
        // set is expected there, not a null pointer.
        EXPECT_EQ(decoded.proto->SerializeAsString(), rpc.body()) << c.name;
        EXPECT_EQ(decoded.rpcHead->SerializeAsString(), rpc.head().SerializeAsString()) << c.name;
    }
}

TEST_F(DecodeTest, SendHttpRequestReportsTheCodeAndDataOfTheReply) {
    struct Case {
        Json reply;
        bool fail;
        std::int32_t ret;
        bool data;
    };
    // The first row shows that the callback gets the content of "data" and not the whole reply.
    // The second has the same data but a failure code, so the data is withheld. The third never
    // gets a usable reply and ends with kUnknown.
    for (const Case& c : {Case{Json{{"ret", 0}, {"data", {{"a", 1}}}}, false, 0, true},
                          Case{Json{{"ret", 100018}, {"data", {{"a", 1}}}}, false, 100018, false},
                          Case{Json{{"ret", 0}}, true, kUnknown, false}}) {
        formReply_ = c.reply;
        // Two failures are injected so that a second attempt fails as well. With only one, a retry
        // could succeed and hide the case.
        if (c.fail) api_->Inject("userfriend/send/", devserver::Fault::Status(500), 2);
        // An optional tells a callback that did not come from one that reported 0.
        std::optional<std::int32_t> ret;
        std::shared_ptr<Json> data;
        CoroutineProxy::Start(
            HTTP::SendHttpRequest("userfriend/send/", nullptr, [&](std::int32_t r, const std::shared_ptr<Json>& d) {
                ret = r;
                data = d;
            }));
        engine().RunFrames(4);
        ASSERT_TRUE(ret);
        EXPECT_EQ(*ret, c.ret);
        EXPECT_EQ(data != nullptr, c.data);
        if (data) {
            EXPECT_EQ((*data)["a"], 1);
        }
    }
}

}  // namespace
}  // namespace game::test

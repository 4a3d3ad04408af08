// The bytes a request puts on the wire: form fields and their order, headers, the
// signature, the encrypted body and the remote-call envelope.

#include <gtest/gtest.h>

#include <functional>

#include "cmd.pb.h"
#include "interface.pb.h"
#include "net/Base64.h"
#include "net/HTTP.h"
#include "core/WWWForm.h"
#include "net/FormEncoding.h"
#include "net/HTTPExternalOperation.h"
#include "net/tests/NetFixture.h"
#include "sdk/core/KTTimeUtils.h"

namespace game::test {
namespace {

using devserver::GameApi;
using devserver::GameCall;

// Sends requests through the client and compares what the server received, byte for byte where it
// can, with the expected form text, headers, signature and envelope. The fixture registers plain
// answers for the paths used; a test then sets the session and the encryption switch, submits,
// finishes the operation and reads the recorded call. The digest and cipher helpers that serve as
// the yardstick are themselves checked against fixed values. Field and header order count, so the
// helpers return names in the order received.
std::vector<std::string> FieldNames(const GameCall& call) {
    std::vector<std::string> names;
    for (auto& [name, value] : call.form) names.push_back(name);
    return names;
}

// The request's header names in the order sent, without those the library adds itself.
std::vector<std::string> OwnHeaders(const GameCall& call) {
    std::vector<std::string> names;
    for (auto& [name, value] : call.headers)
        if (name != "Host" && name != "Accept" && name != "Content-Length") names.push_back(name);
    return names;
}

class WireTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        api_->HandleForm("userfriend/send/", [](const GameCall&) { return Json{{"ret", 0}}; });
        api_->HandleRpc(pb::CMD_PET_INFO_REQ, [](const GameCall&) {
            pb::PetInfoRsp rsp;
            rsp.mutable_head()->set_code(0);
            return rsp.SerializeAsString();
        });
        api_->HandlePathCall("account/check",
                             [](const GameCall&) { return pb::AccountCheckRsp().SerializeAsString(); });
        api_->HandlePathCall("account/login", [](const GameCall&) {
            pb::AccountLoginRsp rsp;
            rsp.mutable_head();
            return rsp.SerializeAsString();
        });
    }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. With no call
    // recorded it returns an empty GameCall, as front() on an empty vector is undefined.
    GameCall OnlyCall(std::string_view path) {
        auto calls = api_->Calls(path);
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? GameCall{} : calls.front();
    }
};

TEST(SignatureVectors, ServerDigestsAndCipherMatchKnownValues) {
    // Computed with other tools (hashlib, openssl enc) from the texts shown.
    EXPECT_EQ(GameApi::Md5Hex("001122334455667712342.0userfriend_send"), "6f801dbe0f72ba8cc9c225af6a97abf4");
    // Padding is added even to a full block: these 7 bytes become one block of 16 (24 Base64
    // characters), while the 16 bytes of the next text become two blocks (44 characters).
    EXPECT_EQ(GameApi::Base64Encode(GameApi::Encrypt("a=1&b=2", "0123456789abcdef")), "CDMIVEbGpikzscN3qK7u6A==");
    EXPECT_EQ(GameApi::Base64Encode(GameApi::Encrypt("rpcData=x&time=1", "0011223344556677")),
              "ToNL5MZ4tHyoWLMECNaQ727egWTOKpzfpaxNArJFRP8=");
}

TEST_F(WireTest, PlainFormPostCarriesCallerFieldsThenDefaultsThenTime) {
    NetSettings::IsEnableSymCrypt = false;
    SignIn();
    auto form = std::make_shared<WWWForm>();
    form->AddField("fuid", "99");
    // Picks characters that form encoding treats differently: the space becomes "+", while "+",
    // "/" and "=" become %2B, %2F and %3D, and "é" becomes its two UTF-8 bytes, %C3%A9.
    form->AddField("note", "a b+c/d=é");
    auto op = HTTP::Submit("userfriend/send/", form);
    Finish(*op);
    ASSERT_FALSE(op->IsFailed());

    GameCall call = OnlyCall("userfriend/send/");
    EXPECT_FALSE(call.encrypted);
    EXPECT_EQ(FieldNames(call),
              (std::vector<std::string>{"fuid", "note", "_mtkey", "_skey", "_uid", "_version", "_device", "_channel",
                                        "_country", "_curplanet", "_star", "language", "time"}));
    // Read from the operation, so the expected text holds the very time that was sent.
    const std::string time = std::to_string(op->RequestTimestamp);
    EXPECT_EQ(call.formText,
              "fuid=99&note=a+b%2Bc%2Fd%3D%C3%A9&_mtkey=mt-1234&_skey=sk-1234&_uid=1234&_version=1.2.3&_device=android"
              "&_channel=google&_country=DE&_curplanet=7&_star=42&language=en&time=" +
                  time);
    // An unencrypted request names its content type and carries no uid, version or signature
    // header.
    EXPECT_EQ(OwnHeaders(call), (std::vector<std::string>{"Cookie", "Vusk-TS", "Content-Type"}));
    EXPECT_EQ(call.Header("Cookie"), "deviceToken=device-token-1");
    EXPECT_EQ(call.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(call.Header("Vusk-Sign"), "");
    EXPECT_EQ(server_->Requests().front().path, "/android/m/userfriend/send/");
}

// A header line ends at its value's first NUL, and the lines after it stay as they were.
TEST_F(WireTest, AHeaderValueEndsAtItsFirstNul) {
    NetSettings::IsEnableSymCrypt = false;
    SignIn();
    // The explicit length of 7 keeps the NUL and "ice"; built from the literal alone, the string
    // would already end at "dev".
    user_->deviceToken = std::string("dev\0ice", 7);
    auto op = HTTP::Submit("userfriend/send/", std::make_shared<WWWForm>());
    Finish(*op);
    ASSERT_FALSE(op->IsFailed());
    GameCall call = OnlyCall("userfriend/send/");
    EXPECT_EQ(OwnHeaders(call), (std::vector<std::string>{"Cookie", "Vusk-TS", "Content-Type"}));
    EXPECT_EQ(call.Header("Cookie"), "deviceToken=dev");
    EXPECT_EQ(call.Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(WireTest, WithoutPlayerRecordTheFormHoldsLanguageAndTime) {
    NetSettings::IsEnableSymCrypt = false;
    user_ = nullptr;
    // A null form is accepted and a new one returned. The time is not part of it at this step; in
    // a sent form it comes last.
    auto form = NetUtils::AddDefaultFields(nullptr);
    EXPECT_EQ(FormEncoding::Encode(*form), "language=en");
}

TEST_F(WireTest, EncryptedFormPostIsSignedAndCarriesNoContentType) {
    SignIn(1234, "0123456789abcdefFEDCBA");
    // Without a form of the caller's, the body starts straight with the default fields.
    auto op = HTTP::Submit("userfriend/send/", nullptr);
    Finish(*op);
    ASSERT_FALSE(op->IsFailed());
    EXPECT_EQ(op->ErrorCode, 0);

    GameCall call = OnlyCall("userfriend/send/");
    ASSERT_TRUE(call.encrypted) << call.error;
    EXPECT_EQ(OwnHeaders(call),
              (std::vector<std::string>{"Cookie", "Vusk-TS", "Vusk-Uid", "Vusk-Version", "Vusk-Sign"}));
    EXPECT_EQ(call.Header("Vusk-Uid"), "1234");
    EXPECT_EQ(call.Header("Vusk-Version"), "2.0");
    // The same digest as in SignatureVectors: key characters, uid 1234, version 2.0 and the path
    // written as userfriend_send. The session secret has no part in it.
    EXPECT_EQ(call.Header("Vusk-Sign"), "6f801dbe0f72ba8cc9c225af6a97abf4");
    EXPECT_EQ(call.Header("Content-Type"), "");
    // The body is the form encrypted with the first 16 characters of the session secret.
    const std::string raw = server_->Requests().front().body;
    // Encryption has no random part, so encrypting the decoded text again must give the same
    // bytes.
    EXPECT_EQ(raw, GameApi::Base64Encode(GameApi::Encrypt(call.formText, "0123456789abcdef")));
    EXPECT_TRUE(call.formText.starts_with("_mtkey=mt-1234&_skey=sk-1234&_uid=1234&"));
}

TEST_F(WireTest, RemoteCallCarriesOnlyTheEnvelopeAndTime) {
    NetSettings::IsEnableSymCrypt = false;
    pb::PetInfoReq request;
    request.set_petid(5);
    // Nobody is signed in here, which is why the head is expected to hold uid "0" and no session
    // keys.
    auto op = HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, request, false);
    Finish(*op);
    ASSERT_FALSE(op->IsFailed());

    GameCall call = OnlyCall("gateway/rpc");
    EXPECT_EQ(FieldNames(call), (std::vector<std::string>{"rpcData", "time"}));
    ASSERT_TRUE(call.envelope);
    EXPECT_EQ(call.cmd, pb::CMD_PET_INFO_REQ);
    EXPECT_EQ(call.body, request.SerializeAsString());
    // The same envelope is checked in two forms: Base64 in the form field, raw bytes in the
    // operation.
    EXPECT_EQ(*call.Field("rpcData"), Base64::Encode(*call.envelope));
    EXPECT_EQ(*op->ReqProtoBytes, *call.envelope);

    pb::Rpc rpc;
    ASSERT_TRUE(rpc.ParseFromString(*call.envelope));
    const auto& head = rpc.head();
    EXPECT_EQ(head.uid(), "0");  // before the login: present, "0"
    EXPECT_EQ(head.device(), "android");
    EXPECT_EQ(head.language(), "en");
    EXPECT_EQ(head.version(), "1.2.3");
    EXPECT_EQ(head.time(), op->RequestTimestamp);  // the same instant of the virtual clock
    // Empty session keys are absent on the wire: no field 20 or 21 in the head.
    std::string headBytes = head.SerializeAsString();
    // A protobuf tag is the field number times 8 plus the wire type, 2 for strings. Field 20 gives
    // 162, written as the varint A2 01; field 21 gives 170, AA 01.
    EXPECT_EQ(headBytes.find("\xA2\x01"), std::string::npos);
    EXPECT_EQ(headBytes.find("\xAA\x01"), std::string::npos);
}

TEST_F(WireTest, EnvelopesCarryConsecutiveSequenceNumbersFromTheStartSecond) {
    NetSettings::IsEnableSymCrypt = false;
    // Taken before the first call, since numbering follows from this second: a start of 1000 would
    // give 1001 and 1002.
    const auto start = static_cast<std::int32_t>(pivotra::KTTimeUtils::CurrentUnixMs() / 1000);
    auto first = HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq(), false);
    auto second = HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq(), false);
    Finish(*first);
    Finish(*second);
    auto calls = api_->Calls("gateway/rpc");
    ASSERT_EQ(calls.size(), 2u);
    pb::Rpc a, b;
    ASSERT_TRUE(a.ParseFromString(*calls[0].envelope));
    ASSERT_TRUE(b.ParseFromString(*calls[1].envelope));
    // Both are in flight at once, so the server may take them in either order.
    std::vector<std::int64_t> seqs{a.head().seq(), b.head().seq()};
    // Sorting takes the arrival order out of the comparison; the numbers must still be
    // consecutive, with no gap or repeat.
    std::sort(seqs.begin(), seqs.end());
    EXPECT_EQ(seqs, (std::vector<std::int64_t>{start + 1, start + 2}));
}

TEST_F(WireTest, EncryptedRemoteCallIsSignedForTheGateway) {
    SignIn(1234, "0123456789abcdefFEDCBA");
    auto op = HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq(), false);
    Finish(*op);
    ASSERT_FALSE(op->IsFailed());
    GameCall call = OnlyCall("gateway/rpc");
    // Differs from the digest for userfriend/send/ with the same uid, because the path is part of
    // the signed text.
    EXPECT_EQ(call.Header("Vusk-Sign"), "bc9c2712257ac631ccf23cef06dce595");
    pb::Rpc rpc;
    ASSERT_TRUE(rpc.ParseFromString(*call.envelope));
    // The player's identity also travels inside the envelope, apart from the uid in the headers.
    EXPECT_EQ(rpc.head().uid(), "1234");
    EXPECT_EQ(rpc.head().mtkey(), "mt-1234");
    EXPECT_EQ(rpc.head().skey(), "sk-1234");
    EXPECT_EQ(rpc.head().curplanet(), 7u);
    EXPECT_EQ(rpc.head().star(), 42u);
    // The reply came back encrypted and decoded.
    EXPECT_NE(op->GetProtoData<pb::PetInfoRsp>(), nullptr);
}

// Transfers reuse the library's handles of those before: each sends its own method,
// headers and body and nothing of the one before, whether that one ended well or not.
TEST_F(WireTest, EachTransferCarriesNothingOfTheOneBefore) {
    server_->Handle("GET", "/pay/order", [](const devserver::Request&) {
        return devserver::Response::Bytes(R"({"order":"A1"})", "application/json");
    });
    SignIn(1234, "0123456789abcdefFEDCBA");
    // Goes first so that signature headers and an encrypted body have been through the library
    // before the plain calls.
    auto encrypted = HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq(), false);
    Finish(*encrypted);
    ASSERT_FALSE(encrypted->IsFailed());

    // This is the server's own Inject, so it takes the method and the full path, unlike the one on
    // api_.
    server_->Inject("POST", "/android/m/userfriend/send/", devserver::Fault::Status(503), 1);
    NetSettings::IsEnableSymCrypt = false;
    auto plain = HTTP::Submit("userfriend/send/", nullptr);  // refused once, then sent again
    Finish(*plain);
    ASSERT_FALSE(plain->IsFailed());

    // A GET to a bare URL, sent last: a cookie, signature or body left from the posts would show
    // up here.
    HTTPExternalOperation get(server_->BaseUrl() + "/pay/order", nullptr, 5, false, true);
    Finish(get);
    ASSERT_FALSE(get.IsFailed());

    const auto requests = server_->Requests();
    // One encrypted call, two tries of the plain one and one GET.
    ASSERT_EQ(requests.size(), 4u);
    auto calls = api_->Calls("userfriend/send/");
    ASSERT_EQ(calls.size(), 2u);
    // Covers the refused try and the repeated one: the second must carry the same headers and
    // start with the same form fields.
    for (const GameCall& call : calls) {
        EXPECT_FALSE(call.encrypted);
        EXPECT_EQ(OwnHeaders(call), (std::vector<std::string>{"Cookie", "Vusk-TS", "Content-Type"}));
        EXPECT_TRUE(call.formText.starts_with("_mtkey=mt-1234&")) << call.formText;
    }
    const devserver::Request& last = requests.back();
    EXPECT_EQ(last.method, "GET");
    EXPECT_EQ(last.body, "");
    EXPECT_EQ(last.Header("Cookie"), "");
    EXPECT_EQ(last.Header("Vusk-Sign"), "");
    EXPECT_EQ(last.Header("Content-Type"), "");
}

TEST_F(WireTest, UpdateCheckIsNeverEncryptedAndCarriesCommandZero) {
    // Encryption stays switched on and a session exists, so the plain body below is due to the
    // path alone.
    SignIn();
    auto op = HTTP::SubmitProto("account/check", pb::AccountCheckReq());
    Finish(*op);
    ASSERT_FALSE(op->IsFailed());
    GameCall call = OnlyCall("account/check");
    EXPECT_FALSE(call.encrypted);
    EXPECT_EQ(OwnHeaders(call), (std::vector<std::string>{"Cookie", "Vusk-TS", "Content-Type"}));
    pb::Rpc rpc;
    ASSERT_TRUE(rpc.ParseFromString(*call.envelope));
    EXPECT_EQ(rpc.head().cmd(), 0);
    // Zero is the default value and is left out when serialized. Field 1 as a varint would have
    // the tag byte 08 and, as the lowest number, would come first.
    EXPECT_NE(rpc.head().SerializeAsString().front(), '\x08');  // no field 1
    EXPECT_NE(op->GetProtoData<pb::AccountCheckRsp>(), nullptr);
    ASSERT_NE(op->GetRpcHead(), nullptr);
}

TEST_F(WireTest, LoginIsEncryptedWithTheBuildKeyAndSignedWithUidZero) {
    // Signing in beforehand shows that the login ignores the session: it goes out with uid 0 and
    // another key although uid 1234 and a secret are set.
    SignIn(1234, "0123456789abcdefFEDCBA");
    auto op = HTTP::SubmitProto("account/login", pb::AccountLoginReq());
    Finish(*op);
    ASSERT_FALSE(op->IsFailed());
    GameCall call = OnlyCall("account/login");
    ASSERT_TRUE(call.encrypted);
    EXPECT_EQ(call.Header("Vusk-Uid"), "0");
    EXPECT_EQ(call.Header("Vusk-Sign"), "c20daada660f35fb5d6b38d69dd23fa0");
    // The key differs from the session secret above; encrypting with that secret would give
    // another body.
    EXPECT_EQ(server_->Requests().front().body,
              GameApi::Base64Encode(GameApi::Encrypt(call.formText, "0011223344556677")));
    EXPECT_NE(op->GetProtoData<pb::AccountLoginRsp>(), nullptr);
}

TEST_F(WireTest, EditorBuildsSendTheDevHeader) {
    NetSettings::IsEnableSymCrypt = false;
    engine::Application::set_isEditor(true);
    auto op = HTTP::Submit("userfriend/send/", nullptr);
    Finish(*op);
    GameCall call = OnlyCall("userfriend/send/");
    // The extra header has its fixed place between Vusk-TS and Content-Type.
    EXPECT_EQ(OwnHeaders(call), (std::vector<std::string>{"Cookie", "Vusk-TS", "X-M-Dev", "Content-Type"}));
    EXPECT_EQ(call.Header("X-M-Dev"), "1");
}

TEST_F(WireTest, ShortEncryptionKeyFailsTheOperationWithoutSending) {
    // Five characters, while the body key takes the first 16 of the secret.
    SignIn(1234, "short");
    // The server knows this secret too, so the failure cannot come from an unknown session.
    api_->AddSession(1234, "short");
    int failed = 0;
    auto op = HTTP::SubmitProto(pb::CMD_PET_INFO_REQ, pb::PetInfoReq(), false);
    op->SetFailCallback([&](HTTPOperation&) { ++failed; });
    Finish(*op);
    EXPECT_TRUE(op->IsFailed());
    EXPECT_EQ(op->GetProtoData(), nullptr);
    EXPECT_EQ(server_->Requests().size(), 0u);
    // The operation ended before a web request existed, so this text stands in place of a transfer
    // error.
    EXPECT_EQ(op->Error(), "_webRequest is null");
    EXPECT_GE(Logged("Encrypt request body failed"), 1);
}

TEST_F(WireTest, ServerRefusesABadSignatureAndAnUnknownSession) {
    SignIn(1234, "0123456789abcdefFEDCBA");
    struct Case {
        const char* name;
        // Breaks one thing in an otherwise valid setup, just before the request is made.
        std::function<void()> spoil;
        const char* refusal;
    };
    for (const Case& c :
         {Case{"other login key", [] { NetSettings::SymKey = "ffeeddccbbaa99887766554433221100"; }, "bad signature"},
          Case{"unknown uid", [this] { user_->uid = 999; }, "unknown session"}}) {
        // Undoes the first case; otherwise the second would be refused for its signature and not
        // for its uid.
        NetSettings::SymKey = kTestSymKey;
        c.spoil();
        // Keeps the count of two calls below to this case alone.
        server_->ClearRequests();
        auto op = HTTP::Submit("userfriend/send/", nullptr);
        Finish(*op);
        EXPECT_TRUE(op->IsFailed()) << c.name;
        EXPECT_EQ(op->Error(), "HTTP/1.1 403 Forbidden") << c.name;
        auto calls = api_->Calls("userfriend/send/");
        // A 403 is retried like other failures, so the server sees the request twice.
        ASSERT_EQ(calls.size(), 2u) << c.name;
        EXPECT_EQ(calls[0].error, c.refusal) << c.name;
    }
}

TEST(NetSettingsDefaults, LoginKeyComesFromTheBuild) {
    // This test has no fixture, so it puts the settings back to their defaults itself before
    // reading the key.
    NetSettings::Reset();
    EXPECT_EQ(NetSettings::SymKey, NetSettings::BuildSymKey());
    EXPECT_EQ(NetSettings::SymKey.size(), 32u);
    // npos means that no character outside the hex digits was found.
    EXPECT_EQ(NetSettings::SymKey.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
}

TEST(FormEncoding, EscapesAndParsesBack) {
    WWWForm form;
    form.AddField("k y", "a+b/c=d&e~*-._");
    // Of the marks at the end, "~" is escaped while "*", "-", "." and "_" stay as they are. The
    // name is encoded by the same rules as the value.
    EXPECT_EQ(FormEncoding::Encode(form), "k+y=a%2Bb%2Fc%3Dd%26e%7E*-._");
    auto fields = FormEncoding::Parse(FormEncoding::Encode(form));
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].first, "k y");
    EXPECT_EQ(fields[0].second, "a+b/c=d&e~*-._");
}

TEST(Base64Text, RoundTripsAndRefusesWhatIsNotBase64) {
    // Lengths 0 to 3 cover both kinds of padding and none. The last value needs its explicit
    // length because it starts with a NUL.
    for (std::string bytes :
         {std::string(), std::string("f"), std::string("fo"), std::string("foo"), std::string("\0\xff\x10", 3)})
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
    EXPECT_EQ(Base64::Encode("foob"), "Zm9vYg==");
    // A line break inside the text is skipped, not refused.
    EXPECT_EQ(Base64::Decode("Zm9v\nYg=="), "foob");
    // In order: an incomplete group, a foreign character, data after padding, leftover bits that
    // are not zero ("Zg==" is the proper form of "f"), and two groups with too few characters to
    // make a byte.
    for (const char* bad : {"Zm9", "Zm9v!", "Zg=a", "Zh==", "====", "Z==="})
        EXPECT_THROW(Base64::Decode(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace game::test

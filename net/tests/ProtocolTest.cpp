// The protocol table, the message helpers' dump, and the one redactor of log texts.

#include <gtest/gtest.h>

#include "cmd.pb.h"
#include "core/tests/services/ServicesFixture.h"
#include "interface.pb.h"
#include "net/FormEncoding.h"
#include "net/LogRedactor.h"
#include "net/ProtocolHelper.h"
#include "net/ProtocolModeDefine.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

using ProtocolTest = ServicesTest;

// Checks three things that meet in the logs: the table from command numbers and URL paths to
// protobuf message types, the conversion of messages to text and bytes, and the masking of
// secrets. The table tests run on ServicesTest, because they also check what a lookup logs through
// Logged and ClearLogs; the others need no set-up. The dump tests cover the redactor as well,
// since a dumped message must show LogRedactor's mask in place of its secret fields.
TEST_F(ProtocolTest, TableHoldsEveryRegisteredCommandAndPath) {
    // Exact counts: adding or removing a table entry means changing these numbers too.
    EXPECT_EQ(ProtocolModeDefine::CommandCount(), 154u);
    EXPECT_EQ(ProtocolModeDefine::UrlResultCount(), 31u);
    const auto& table = *ProtocolModeDefine::Instance();
    // Protobuf keeps one default instance per message type, so comparing addresses compares types.
    EXPECT_EQ(table.GetProtoType(pb::CMD_PET_STATUS_RSP), &pb::PetStatusRpcRsp::default_instance());
    EXPECT_EQ(table.GetProtoType(pb::CMD_PET_LIST_REQ), &pb::PetListRpcReq::default_instance());
    EXPECT_EQ(table.GetProtoType(pb::CMD_GM_COS_TMP_STATUS_REPORT_RSP),
              &pb::CosTmpSecretStatusReportRsp::default_instance());
    EXPECT_EQ(table.GetUrlResultMessageType("family/rank"), table.GetUrlResultMessageType("family/lastSeasonRank"));
    EXPECT_EQ(table.GetUrlResultMessageType("watchGo/pass/receiveAll"), &pb::passReceiveAllResp::default_instance());
    EXPECT_EQ(table.GetUrlReqPBType("account/login"), &pb::AccountLoginReq::default_instance());
    EXPECT_TRUE(table.IsUrlResultCodeInHead("activity/get"));
    EXPECT_TRUE(table.IsUrlResultCodeInHead("limitCardBox/get"));
    EXPECT_FALSE(table.IsUrlResultCodeInHead("guardCard/info"));
    EXPECT_EQ(Logged("ProtocolModeDefine"), 0);
}

TEST_F(ProtocolTest, MissesAreLoggedExceptForJsonPaths) {
    const auto& table = *ProtocolModeDefine::Instance();
    // The reply of this command is registered but its request is not. A miss is logged by the
    // command's name when the enum has one, and by the bare number otherwise, as with 123456789
    // below.
    EXPECT_EQ(table.GetProtoType(pb::CMD_PET_STATUS_REQ), nullptr);
    EXPECT_EQ(Logged("GetProtoType fail for cmd : PetStatusReq"), 1);
    EXPECT_EQ(table.GetProtoType(123456789), nullptr);
    EXPECT_EQ(Logged("GetProtoType fail for cmd : 123456789"), 1);
    EXPECT_EQ(table.GetUrlReqPBType("gateway/rpc"), nullptr);
    EXPECT_EQ(Logged("unknown url req for proto:gateway/rpc"), 1);
    // The misses above were logged on purpose; the silent ones below need a clean count.
    ClearLogs();
    // A reply path without a message type is an ordinary case, so this lookup returns null without
    // logging, unlike the request lookup above.
    EXPECT_EQ(table.GetUrlResultMessageType("gateway/rpc"), nullptr);
    EXPECT_EQ(table.GetUrlResultMessageType("Family/rank"), nullptr);  // exact, case-sensitive
    EXPECT_EQ(Logged("ProtocolModeDefine"), 0);
    EXPECT_TRUE(table.IsPBReqURL("account/check"));
    EXPECT_FALSE(table.IsPBReqURL("gateway/rpc"));
    EXPECT_FALSE(table.IsPBReqURL(""));
}

TEST(ProtocolHelperDump, ShowsEveryFieldIndentedByLevel) {
    pb::AvatarFrameUseRsp rsp;
    // Setting even a zero code makes the head present, so it is dumped with its fields. In the
    // default instance below the head is unset and shows as a bare "Head:".
    rsp.mutable_head()->set_code(0);
    // Each level indents by two spaces: level 1 puts the outer brace at two and its fields at
    // four, and level 2 puts them at four and six.
    EXPECT_EQ(ProtocolHelper::ToString(&rsp, 1), "  {\n    Head:{\n      Code:0\n      Msg:\n    }\n  }\n");
    EXPECT_EQ(ProtocolHelper::ToString(nullptr), "null");
    EXPECT_EQ(ProtocolHelper::ToString(&pb::AvatarFrameUseRsp::default_instance(), 2), "    {\n      Head:\n    }\n");
}

// The same account number and name are put in the request and in a list entry, so masking has to
// work in nested, repeated messages as well as at the top level.
TEST(ProtocolHelperDump, TheWithdrawalsAccountsNamesAndCardsAreMasked) {
    pb::EarningOnlineApplyRpcReq req;
    req.set_channel("Siam Bank");
    req.set_channelnum("778899001122");
    req.set_name("Somchai");
    pb::EarningOnlineApplyListRpcRsp list;
    auto* entry = list.add_list();
    entry->set_channelnum("778899001122");
    entry->set_name("Somchai");
    entry->mutable_phoneinfo()->set_serial("SER-1");
    entry->mutable_phoneinfo()->set_pin("PIN-2");
    entry->mutable_phoneinfo()->set_product("AIS");
    for (const std::string& dump : {ProtocolHelper::ToString(&req), ProtocolHelper::ToString(&list)}) {
        for (const char* secret : {"778899001122", "Somchai", "SER-1", "PIN-2"})
            EXPECT_EQ(dump.find(secret), std::string::npos) << secret << "\n" << dump;
        EXPECT_NE(dump.find(LogRedactor::Mask), std::string::npos) << dump;
    }
    // Masking everything would pass the checks above, so the harmless fields must still be
    // readable.
    EXPECT_NE(ProtocolHelper::ToString(&req).find("Siam Bank"), std::string::npos) << "the bank's name shows";
    EXPECT_NE(ProtocolHelper::ToString(&list).find("AIS"), std::string::npos) << "the operator shows";
    // Secrecy here depends on the message as well as the field: "name" is masked in a withdrawal
    // but not in userInfoBasic.
    EXPECT_FALSE(LogRedactor::IsSecretField("userInfoBasic", "name")) << "other messages' names show";
}

TEST(ProtocolHelperDump, ListsScalarsEnumsAndNestedMessages) {
    pb::PetListRpcRsp rsp;
    auto* pet = rsp.add_pets();
    pet->set_id(3);
    pet->set_ispet(true);
    std::string dump = ProtocolHelper::ToString(&rsp);
    // List elements carry their index, and their fields sit two levels below the list's own name.
    EXPECT_NE(dump.find("  Pets:[\n    [0]:{\n      Id:3\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("      IsPet:True\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  Take:[\n  ]\n"), std::string::npos) << dump;  // an empty list
    EXPECT_NE(dump.find("  Magic:\n"), std::string::npos) << dump;       // an unset message
    // Underscores are dropped and the letter after one is capitalised, as is the first letter. A
    // letter after a digit is capitalised too, so "a1b_c" becomes "A1BC".
    EXPECT_EQ(ProtocolHelper::PropertyName("cur_pic"), "CurPic");
    EXPECT_EQ(ProtocolHelper::PropertyName("messageList"), "MessageList");
    EXPECT_EQ(ProtocolHelper::PropertyName("a1b_c"), "A1BC");
}

TEST(ProtocolHelperDump, MasksCredentials) {
    pb::AccountLoginRsp rsp;
    auto* sync = rsp.mutable_infosync();
    sync->set_mtkey("mt-secret");
    sync->set_skey("sk-secret");
    sync->set_secret("session-secret");
    sync->set_devicetoken("device-secret");
    // The one field set here that is no credential, to show that the dump masks by field and not
    // wholesale.
    sync->set_country("DE");
    std::string dump = ProtocolHelper::ToString(&rsp);
    for (const char* secret : {"mt-secret", "sk-secret", "session-secret", "device-secret"})
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
    EXPECT_NE(dump.find("Secret:******"), std::string::npos);
    EXPECT_NE(dump.find("Country:DE"), std::string::npos);
    EXPECT_EQ(rsp.infosync().secret(), "session-secret");  // the message itself is untouched
}

TEST(ProtocolHelperSerialise, NoneAndEmptyBytes) {
    EXPECT_FALSE(ProtocolHelper::Serialize(nullptr).has_value());
    // Missing bytes and empty bytes both give a message with default fields; zero bytes are a
    // valid protobuf encoding.
    EXPECT_EQ(ProtocolHelper::Deserialize<pb::PetInfoReq>(std::nullopt).petid(), 0);
    EXPECT_EQ(ProtocolHelper::Deserialize<pb::PetInfoReq>(std::string()).petid(), 0);
    // A lone field tag with its value cut off is malformed, and that throws instead of giving a
    // default message.
    EXPECT_THROW(ProtocolHelper::Deserialize<pb::PetInfoReq>(std::string("\x08", 1)), std::runtime_error);
    pb::PetInfoReq source;
    source.set_petid(4);
    EXPECT_EQ(ProtocolHelper::Copy(&source).petid(), 4);
    // Copying null gives a default message, not an error.
    EXPECT_EQ(ProtocolHelper::Copy<pb::PetInfoReq>(nullptr).petid(), 0);
}

TEST(LogRedactorTexts, MasksSecretFormFieldsQueriesAndMembers) {
    // Names match whatever their case, so "_SKEY" is masked too. A parameter without "=" passes
    // through unchanged.
    EXPECT_EQ(LogRedactor::Form("a=1&_mtkey=x%2By&_SKEY=z&b"), "a=1&_mtkey=******&_SKEY=******&b");
    EXPECT_EQ(LogRedactor::Url("https://pay/x?goodsKey=g&n=1#f"), "https://pay/x?goodsKey=******&n=1#f");
    EXPECT_EQ(LogRedactor::Url("https://pay/x"), "https://pay/x");
    Json doc = Json::parse(R"({"ret":0,"data":{"Token":"t","list":[{"sign":"s","n":2}]},"AccessToken":"a"})");
    Json masked = LogRedactor::JsonValue(doc);
    // The members appear in the order they were parsed, so this comparison relies on Json keeping
    // insertion order. Masking reaches objects inside arrays.
    EXPECT_EQ(masked.dump(),
              R"({"ret":0,"data":{"Token":"******","list":[{"sign":"******","n":2}]},"AccessToken":"******"})");
    // Masking works on a copy; the document that was passed in keeps its token.
    EXPECT_EQ(doc["AccessToken"], "a");
    EXPECT_EQ(LogRedactor::JsonText(doc), masked.dump()) << "the walk writes what the masked copy would";
    // The escaped letter comes out as plain UTF-8, while the quote stays escaped so that the text
    // remains valid JSON.
    EXPECT_EQ(LogRedactor::JsonText(Json::parse(R"({"key":{"n":1},"e":"\u00e9\"","x":[]})")),
              R"({"key":{"n":1},"e":"é\"","x":[]})")
        << "a structured value under a secret name is walked, not masked whole";
}

TEST(LogRedactorTexts, AnEnvelopeInAFormIsShownBySizeAndDigestOnly) {
    const std::string envelope = "CAESBm10a2V5LXNlY3JldA==";  // Base64 of a message holding a key
    // The expected digest is that of the envelope before escaping, so Form has to undo the
    // escaping before it measures and hashes the value.
    const std::string shown = LogRedactor::Form("rpcData=" + FormEncoding::Escape(envelope) + "&a=1");
    EXPECT_EQ(shown, "rpcData=" + LogRedactor::Digest(envelope) + "&a=1");
    EXPECT_EQ(LogRedactor::Digest("abc"), "<3 bytes, md5 900150983cd24fb0d6963f7d28e17f72>");
}

TEST(LogRedactorTexts, AValueBuiltDeeperThanTheParseLimitIsCutNotRecursedInto) {
    Json deep = Json::array();
    Json* at = &deep;
    // emplace_back returns the new element, so each step goes one level deeper and the result is
    // 301 nested arrays.
    for (int i = 0; i < 300; ++i) at = &at->emplace_back(Json::array());
    const std::string text = LogRedactor::JsonText(deep);
    EXPECT_NE(text.find("\"...\""), std::string::npos);
    // Written in full, 301 pairs of brackets take 602 characters, so a text under 600 shows that
    // the walk stopped early.
    EXPECT_LT(text.size(), 600u);
}

TEST(LogRedactorTexts, LoginRequestDumpShowsNoDeviceOrSignInIdentity) {
    pb::AccountLoginReq req;
    // The model identifies no single device and must stay readable, as the last check confirms;
    // the fields set after it must not appear.
    req.set_devicemodel("Pixel");
    req.set_openudid("udid-123");
    req.set_clientmac("02:00:00:00:00:01");
    req.set_googldidad("gaid-9");
    req.set_idfa("idfa-8");
    req.set_adjustid("adj-7");
    req.set_openid("open-6");
    req.set_email("me@example.com");
    req.set_accesstoken("tok-5");
    const std::string dump = ProtocolHelper::ToString(&req);
    for (const char* identity :
         {"udid-123", "02:00:00:00:00:01", "gaid-9", "idfa-8", "adj-7", "open-6", "me@example.com", "tok-5"})
        EXPECT_EQ(dump.find(identity), std::string::npos) << identity << " in\n" << dump;
    EXPECT_NE(dump.find("Pixel"), std::string::npos);
}

}  // namespace
}  // namespace game::test

// Wire form of the SDK's schemas: golden encodings, what parsing keeps, merging and the
// JSON text form.

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

#include "pivotra/error.pb.h"
#include "pivotra/kms_api.pb.h"
#include "pivotra/kms_db.pb.h"
#include "pivotra/logsrv_api.pb.h"
#include "pivotra/logsrv_db.pb.h"
#include "pivotra/struct.pb.h"
#include "pivotra/table.pb.h"
#include "WireCases.h"

namespace {

using google::protobuf::Message;
using namespace sdk_test;  // the wire cases' toolkit (WireCases.h)
namespace kp = kestrune::pivotra::proto;

const Golden kGolden[] = {
    {"reply head", Make<kp::RspHead>([](auto& m) { m.set_code(1); m.set_msg("ok"); }), "08 01 12 02 6F 6B"},
    {"reply head 10001", Make<kp::RspHead>([](auto& m) { m.set_code(kp::ERR_CODE_LOG_ALREADY_REPORTED); }), "08 91 4E"},
    {"all-default reply head", Make<kp::RspHead>([](auto&) {}), ""},
    {"rejected verification: eleven bytes",
     Make<kp::LogSrvVerifyDeviceIDRsp>([](auto& m) { m.set_verifyresult(kp::DeviceVerifyReject); }),
     "10 FF FF FF FF FF FF FF FF FF 01"},
    {"empty fingerprint is present", Make<kp::AndroidParamType>([](auto& m) { m.mutable_fingerprint(); }), "32 00"},
    {"device record with empty parts",
     Make<kp::DeviceInfo>([](auto& m) {
       m.set_ostype(kp::OSTypeAndroid);
       m.set_idfv("N/A");
       m.mutable_cpuinfo();
       m.mutable_screeninfo();
       m.mutable_memoryinfo();
     }),
     "08 02 4A 00 52 00 5A 00 62 03 4E 2F 41"},
    {"negative time zone", Make<kp::RuntimeInfo>([](auto& m) { m.set_timezone(-3); }), "40 FD FF FF FF FF FF FF FF FF 01"},
    {"field 100", Make<kp::NetworkDetectTaskConfig>([](auto& m) { m.set_expiretimesrv(1); }), "A0 06 01"},
    {"field 10 after 5", Make<kp::ConstantConfig>([](auto& m) { m.set_appid("a"); }), "52 01 61"},
    {"field 16", Make<kp::NetworkEvent>([](auto& m) { m.set_connretriedtimes(1); }), "80 01 01"},
    {"field 17", Make<kp::NetworkEvent>([](auto& m) { m.set_errorcode(404); }), "88 01 94 03"},
    {"field 18", Make<kp::NetworkEvent>([](auto& m) { m.set_errorstr("x"); }), "92 01 01 78"},
    {"all-zero record head", Make<kp::RecordHead>([](auto&) {}), ""},
    {"record head as a message",
     Make<kp::RecordHead>([](auto& m) { m.set_sdkversion(4); m.set_length(300); m.set_recordtype(4); }),
     "0D 04 00 00 00 15 2C 01 00 00 1D 04 00 00 00"},
    {"unsigned fixed32", Make<kp::RecordHead>([](auto& m) { m.set_length(2147483648u); }), "15 00 00 00 80"},
    {"log window enabled, times 0", Make<kp::LogSrvClientLogReportConfig>([](auto& m) { m.set_enabled(true); }), "08 01"},
    {"login request with defaults", Make<kp::LogSrvLoginReq>([](auto& m) { m.set_taskid(0); }), ""},
    {"user list, disabled", Make<kp::LogSrvSetLogUserListReq>([](auto& m) { m.set_enable(false); }), ""},
    {"user list, enabled", Make<kp::LogSrvSetLogUserListReq>([](auto& m) { m.set_enable(true); m.add_user_list("u"); }),
     "08 01 1A 01 75"},
    {"push code Ok", Make<kp::KMSReportTokenRsp>([](auto& m) { m.set_code(kp::KMSErrorCodeOK); }), "08 C8 01"},
    {"push code 400", Make<kp::KMSCommonRsp>([](auto& m) { m.set_code(kp::KMSErrorCodeBadRequest); }), "08 90 03"},
    {"push code 403", Make<kp::KMSMsgPushRsp>([](auto& m) { m.set_code(kp::KMSErrorCodeForbidden); }), "08 93 03"},
    {"push code 404", Make<kp::KMSTaskSendRsp>([](auto& m) { m.set_code(kp::KMSErrorCodeNotFound); }), "08 94 03"},
    {"push code 500", Make<kp::KMSTaskQueryRsp>([](auto& m) { m.set_code(kp::KMSErrorCodeInternal); }), "08 F4 03"},
    {"task row key 101", Make<kp::TaskStatus>([](auto& m) { m.set_pkid(1); }), "A8 06 01"},
    {"present empty Param", Make<kp::TaskStatus>([](auto& m) { m.mutable_param(); }), "4A 00"},
    {"texts after Platform",
     Make<kp::TaskStatus>([](auto& m) { m.set_reqtext("r"); m.set_paramtext("q"); m.set_platform("p"); }),
     "5A 01 70 B2 06 01 71 BA 06 01 72"},
    {"uid list", Make<kp::KMSMsgPushReq>([](auto& m) { m.add_touidlist("a"); m.add_touidlist("b"); }),
     "0A 01 61 0A 01 62"},
    {"message list", Make<kp::KMSTaskSendReq>([](auto& m) { m.add_msg_list()->set_language("en"); }),
     "3A 04 0A 02 65 6E"},
    {"negative int64", Make<kp::KMSTaskSendRsp>([](auto& m) { m.set_batch_id(-1); }), "20 FF FF FF FF FF FF FF FF FF 01"},
    {"access token magic", Make<kp::KeyAccessToken>([](auto& m) { m.set_magic(1); }), "48 01"},
    {"enum item", Make<kp::EnumItem>([](auto& m) { m.set_name("A"); m.set_value(1); }), "0A 01 41 10 01"},
    {"container of three",
     Make<kp::AppConfigAry>([](auto& m) {
       m.add_ary()->set_appid("a");
       m.add_ary();
       m.add_ary()->set_appsecret("s");
     }),
     "0A 03 0A 01 61 0A 00 0A 03 12 01 73"},
    {"empty container", Make<kp::KMSConfigAry>([](auto&) {}), ""},
    {"login reply in field order",
     Make<kp::LogSrvLoginRsp>([](auto& m) {
       m.add_reqfixcfg()->set_appid("f");
       m.mutable_reportcfg();
       m.add_networkdetecttasklist()->set_id(1);
       m.set_accesstoken("t");
       m.mutable_cfg();
       m.set_uploadseq(2);
       m.set_svrtimestamp(3);
       m.mutable_head();
     }),
     "0A 00 10 03 18 02 22 00 2A 01 74 32 02 08 01 3A 00 42 03 0A 01 66"},
};

class SdkGolden : public testing::TestWithParam<Golden> {};

TEST_P(SdkGolden, SerialisesExactlyAndParsesBack) {
  sdk_test::ExpectGolden(GetParam(), [](const Message& a, const Message& b) {
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
  });
}

INSTANTIATE_TEST_SUITE_P(Sdk, SdkGolden, testing::ValuesIn(kGolden), sdk_test::CaseIndexName());

const Reparse kReparse[] = {
    {"unassigned 9 goes after time_zone", Empty<kp::KMSReportTokenReq>(), "48 05 52 01 7A", "52 01 7A 48 05"},
    {"unused 7 goes after field 11", Empty<kp::DBDeviceInfo>(), "38 01 58 02", "58 02 38 01"},
    {"unassigned 50 in a task row", Empty<kp::TaskStatus>(), "90 03 01 5A 01 70", "5A 01 70 90 03 01"},
    {"fieldless request keeps everything", Empty<kp::LogSrvUploadFileReq>(), "08 01 12 01 61", "08 01 12 01 61"},
    {"known number, other wire type", Empty<kp::RspHead>(), "0A 01 41 08 02", "08 02 0A 01 41"},
    {"interleaved list entries", Empty<kp::LogSrvLoginRsp>(), "32 02 08 01 10 05 32 02 08 02",
     "10 05 32 02 08 01 32 02 08 02"},
    {"message field twice merges", Empty<kp::LogSrvPullRsp>(), "1A 02 08 01 1A 02 10 05", "1A 04 08 01 10 05"},
    {"unnamed code kept", Empty<kp::KMSCommonRsp>(), "08 07", "08 07"},
};

class SdkReparse : public testing::TestWithParam<Reparse> {};

TEST_P(SdkReparse, WritesBackWhatItKept) { ExpectReparse(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sdk, SdkReparse, testing::ValuesIn(kReparse), sdk_test::CaseIndexName());

TEST(SdkParse, UnknownFieldsMakeMessagesUnequal) {
  auto plain = Parse<kp::KMSReportTokenReq>("52 01 7A");
  auto extra = Parse<kp::KMSReportTokenReq>("48 05 52 01 7A");
  EXPECT_EQ(plain.time_zone(), extra.time_zone());
  EXPECT_NE(plain.SerializeAsString(), extra.SerializeAsString());
  EXPECT_FALSE(google::protobuf::util::MessageDifferencer::Equals(plain, extra));
}

TEST(SdkParse, TwinContainersShareTheirWireForm) {
  kp::AppConfigAry plain;
  plain.add_ary()->set_appid("a");
  plain.add_ary()->set_appversionreq("v");
  kp::LogSrvAppConfigAry logsrv;
  ASSERT_TRUE(logsrv.ParseFromString(plain.SerializeAsString()));
  ASSERT_EQ(logsrv.ary_size(), 2);
  EXPECT_EQ(logsrv.ary(1).appversionreq(), "v");
  kp::AppConfigAry back;
  ASSERT_TRUE(back.ParseFromString(logsrv.SerializeAsString()));
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(plain, back));
}

TEST(SdkParse, DecodesAsTheSchemaTypesThem) {
  EXPECT_EQ(Parse<kp::LogSrvVerifyDeviceIDRsp>("10 FF FF FF FF FF FF FF FF FF 01").verifyresult(), kp::DeviceVerifyReject);
  EXPECT_EQ(Parse<kp::RecordHead>("15 00 00 00 80").length(), 2147483648u);
  EXPECT_EQ(Parse<kp::KMSCommonRsp>("08 07").code(), 7);
  auto rsp = Parse<kp::LogSrvLoginRsp>("32 02 08 01 10 05 32 02 08 02");
  ASSERT_EQ(rsp.networkdetecttasklist_size(), 2);
  EXPECT_EQ(rsp.networkdetecttasklist(1).id(), 2);
  auto empty = Parse<kp::TaskStatus>("");
  EXPECT_FALSE(empty.has_param());
  EXPECT_FALSE(empty.has_req());
  EXPECT_TRUE(Parse<kp::TaskStatus>("4A 00").has_param());
}

TEST(SdkParse, MalformedInputFails) {
  for (const char* hex : {"0A 05 01", "00 01", "0F 00", "12 7F", "08 FF FF FF FF FF FF FF FF FF FF 01", "0C"}) {
    kp::LogSrvLoginRsp m;
    EXPECT_FALSE(m.ParseFromString(Bytes(hex))) << hex;
  }
}

TEST(SdkMerge, SetFieldsOnly) {
  auto head = Parse<kp::RspHead>("08 05");
  head.MergeFrom(kp::RspHead());
  EXPECT_EQ(head.code(), 5);

  kp::TaskStatus target;
  kp::TaskStatus source;
  source.mutable_req()->add_msg_list()->set_language("en");
  target.MergeFrom(source);
  ASSERT_TRUE(target.has_req());
  target.MergeFrom(source);
  EXPECT_EQ(target.req().msg_list_size(), 2);

  kp::LogSrvPullRsp pull;
  kp::LogSrvPullRsp withEmpty;
  withEmpty.mutable_clientlogcfg();
  pull.MergeFrom(withEmpty);
  EXPECT_TRUE(pull.has_clientlogcfg());

  kp::DeviceInfo device;
  device.mutable_cpuinfo()->set_corenum(8);
  kp::DeviceInfo copy = device;
  copy.mutable_cpuinfo()->set_corenum(4);
  EXPECT_EQ(device.cpuinfo().corenum(), 8);
}

// The SDK's text form is protobuf's JSON printer with its default (JSON) names.
TEST(SdkJson, TextForm) {
  auto json = [](const Message& m) {
    std::string out;
    EXPECT_TRUE(google::protobuf::util::MessageToJsonString(m, &out).ok());
    return out;
  };
  kp::LogSrvVerifyDeviceIDRsp verify;
  verify.set_verifyresult(kp::DeviceVerifyResultNew);
  verify.set_deviceid("d");
  EXPECT_EQ(json(verify), R"({"VerifyResult":"DeviceVerifyResultNew","DeviceID":"d"})");
  verify.set_verifyresult(static_cast<kp::DeviceVerifyResult>(7));
  EXPECT_EQ(json(verify), R"({"VerifyResult":7,"DeviceID":"d"})");

  kp::LogSrvSetLogUserListReq users;
  users.add_user_list("1");
  users.set_log_time_start("t");
  EXPECT_EQ(json(users), R"({"userList":["1"],"logTimeStart":"t"})");

  kp::DBSession session;
  session.set_logintime(5);
  session.set_nonce("hi");
  EXPECT_EQ(json(session), R"({"LoginTime":"5","Nonce":"aGk="})");
  EXPECT_EQ(json(kp::RspHead()), "{}");
}

}  // namespace

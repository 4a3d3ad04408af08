// Shape of the SDK's schema package as the descriptors give it.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <google/protobuf/descriptor.h>

#include "pivotra/enum.pb.h"
#include "pivotra/error.pb.h"
#include "pivotra/kms_api.pb.h"
#include "pivotra/kms_db.pb.h"
#include "pivotra/logsrv_api.pb.h"
#include "pivotra/logsrv_db.pb.h"
#include "pivotra/struct.pb.h"
#include "pivotra/table.pb.h"

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;
namespace kp = kestrune::pivotra::proto;

// Naming a symbol of each file keeps its generated code linked in.
void LinkAll() {
  kp::OSType_descriptor();
  kp::ERR_CODE_descriptor();
  kp::RspHead::descriptor();
  kp::LogSrvLoginReq::descriptor();
  kp::DBSession::descriptor();
  kp::EnumItem::descriptor();
  kp::KMSReportTokenReq::descriptor();
  kp::DBUserToken::descriptor();
}

struct FileShape {
  const char* name;
  std::vector<std::string> imports;
  std::vector<std::string> messages;  // the first and last, or all when short
  int messageCount;
  std::vector<std::string> enums;
};

TEST(SdkSchema, EightFilesInOnePackage) {
  const FileShape shapes[] = {
      {"pivotra/enum.proto", {}, {}, 0,
       {"OSType", "RecordType", "DeviceVerifyResult", "NetworkType", "NetworkDetectFreq", "NetworkDetectType",
        "DataEncodeType", "AppEventType", "NetworkProto", "KMS_STATUS", "KMS_PUSH_TYPE", "KMS_TASK_STATUS"}},
      {"pivotra/error.proto", {}, {}, 0, {"ERR_CODE"}},
      {"pivotra/struct.proto", {"pivotra/enum.proto"}, {"RspHead", "KMSConfig"}, 26, {}},
      {"pivotra/logsrv_api.proto", {"pivotra/struct.proto", "pivotra/enum.proto"},
       {"LogSrvCommonRsp", "LogSrvSetLogUserListRsp"}, 18, {}},
      {"pivotra/logsrv_db.proto", {"pivotra/struct.proto"}, {"DBDeviceInfo", "KeyAccessToken"}, 3, {}},
      {"pivotra/table.proto", {"pivotra/struct.proto"}, {"EnumItem", "KMSConfigAry"}, 15, {}},
      {"pivotra/kms_api.proto", {"pivotra/enum.proto"}, {"KMSReportTokenReq", "KMSCommonRsp"}, 11, {"KMSErrorCode"}},
      {"pivotra/kms_db.proto", {"pivotra/enum.proto", "pivotra/kms_api.proto"}, {"DBUserToken", "TaskStatus"}, 3, {}},
  };
  LinkAll();
  int messages = 0, enums = 0;
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(shape.name);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->package(), "kestrune.pivotra.proto");
    EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
    std::vector<std::string> imports;
    for (int i = 0; i < file->dependency_count(); ++i) imports.push_back(file->dependency(i)->name());
    EXPECT_EQ(imports, shape.imports);
    ASSERT_EQ(file->message_type_count(), shape.messageCount);
    if (!shape.messages.empty()) {
      EXPECT_EQ(file->message_type(0)->name(), shape.messages.front());
      EXPECT_EQ(file->message_type(shape.messageCount - 1)->name(), shape.messages.back());
    }
    std::vector<std::string> enumNames;
    for (int i = 0; i < file->enum_type_count(); ++i) enumNames.push_back(file->enum_type(i)->name());
    EXPECT_EQ(enumNames, shape.enums);
    messages += file->message_type_count();
    enums += file->enum_type_count();
  }
  EXPECT_EQ(messages, 76);
  EXPECT_EQ(enums, 14);
}

TEST(SdkSchema, MessagePositions) {
  const auto* file = kp::RspHead::descriptor()->file();
  EXPECT_EQ(file->message_type(0), kp::RspHead::descriptor());
  EXPECT_EQ(file->message_type(11), kp::KeyValuePair::descriptor());
  EXPECT_EQ(file->message_type(12), kp::RecordHead::descriptor());
  EXPECT_EQ(file->message_type(17), kp::NetworkDetectTaskConfig::descriptor());
  EXPECT_EQ(file->message_type(22), kp::LogSrvClientLogReportConfig::descriptor());
  const auto* api = kp::LogSrvLoginReq::descriptor()->file();
  const char* apiOrder[] = {"LogSrvCommonRsp",          "LogSrvCookieParam",        "LogSrvLoginReq",
                            "LogSrvLoginRsp",           "LogSrvPullReq",            "LogSrvPullRsp",
                            "LogSrvQueryLastSeqReq",    "LogSrvQueryLastSeqRsp",    "LogSrvVerifyDeviceIDReq",
                            "LogSrvVerifyDeviceIDRsp",  "LogSrvUploadFileReq",      "LogSrvUploadFileRsp",
                            "LogSrvEventReportReq",     "LogSrvEventReportRsp",     "LogSrvClientLogReportReq",
                            "LogSrvClientLogReportRsp", "LogSrvSetLogUserListReq",  "LogSrvSetLogUserListRsp"};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(api->message_type(i)->name(), apiOrder[i]);
  EXPECT_EQ(kp::TaskStatus::descriptor()->file()->message_type(2), kp::TaskStatus::descriptor());
  EXPECT_EQ(kp::KMSConfigAry::descriptor()->file()->message_type(14), kp::KMSConfigAry::descriptor());
}

TEST(SdkSchema, EnumValuesInDeclaredOrder) {
  std::vector<int> numbers;
  for (int i = 0; i < kp::ERR_CODE_descriptor()->value_count(); ++i)
    numbers.push_back(kp::ERR_CODE_descriptor()->value(i)->number());
  EXPECT_EQ(numbers, (std::vector<int>{0, 10, 20, 30, 40, 41, 50, 60, 99, 404, 101, 102, 10001}));
  EXPECT_EQ(kp::DeviceVerifyReject, -1);
  EXPECT_EQ(kp::DetectTypeDNSResolve, 50);
  EXPECT_EQ(kp::KMSErrorCodeInternal, 500);
  EXPECT_EQ(kp::NetworkDetectType_descriptor()->value_count(), 10);
  // Every enumeration declares 0 first.
  for (const auto* e : {kp::OSType_descriptor(), kp::RecordType_descriptor(), kp::DeviceVerifyResult_descriptor(),
                        kp::NetworkType_descriptor(), kp::NetworkDetectFreq_descriptor(),
                        kp::NetworkDetectType_descriptor(), kp::DataEncodeType_descriptor(),
                        kp::AppEventType_descriptor(), kp::NetworkProto_descriptor(), kp::KMS_STATUS_descriptor(),
                        kp::KMS_PUSH_TYPE_descriptor(), kp::KMS_TASK_STATUS_descriptor(), kp::ERR_CODE_descriptor(),
                        kp::KMSErrorCode_descriptor()})
    EXPECT_EQ(e->value(0)->number(), 0) << e->name();
}

TEST(SdkSchema, FieldNamesAndNumbers) {
  const auto* users = kp::LogSrvSetLogUserListReq::descriptor();
  EXPECT_EQ(users->FindFieldByNumber(3)->name(), "user_list");
  EXPECT_EQ(users->FindFieldByNumber(3)->json_name(), "userList");
  EXPECT_EQ(kp::KMSMsgPushRsp::descriptor()->FindFieldByNumber(3)->name(), "mum_success");
  EXPECT_EQ(kp::NetworkDetectTaskConfig::descriptor()->FindFieldByName("ExpireTimeSrv")->number(), 100);
  EXPECT_EQ(kp::NetworkDetectTaskConfig::descriptor()->FindFieldByName("ExceptHTTPCode")->number(), 9);
  EXPECT_EQ(kp::DBSession::descriptor()->FindFieldByName("Nonce")->type(), google::protobuf::FieldDescriptor::TYPE_BYTES);
  EXPECT_EQ(kp::RecordHead::descriptor()->field(0)->type(), google::protobuf::FieldDescriptor::TYPE_FIXED32);
  EXPECT_EQ(kp::KMSTaskSendRsp::descriptor()->FindFieldByName("batch_id")->type(),
            google::protobuf::FieldDescriptor::TYPE_INT64);
  EXPECT_EQ(kp::KMSTaskSendReq::descriptor()->FindFieldByName("batch_id")->type(),
            google::protobuf::FieldDescriptor::TYPE_STRING);
  EXPECT_EQ(kp::KMSReportTokenReq::descriptor()->FindFieldByNumber(9), nullptr);
  EXPECT_EQ(kp::DBDeviceInfo::descriptor()->FindFieldByNumber(7), nullptr);
  EXPECT_EQ(kp::LogSrvUploadFileReq::descriptor()->field_count(), 0);
}

}  // namespace

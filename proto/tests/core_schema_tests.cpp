// Shape of the core schemas as the descriptors give it: files, counts, order, names,
// and the display names of enum values. Linked with the SDK's schemas, so this binary
// also proves that both sets share one descriptor pool.

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include "chat.pb.h"
#include "cmd.pb.h"
#include "enum.pb.h"
#include "error.pb.h"
#include "interface.pb.h"
#include "pivotra/enum.pb.h"
#include "pivotra/error.pb.h"
#include "pivotra/kms_api.pb.h"
#include "pivotra/kms_db.pb.h"
#include "pivotra/logsrv_api.pb.h"
#include "pivotra/logsrv_db.pb.h"
#include "pivotra/struct.pb.h"
#include "pivotra/table.pb.h"
#include "proto/MessageUtil.h"
#include "report.pb.h"
#include "rpc.pb.h"
#include "struct.pb.h"
#include "table.pb.h"

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FileDescriptor;
namespace sdk = kestrune::pivotra::proto;

// Naming a symbol of each file keeps its generated code linked in.
std::vector<const FileDescriptor*> CoreFiles() {
  // The first three files declare no messages, so they are reached through an enum's descriptor.
  // The seven entries must come from seven different files: PackageSymbolsAreUnique counts on it.
  return {pb::CMD_descriptor()->file(),          pb::VUSK_ERR_descriptor()->file(),
          pb::MapGridType_descriptor()->file(),  pb::ReportGoodsFlowPropertyItem::descriptor()->file(),
          pb::Rpc::descriptor()->file(),         pb::UserProfile::descriptor()->file(),
          pb::ChatMsg::descriptor()->file()};
}

// One symbol from each of the eight pivotra/ headers included above. With CoreFiles and the two
// files added in PackageSymbolsAreUnique they make up the 17 counted there.
std::vector<const FileDescriptor*> SdkFiles() {
  return {sdk::OSType_descriptor()->file(),          sdk::ERR_CODE_descriptor()->file(),
          sdk::RspHead::descriptor()->file(),        sdk::LogSrvLoginReq::descriptor()->file(),
          sdk::DBSession::descriptor()->file(),      sdk::EnumItem::descriptor()->file(),
          sdk::KMSReportTokenReq::descriptor()->file(), sdk::DBUserToken::descriptor()->file()};
}

const EnumDescriptor& Enum(const std::string& fullName) {
  // generated_pool() holds the schemas compiled into this binary, and the name must carry its
  // package, as in pb.CMD. A wrong name throws, which GoogleTest reports as a failure of the
  // running test, so callers can use the reference without a null check.
  const EnumDescriptor* e = DescriptorPool::generated_pool()->FindEnumTypeByName(fullName);
  if (e == nullptr) throw std::runtime_error("no enum " + fullName);
  return *e;
}

// What one .proto file should hold: its imports in declared order and the number of its top-level
// messages and enums. Nested types are not in these counts.
struct FileShape {
  const char* name;
  std::vector<std::string> imports;
  int messages;
  int enums;
};

TEST(CoreSchema, FilesHaveTheirImportsAndCounts) {
  const FileShape shapes[] = {
      {"cmd.proto", {}, 0, 1},
      {"error.proto", {}, 0, 1},
      {"enum.proto", {}, 0, 42},
      {"report.proto", {}, 2, 7},
      {"rpc.proto", {"error.proto", "enum.proto"}, 7, 0},
      {"struct.proto", {"enum.proto"}, 57, 0},
      {"chat.proto", {}, 24, 6},
  };
  // The return value is not needed; the call refers to the generated code, without which a linker
  // may drop a file and FindFileByName would not find it.
  CoreFiles();
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(shape.name);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->package(), "pb");
    EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
    std::vector<std::string> imports;
    for (int i = 0; i < file->dependency_count(); ++i) imports.push_back(file->dependency(i)->name());
    EXPECT_EQ(imports, shape.imports);
    EXPECT_EQ(file->message_type_count(), shape.messages);
    EXPECT_EQ(file->enum_type_count(), shape.enums);
  }
}

TEST(CoreSchema, BothSchemaSetsShareOnePool) {
  const DescriptorPool* pool = DescriptorPool::generated_pool();
  // These file names exist in both sets. A pool identifies a file by its full name and a type by
  // its package-qualified name, so the pivotra/ directory and the separate packages are what lets
  // the two live side by side.
  for (const char* name : {"enum.proto", "struct.proto", "error.proto"}) {
    const FileDescriptor* game = pool->FindFileByName(name);
    const FileDescriptor* kit = pool->FindFileByName(std::string("pivotra/") + name);
    ASSERT_NE(game, nullptr) << name;
    ASSERT_NE(kit, nullptr) << name;
    EXPECT_EQ(game->package(), "pb");
    EXPECT_EQ(kit->package(), "kestrune.pivotra.proto");
  }
  // Same short names, distinct types.
  EXPECT_NE(pb::RspHead::descriptor(), sdk::RspHead::descriptor());
  EXPECT_EQ(pb::RspHead::descriptor()->full_name(), "pb.RspHead");
  EXPECT_EQ(sdk::RspHead::descriptor()->full_name(), "kestrune.pivotra.proto.RspHead");
}

// proto3 scopes enum values beside their enum, so every top-level value name, enum name
// and message name must be unique within its package, across all of its files. protoc
// sees only one import closure, and nothing imports chat.proto or cmd.proto, so the
// whole package is checked here, the interface and table schemas included.
TEST(CoreSchema, PackageSymbolsAreUnique) {
  std::map<std::string, std::map<std::string, std::string>> seen;  // package -> symbol -> file
  std::vector<std::string> clashes;
  // emplace leaves an existing entry alone, so for a symbol seen before, it->second is the file
  // that had it first and the message can name both. The outer key is the package, so pb.RspHead
  // and the SDK's RspHead do not clash.
  auto add = [&](const FileDescriptor& file, const std::string& symbol) {
    auto [it, fresh] = seen[file.package()].emplace(symbol, file.name());
    if (!fresh) clashes.push_back(file.package() + "." + symbol + " in " + file.name() + " and " + it->second);
  };
  auto files = CoreFiles();
  for (auto* f : SdkFiles()) files.push_back(f);
  files.push_back(pb::AccountLoginReq::descriptor()->file());
  files.push_back(pb::ABTestV2ConfigAry::descriptor()->file());
  // A file met twice would report its symbols as clashes with itself, so duplicates are removed
  // first.
  std::set<const FileDescriptor*> unique(files.begin(), files.end());
  // 7 core files, 8 from the SDK and the 2 added above. A smaller count means two of the listed
  // symbols share a file, so some file is going unchecked.
  ASSERT_EQ(unique.size(), 17u);
  for (const FileDescriptor* file : unique) {
    for (int i = 0; i < file->message_type_count(); ++i) add(*file, file->message_type(i)->name());
    for (int i = 0; i < file->enum_type_count(); ++i) {
      const EnumDescriptor* e = file->enum_type(i);
      add(*file, e->name());
      for (int v = 0; v < e->value_count(); ++v) add(*file, e->value(v)->name());
    }
  }
  EXPECT_EQ(clashes, std::vector<std::string>{});
  // Guards against passing on an empty walk. CMD and VUSK_ERR alone bring 266 + 1000 = 1266
  // values, so the bound also needs other enums or messages to have been visited.
  EXPECT_GT(seen["pb"].size(), 1400u);
}

TEST(CoreSchema, EnumValueCounts) {
  const std::pair<const char*, int> counts[] = {
      {"pb.CMD", 266},       {"pb.VUSK_ERR", 1000},       {"pb.ReportMod1", 13},  {"pb.ReportMod2", 58},
      {"pb.ReportMod3", 12}, {"pb.ReportGood", 48},       {"pb.ReportReason", 251}, {"pb.ReportActionType", 8},
      {"pb.SERVER_CMD", 15}, {"pb.ERROR_CODE", 6},        {"pb.LoginType", 6},    {"pb.TradeType", 13},
  };
  for (auto [name, count] : counts) EXPECT_EQ(Enum(name).value_count(), count) << name;
}

TEST(CoreSchema, EnumNumbersAreTheWireValues) {
  EXPECT_EQ(pb::LoginTypeNone, 999);
  EXPECT_EQ(pb::ActivityPositionMenu, 100);
  EXPECT_EQ(pb::RewardTypeEnumRedCoin, 1001);
  EXPECT_EQ(pb::Manta, 9);
  EXPECT_EQ(pb::CMD_PET_STATUS_REQ, 200009);
  EXPECT_EQ(pb::CMD_PET_UPGRADE_RSP, 200006);
  EXPECT_EQ(pb::E_LESS_MONEY, 100018);
  EXPECT_EQ(pb::LOGIC_CMD_LEAVE_ROOM_RSP, 20014);
  EXPECT_EQ(pb::ERR_LOGIN_KEY_INVALID, 20004);
  // 200004 must have no value, though 200006 and 200009 do. GameEnums relies on the same gap,
  // expecting the plain number as its display name.
  EXPECT_EQ(pb::CMD_descriptor()->FindValueByNumber(200004), nullptr);
  EXPECT_EQ(pb::MsgCenterType_descriptor()->FindValueByNumber(3), nullptr);
}

// Requests and replies pair as N and N + 1; three values stand alone beside CMD_BEGIN.
// 266 values leave room for 131 pairs.
TEST(CoreSchema, CommandsComeInPairs) {
  const EnumDescriptor& cmd = *pb::CMD_descriptor();
  auto endsWith = [](const std::string& s, const std::string& tail) {
    // The length is tested first, since the unsigned subtraction would wrap for a name shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  };
  int pairs = 0;
  std::set<std::string> paired;
  for (int i = 0; i < cmd.value_count(); ++i) {
    const auto* req = cmd.value(i);
    if (!endsWith(req->name(), "_REQ")) continue;
    // Looks for the reply by number and then checks its name, the reverse of PairCommands, which
    // goes by name and then checks the number. CMD_PET_STATUS_REQ is 200009, so it pairs only if
    // the value at 200010 is CMD_PET_STATUS_RSP.
    const auto* rsp = cmd.FindValueByNumber(req->number() + 1);
    std::string stem = req->name().substr(0, req->name().size() - 4);
    if (rsp != nullptr && rsp->name() == stem + "_RSP") {
      ++pairs;
      paired.insert(req->name());
      paired.insert(rsp->name());
    }
  }
  // 131 pairs cover 262 of the 266 values, leaving the 4 named below.
  EXPECT_EQ(pairs, 131);
  // Collects by name what no pair claimed. Comparing names and not a count makes a failure show
  // which command lost its partner or came in without one.
  std::set<std::string> alone;
  for (int i = 0; i < cmd.value_count(); ++i)
    if (!paired.count(cmd.value(i)->name())) alone.insert(cmd.value(i)->name());
  EXPECT_EQ(alone, (std::set<std::string>{"CMD_BEGIN", "CMD_ERR_INTERNAL_RSP", "CMD_PET_TIMER_REQ",
                                          "CMD_TIMER_PUSH_HANDLE_TASK_REQ"}));
}

// Declared order is ascending except where the schema says otherwise.
std::vector<std::string> Descents(const EnumDescriptor& e) {
  // Holds each value whose number is lower than that of the value declared just before it. For 1,
  // 5, 3, 4 that is the 3 alone: 4 is above its neighbour, though still below 5. Equal numbers do
  // not count.
  std::vector<std::string> out;
  for (int i = 1; i < e.value_count(); ++i)
    if (e.value(i)->number() < e.value(i - 1)->number()) out.push_back(e.value(i)->name());
  return out;
}

TEST(CoreSchema, DeclaredOrderKeepsTheSchemaExceptions) {
  // Values are walked in order of declaration, so moving one in the schema can show up here even
  // when no number changes.
  EXPECT_EQ(Descents(*pb::CMD_descriptor()), std::vector<std::string>{"CMD_TIMER_TASK_ADD_REQ"});
  EXPECT_EQ(Descents(*pb::VUSK_ERR_descriptor()),
            (std::vector<std::string>{"E_BOX_ACTION_REWARD_IS_GUIDE", "E_FUNC_UNLOCK_ACTION_NOT_FOUND",
                                      "E_DILIGENT_NO_REWARD", "E_USER_WEAPON_SEAL_NOT_JOIN_ACTI"}));
  EXPECT_EQ(pb::E_BOX_ACTION_REWARD_CONDITION, 1244601);
  // 43 and 44 are places in the declaration, not numbers: the two values must stay neighbours in
  // this order.
  EXPECT_EQ(pb::ReportGood_descriptor()->value(43)->name(), "ReportGoodPet7");
  EXPECT_EQ(pb::ReportGood_descriptor()->value(44)->name(), "ReportGoodPetTrialCard7");
}

TEST(CoreSchema, MessagePositionsAreDescriptorIndices) {
  // The number is a message's zero-based place among the file's top-level messages, so inserting
  // or removing one shifts those after it. The table is a sample; 56 is the last place, as
  // struct.proto holds 57 messages.
  const std::pair<int, const char*> structOrder[] = {
      {0, "multiPayCfgItem"},   {1, "userInfoBasic"},     {5, "UserProfile"},      {6, "CommonRewardItem"},
      {11, "DungeonFailed"},    {12, "AttackInfo"},       {13, "RewardTips"},      {15, "HammyLottery"},
      {16, "StarCompRank"},     {21, "FuncUnlock"},       {22, "SlotItem"},        {39, "SlotFirePlayerInfo"},
      {40, "PetExperienceCard"}, {44, "PetTakeItem"},     {45, "FriendHelpItem"},  {46, "GuardCardItem"},
      {48, "PassRewardItem"},   {49, "PlanetRange"},      {50, "ActionCardItem"},  {51, "SavingRewardCfg"},
      {56, "MinePieceExchangeCountData"},
  };
  const FileDescriptor* file = pb::UserProfile::descriptor()->file();
  for (auto [index, name] : structOrder) EXPECT_EQ(file->message_type(index)->name(), name) << index;
  const FileDescriptor* chat = pb::ChatMsg::descriptor()->file();
  // A type has one descriptor in the pool, so comparing pointers settles identity without
  // comparing names. Index 23 is the last of chat.proto's 24 messages.
  EXPECT_EQ(chat->message_type(0), pb::ChatMsg::descriptor());
  EXPECT_EQ(chat->message_type(9), pb::RoomStat::descriptor());
  EXPECT_EQ(chat->message_type(23), pb::Packet::descriptor());
  EXPECT_EQ(pb::Rpc::descriptor()->file()->message_type(0), pb::RpcHead::descriptor());
}

TEST(CoreSchema, FieldsAsTheSchemaDeclaresThem) {
  // oldRate is declared before awardStars.
  const auto* upgrade = pb::PetUpgradeInfo::descriptor();
  // field(i) goes by place in the declaration, counted from 0, and says nothing of the field's
  // number.
  EXPECT_EQ(upgrade->field(5)->name(), "oldRate");
  EXPECT_EQ(upgrade->field(6)->name(), "awardStars");
  EXPECT_EQ(pb::userInfoBasic::descriptor()->field(2)->name(), "cur_pic");
  EXPECT_EQ(pb::UserProfileProperty::descriptor()->FindFieldByNumber(4), nullptr);
  EXPECT_EQ(pb::BigPackLevel::descriptor()->FindFieldByNumber(4), nullptr);
  EXPECT_EQ(pb::RpcHead::descriptor()->FindFieldByNumber(32)->message_type(), pb::RpcSession::descriptor());
  // Lookup here is by exact schema name, capital included. As Ret is an enum, Int32ByAccessor
  // reads such a field through its CPPTYPE_ENUM case.
  EXPECT_EQ(pb::Response::descriptor()->FindFieldByName("Ret")->enum_type(), pb::VUSK_ERR_descriptor());
  EXPECT_EQ(pb::RequestHead::descriptor()->FindFieldByName("language")->enum_type(), pb::LANGUAGE_TYPE_descriptor());
  EXPECT_EQ(pb::ReportGoodsFlowPropertyItem::descriptor()->FindFieldByName("RecursionLevel")->number(), 100);
  // proto3 packs repeated numeric fields unless told otherwise, and this checks that the schema
  // has not turned it off.
  EXPECT_TRUE(pb::MineData::descriptor()->FindFieldByName("minePiece")->is_packed());
}

// The number is a plain int so that a row can also hold one that no enum value has, such as 200004
// or INT_MIN.
struct DisplayName {
  const char* type;
  int number;
  const char* expected;
};

TEST(CoreDisplayName, GameEnums) {
  // The rows show a value's name losing the part that repeats its enum's name and the rest being
  // camel-cased: CMD_PET_STATUS_REQ gives PetStatusReq. E_LESS_MONEY does not start with VUSK_ERR,
  // so it keeps its E and gives ELessMoney; likewise ERR_INIT in ERROR_CODE becomes ErrInit, while
  // SERVER_CMD_INIT in SERVER_CMD becomes Init. A number without a value comes out in decimal,
  // sign included.
  const DisplayName cases[] = {
      {"pb.CMD", pb::CMD_PET_STATUS_REQ, "PetStatusReq"},
      {"pb.CMD", pb::CMD_BEGIN, "Begin"},
      {"pb.CMD", pb::CMD_ACTION_MINECRAFT_INFO_REQ, "ActionMinecraftInfoReq"},
      {"pb.CMD", 200004, "200004"},
      {"pb.VUSK_ERR", 100018, "ELessMoney"},
      {"pb.VUSK_ERR", 0, "Init"},
      {"pb.VUSK_ERR", 1244601, "EBoxActionRewardCondition"},
      {"pb.VUSK_ERR", 150103, "EUserWeaponSealNotJoinActi"},
      {"pb.VUSK_ERR", pb::E_GAME_LOGIN_BAN, "EGameLoginBan"},
      {"pb.VUSK_ERR", pb::E_DEVICETOKEN, "EDevicetoken"},
      {"pb.VUSK_ERR", 5, "5"},
      {"pb.VUSK_ERR", INT_MIN, "-2147483648"},
      {"pb.MSG_TYPE", pb::MSG_TYPE_TXT, "Txt"},
      {"pb.MSG_TYPE", pb::MSG_TYPE_INIT, "Init"},
      {"pb.FORWARD_TYPE", pb::FORWARD_TYPE_ROOM, "Room"},
      {"pb.ROOM_TYPE", pb::ROOM_TYPE_PERMANENT, "Permanent"},
      {"pb.ERROR_CODE", pb::ERR_LOGIN_KEY_INVALID, "ErrLoginKeyInvalid"},
      {"pb.ERROR_CODE", pb::ERR_INIT, "ErrInit"},
      {"pb.SERVER_CMD", pb::LOGIC_CMD_LOGIN_REQ, "LogicCmdLoginReq"},
      {"pb.SERVER_CMD", pb::SERVER_CMD_INIT, "Init"},
      {"pb.LoginType", pb::LoginTypeGuest, "Guest"},
      {"pb.RewardTypeEnum", pb::RewardTypeEnumTHB, "Thb"},
      {"pb.ReportMod2", pb::ReportMod2wheelSkin, "WheelSkin"},
      {"pb.ReportMod2", pb::ReportMod2BET, "Bet"},
      {"pb.ATTACK_DEFEND_TYPE", pb::None, "None"},
      {"pb.EnumUnionCompetitionMemberOperation", pb::MemberOperationLeftButton, "MemberOperationLeftButton"},
      {"pb.STAR_COMP_STATUS", pb::STAR_COMP_STATUS_HAS_REWARD, "HasReward"},
      {"pb.LANGUAGE_TYPE", pb::LANGUAGE_CHINESE_TRADITIONAL, "LanguageChineseTraditional"},
  };
  for (const auto& c : cases) EXPECT_EQ(pb::EnumDisplayName(Enum(c.type), c.number), c.expected) << c.type << " " << c.number;
  EXPECT_EQ(pb::CommandDisplayName(pb::CMD_PET_STATUS_RSP), "PetStatusRsp");
  EXPECT_EQ(pb::CommandDisplayName(123), "123");
}

// The SDK's short names follow the same rule.
TEST(CoreDisplayName, SdkShortNames) {
  // Columns: enum, value, expected name. DetectTypeICMPPing gives DetectTypeIcmpping: in a run of
  // capitals the first stays and the others are lowered, so the border between ICMP and Ping is
  // lost. The DetectType values keep their full name, as NetworkDetectType is not their prefix;
  // DeviceVerifyReject does for the same reason.
  const char* cases[][3] = {
      {"OSType", "OSTypeNone", "None"},
      {"OSType", "OSTypeIOS", "Ios"},
      {"OSType", "OSTypeAndroid", "Android"},
      {"OSType", "OSTypeMac", "Mac"},
      {"OSType", "OSTypeWindows", "Windows"},
      {"OSType", "OSTypeLinux", "Linux"},
      {"RecordType", "RecordTypeNone", "None"},
      {"RecordType", "RecordTypeAppInfo", "AppInfo"},
      {"RecordType", "RecordTypeDeviceInfo", "DeviceInfo"},
      {"RecordType", "RecordTypeRuntimeInfo", "RuntimeInfo"},
      {"RecordType", "RecordTypeNetworkEvent", "NetworkEvent"},
      {"RecordType", "RecordTypeNetworkStat", "NetworkStat"},
      {"RecordType", "RecordTypeAppEvent", "AppEvent"},
      {"DeviceVerifyResult", "DeviceVerifyResultNone", "None"},
      {"DeviceVerifyResult", "DeviceVerifyResultNew", "New"},
      {"DeviceVerifyResult", "DeviceVerifyResultUpdate", "Update"},
      {"DeviceVerifyResult", "DeviceVerifyReject", "DeviceVerifyReject"},
      {"NetworkType", "NetworkTypeNone", "None"},
      {"NetworkType", "NetworkTypeWifi", "Wifi"},
      {"NetworkType", "NetworkTypeWire", "Wire"},
      {"NetworkType", "NetworkTypeMobile", "Mobile"},
      {"NetworkDetectFreq", "NetworkDetectFreqNone", "None"},
      {"NetworkDetectFreq", "NetworkDetectFreqOnce", "Once"},
      {"NetworkDetectFreq", "NetworkDetectFreqStartup", "Startup"},
      {"NetworkDetectFreq", "NetworkDetectFreqFocus", "Focus"},
      {"NetworkDetectFreq", "NetworkDetectFreqTimer", "Timer"},
      {"NetworkDetectType", "DetectTypeNone", "DetectTypeNone"},
      {"NetworkDetectType", "DetectTypeICMPPing", "DetectTypeIcmpping"},
      {"NetworkDetectType", "DetectTypeTCPConnect", "DetectTypeTcpconnect"},
      {"NetworkDetectType", "DetectTypeTCPData", "DetectTypeTcpdata"},
      {"NetworkDetectType", "DetectTypeKCPConnect", "DetectTypeKcpconnect"},
      {"NetworkDetectType", "DetectTypeKCPData", "DetectTypeKcpdata"},
      {"NetworkDetectType", "DetectTypeHTTPHead", "DetectTypeHttphead"},
      {"NetworkDetectType", "DetectTypeHTTPGet", "DetectTypeHttpget"},
      {"NetworkDetectType", "DetectTypeHTTPPost", "DetectTypeHttppost"},
      {"NetworkDetectType", "DetectTypeDNSResolve", "DetectTypeDnsresolve"},
      {"DataEncodeType", "DataEncodeTypeNone", "None"},
      {"DataEncodeType", "DataEncodeTypeRaw", "Raw"},
      {"DataEncodeType", "DataEncodeTypeBase64", "Base64"},
      {"DataEncodeType", "DataEncodeTypeHex", "Hex"},
      {"AppEventType", "AppEventTypeNone", "None"},
      {"AppEventType", "AppEventTypeMetric", "Metric"},
      {"AppEventType", "AppEventTypeError", "Error"},
      {"AppEventType", "AppEventTypeSuccess", "Success"},
      {"AppEventType", "AppEventTypeTag", "Tag"},
      {"NetworkProto", "NetworkProtoNone", "None"},
      {"NetworkProto", "NetworkProtoTCP", "Tcp"},
      {"NetworkProto", "NetworkProtoUDP", "Udp"},
      {"NetworkProto", "NetworkProtoHTTP", "Http"},
      {"NetworkProto", "NetworkProtoKCP", "Kcp"},
      {"KMS_STATUS", "KMS_STATUS_INIT", "Init"},
      {"KMS_STATUS", "KMS_STATUS_VALID", "Valid"},
      {"KMS_STATUS", "KMS_STATUS_OVERRIDE", "Override"},
      {"KMS_STATUS", "KMS_STATUS_UNINSTALL", "Uninstall"},
      {"KMS_PUSH_TYPE", "KMS_PUSH_TYPE_INIT", "Init"},
      {"KMS_PUSH_TYPE", "KMS_PUSH_TYPE_FCM", "Fcm"},
      {"KMS_PUSH_TYPE", "KMS_PUSH_TYPE_APN", "Apn"},
      {"KMS_TASK_STATUS", "KMS_TASK_STATUS_NONE", "None"},
      {"KMS_TASK_STATUS", "KMS_TASK_STATUS_INIT", "Init"},
      {"KMS_TASK_STATUS", "KMS_TASK_STATUS_STARTED", "Started"},
      {"KMS_TASK_STATUS", "KMS_TASK_STATUS_DONE", "Done"},
      {"ERR_CODE", "ERR_CODE_NONE", "None"},
      {"ERR_CODE", "ERR_CODE_SERVER_DECODE", "ServerDecode"},
      {"ERR_CODE", "ERR_CODE_SERVER_ENCODE", "ServerEncode"},
      {"ERR_CODE", "ERR_CODE_SERVER_SERVICE_NOT_EXISTS", "ServerServiceNotExists"},
      {"ERR_CODE", "ERR_CODE_SERVER_NETWORK", "ServerNetwork"},
      {"ERR_CODE", "ERR_CODE_SERVER_DATABASE", "ServerDatabase"},
      {"ERR_CODE", "ERR_CODE_SERVER_AUTH", "ServerAuth"},
      {"ERR_CODE", "ERR_CODE_SERVER_BAD_PARAM", "ServerBadParam"},
      {"ERR_CODE", "ERR_CODE_SERVER_INTERNAL", "ServerInternal"},
      {"ERR_CODE", "ERR_CODE_DATA_NOT_FOUND", "DataNotFound"},
      {"ERR_CODE", "ERR_CODE_CONFIG_NOT_FOUND", "ConfigNotFound"},
      {"ERR_CODE", "ERR_CODE_CONFIG_INCORRECT", "ConfigIncorrect"},
      {"ERR_CODE", "ERR_CODE_LOG_ALREADY_REPORTED", "LogAlreadyReported"},
      {"KMSErrorCode", "KMSErrorCodeNone", "None"},
      {"KMSErrorCode", "KMSErrorCodeOK", "Ok"},
      {"KMSErrorCode", "KMSErrorCodeBadRequest", "BadRequest"},
      {"KMSErrorCode", "KMSErrorCodeForbidden", "Forbidden"},
      {"KMSErrorCode", "KMSErrorCodeNotFound", "NotFound"},
      {"KMSErrorCode", "KMSErrorCodeInternal", "Internal"},
  };
  for (const auto& c : cases) {
    const EnumDescriptor& e = Enum(std::string("kestrune.pivotra.proto.") + c[0]);
    const auto* value = e.FindValueByName(c[1]);
    ASSERT_NE(value, nullptr) << c[1];
    // This overload takes the value itself, while GameEnums goes through enum and number, so both
    // ways in are covered.
    EXPECT_EQ(pb::EnumDisplayName(*value), c[2]) << c[1];
  }
}

// Corners of the rule that no schema value reaches.
TEST(CoreDisplayName, RuleCorners) {
  google::protobuf::FileDescriptorProto proto;
  proto.set_name("display_name_corners.proto");
  proto.set_syntax("proto3");
  auto* e = proto.add_enum_type();
  e->set_name("FOO_BAR");
  const std::pair<const char*, const char*> values[] = {
      {"FOOBAR", "Foobar"},             // equal without underscores: nothing would remain, kept whole
      {"FOO_BAR_", "FooBar"},           // only underscores would remain
      {"FOO_BAR_2", "_2"},              // a leading digit gets an underscore
      {"FOOBAR_ABC2DEF", "Abc2Def"},    // prefix matched without underscores; upper after a digit
      {"Foo_Bar__mixedCase", "MixedCase"},  // unchanged after a lower-case letter
      {"FOO_BA", "FooBa"},              // a shorter name is not a prefix match
      {"FOO_BAZ_X", "FooBazX"},
  };
  // Numbers start at 0 and rise in table order: proto3 wants a first value of 0, and BuildFile
  // refuses the file otherwise.
  int number = 0;
  for (auto [name, _] : values) {
    auto* v = e->add_value();
    v->set_name(name);
    v->set_number(number++);
  }
  // A pool of its own keeps the made-up file out of generated_pool(). It owns the descriptors, so
  // it has to outlive file and what is reached through it.
  DescriptorPool pool;
  const FileDescriptor* file = pool.BuildFile(proto);
  ASSERT_NE(file, nullptr);
  // Values were added in table order, so index i means the same row in the descriptor and in
  // values.
  for (int i = 0; i < file->enum_type(0)->value_count(); ++i)
    EXPECT_EQ(pb::EnumDisplayName(*file->enum_type(0)->value(i)), values[i].second) << values[i].first;
}

TEST(CoreDisplayName, ErrorMessageKeys) {
  // The key is "E." and the display name, so a number without a value gives its decimal form, as
  // in E.5.
  EXPECT_EQ(pb::ErrorMessageKey(100018), "E.ELessMoney");
  EXPECT_EQ(pb::ErrorMessageKey(0), "E.Init");
  EXPECT_EQ(pb::ErrorMessageKey(5), "E.5");
  EXPECT_EQ(pb::ErrorMessageKey(INT_MIN), "E.-2147483648");
  EXPECT_EQ(pb::ErrorMessageKey(*pb::VUSK_ERR_descriptor(), 128114), "E.ESlingshotRewardOutOfTime");
  // The decimal key keeps the number even where a name exists: 100018 has E.ELessMoney as one key
  // and E.100018 as the other. For INT_MIN, which has no name, the two agree.
  EXPECT_EQ(pb::ErrorMessageDecimalKey(100018), "E.100018");
  EXPECT_EQ(pb::ErrorMessageDecimalKey(INT_MIN), pb::ErrorMessageKey(INT_MIN));
}

}  // namespace

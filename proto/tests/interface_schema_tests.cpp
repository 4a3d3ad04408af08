// The interface schema's shape, read from its descriptor: file facts, the message
// order that fixes descriptor indices, and the counts and conventions callers rely on.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include "interface.pb.h"
#include "proto/ReplyUtil.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// The descriptor comes from the generated code linked into the test, so the tests see the schema
// as compiled rather than the .proto text. Any message of the file would lead to the same object.
// It lives in the generated pool until the program ends, so the pointers taken from it are never
// freed here.
const FileDescriptor& File() { return *pb::AccountLoginReq::descriptor()->file(); }

// Descriptor order of the file's top-level messages; clients address messages by index.
constexpr std::array<const char*, 286> kMessageOrder = {
    /*   0 */ "AccountLoginReq", "GameInfoSync", "GuideInfo", "BroadInfo", "PushSwitchInfo",
    /*   5 */ "PushSwitchState", "ChatInfo", "AccountLoginRsp", "SlotDetailRpcReq", "SlotDetailRpcRsp",
    /*  10 */ "PlanetDetail", "SlotRecoverRpcReq", "SlotRecoverRpcRsp", "SlotPlayRpcReq", "SlotPlayRpcRsp",
    /*  15 */ "SlotStealRpcReq", "SlotStealResultItem", "SlotStealRpcRsp", "SlotStealPoolLockRpcReq", "SlotFireReq",
    /*  20 */ "SlotFireRsp", "PayExchangeReq", "PayExchangeRsp", "PayCenterDeliveryReq", "PayCenterDeliveryRsp",
    /*  25 */ "LocalPayBuyItem", "LocalPayOrderReq", "LocalPayOrderRsp", "BeyondFriendResportRsp", "SlingshotMsg",
    /*  30 */ "SlingshotStealMsgRsp", "PetListRpcReq", "PetListRpcRsp", "PetInfoReq", "PetInfoRsp",
    /*  35 */ "PetUpgradeRpcReq", "PetUpgradeRpcRsp", "PetFeedRpcReq", "PetFeedRpcRsp", "PetRecoveryBuild",
    /*  40 */ "PetStatusRpcReq", "PetStatusRpcRsp", "RewardRpcRsp", "BigPackDetailReq", "BigPackDetailRsp",
    /*  45 */ "CSCommonRsp", "FamilyInfoRsp", "FamilySecondInfoRsp", "FamilySendInfoRsp", "FamilySendInfoItemRsp",
    /*  50 */ "FamilyMemberRsp", "FamilyRankRsp", "FamilyRankItemRsp", "FriendHelpRsp", "FriendHelpRewardRsp",
    /*  55 */ "FriendHelpInfoRsp", "GuardCardInfoRsp", "GuardCardBoxNumItem", "GuardCardSendRsp", "GuardCardMessageItem",
    /*  60 */ "GuardCardMessageRsp", "GuardCardCompleteRsp", "GuardCardExchangeRsp", "GuardCardUpgradeInfoRsp", "GuardCardUpgradeRewardRsp",
    /*  65 */ "GuardGodCardExpireRsp", "GuardCardExchangeRewardRsp", "MessageCenterMessageItemAttackCommon", "MessageCenterMessageItemSteal", "MessageCenterMessageItemSystemMessage",
    /*  70 */ "MessageCenterMessageItemUnion", "MessageCenterMessageItemSystemReward", "MessageCenterMessageItemCanEditReward", "MessageCenterMessageItemInviteActionReward", "MessageCenterMessageItemAsk",
    /*  75 */ "MessageCenterMessageItemSubMessage", "MessageCenterMessageItem", "MessageCenterMailItem", "MessageCenterMailQuestionnaire", "MessageCenterMailItemReward",
    /*  80 */ "MsgCenterListReq", "MsgCenterListRsp", "MsgCenterRewardReq", "MsgCenterRewardRsp", "MsgCenterMailStatusChangeReq",
    /*  85 */ "MsgCenterMailStatusChangeRsp", "passReceiveAllResp", "payExchangeListReq", "ExchangeReq", "ExchangeRsp",
    /*  90 */ "PayDeliveryReq", "PayOrderReq", "PayOrderRsp", "RankRsp", "RankItem",
    /*  95 */ "ScratchCardZhuanpanDestiny", "ScratchCardInfoRsp", "ScratchCardOpenRsp", "ScratchCardExchangeRsp", "ScratchCardBuy",
    /* 100 */ "ScratchCardCondition", "ScratchCardCfg", "ScratchCardData", "ScratchCard", "ScratchCardPosition",
    /* 105 */ "ScratchCardWinItem", "ScratchCardEventConfigItem", "ScratchCardTicketConfigItem", "HammyInfoReq", "HammyInfoRsp",
    /* 110 */ "HammyTableReward", "HammyStageReward", "HammyProduct", "HammyLotteryReq", "HammyLotteryRsp",
    /* 115 */ "HammyStageRewardReq", "HammyStageRewardRsp", "FamilyTreeInfoRpcReq", "FamilyTreeStageRewardItem", "FamilyTreeInfoRpcRsp",
    /* 120 */ "FamilyTreeRewardRpcReq", "FamilyTreeRewardRpcRsp", "FamilyTreeRankRpcReq", "FamilyTreeRankItem", "FamilyTreeRankRpcRsp",
    /* 125 */ "WheelEventDetailRpcReq", "WheelEventDetailRpcRsp", "WheelEventRewardRpcReq", "WheelEventRewardRpcRsp", "WheelEventLevelReward",
    /* 130 */ "EarningOnlineInfoRpcReq", "EarningOnlineInfoRpcRsp", "EarningOnlineRewardedInfo", "EarningOnlineWithdrawInfo", "EarningOnlineInviteInfo",
    /* 135 */ "EarningOnlineInviteRpcReq", "EarningOnlineInviteRpcRsp", "EarningOnlineRewardRpcReq", "EarningOnlineRewardRpcRsp", "EarningOnlineApplyListRpcReq",
    /* 140 */ "EarningOnlineApplyListRpcRsp", "EarningOnlineApplyInfo", "EarningOnlineApplyRpcReq", "EarningOnlineApplyRpcRsp", "EarningOnlineApplyPhoneInfo",
    /* 145 */ "EarningOnlineCheckRpcReq", "EarningOnlineCheckRpcRsp", "EarningOnlineSignInfo", "EarningOnlineWheelRpcReq", "EarningOnlineWheelRpcRsp",
    /* 150 */ "GetActivityDataReq", "GetActivityDataRsp", "ActData", "ActMultiPayData", "ActBigItemData",
    /* 155 */ "ActStarBoxData", "ActCardPresentData", "ActCardPresentInfo", "ActGuessData", "ActLegendaryGuard",
    /* 160 */ "ActionCardInfoRsp", "ActionCardFinishRewardRsp", "ActionCardCombineCfg", "ActionCardConfigRsp", "ChestBoxInfoReq",
    /* 165 */ "SpecialReward", "ChestBoxInfoRsp", "StarCompCheckReq", "StarCompCheckRsp", "StarCompRewardReq",
    /* 170 */ "StarCompRewardRsp", "StarCompStageRewardReq", "StarCompStageRewardRsp", "StarCompRankListReq", "StarCompRankListRsp",
    /* 175 */ "LimitCardBoxReq", "LimitCardBoxRsp", "LimitCardBoxCount", "LunaConfigReq", "LunaConfigRsp",
    /* 180 */ "LunaInfoReq", "LunaInfoRsp", "LunaPlayReq", "LunaPlayRsp", "LunaStageRewardReq",
    /* 185 */ "LunaStageRewardRsp", "MineInfoReq", "MineInfoRsp", "MineRandMapReq", "MineRandMapRsp",
    /* 190 */ "MineRewardReq", "MineGridStatus", "MineRewardRsp", "MineRefreshMapReq", "MineRefreshMapRsp",
    /* 195 */ "MineNewcomerRewardReq", "MineNewcomerRewardRsp", "MineExchangeBoxReq", "MineExchangeBoxRsp", "MultiStagePackInfoReq",
    /* 200 */ "MultiStagePackInfoRsp", "GetGiftModeIDReq", "GetGiftModeIDRsp", "multiPayPackInfoItem", "MultiPayPackFlushReq",
    /* 205 */ "MultiPayPackFlushRsp", "MultiPayPackInfoReq", "MultiPayPackInfoRsp", "myOrderExtra", "PlanetUpgradeCheckReq",
    /* 210 */ "PlanetUpgradeCheckRsp", "PlanetUpgradeRewardReq", "PlanetUpgradeRewardRsp", "AchievePackageInfoReq", "AchievePackageInfoRsp",
    /* 215 */ "ActAchievePackageData", "FuncUnlockSetReq", "FuncUnlockSetRsp", "FuncUnlockGetReq", "FuncUnlockGetRsp",
    /* 220 */ "GetBigItemStatusReq", "GetBigItemStatusRsp", "BroadcastFired", "BroadcastStolen", "BroadcastCKChange",
    /* 225 */ "VideoADPullRsp", "VideoADPullItemRsp", "VideoADList", "VideoADListItem", "LoginPageFilesConfig",
    /* 230 */ "LoginPageFilesConfigAry", "PlanetOperationReq", "PlanetOperationRsp", "NextPlanetExtra", "PlanetInfoReq",
    /* 235 */ "PlanetInfoRsp", "UserfriendListRsp", "UserfriendItemRsp", "CosTmpSecretReq", "CosTmpSecretRsp",
    /* 240 */ "CosTmpStatusReportReq", "CosTmpSecretStatusReportRsp", "AvatarFrameListReq", "AvatarFrameListRsp", "AvatarFrameConfigItem",
    /* 245 */ "PlanetShareRewardReq", "PlanetShareRewardRsp", "EvaluationStarRewardReq", "EvaluationStarRewardRsp", "ReportTokenReq",
    /* 250 */ "ReportTokenRsp", "AvatarFrameUseReq", "AvatarFrameUseRsp", "UserInviteInfoReq", "UserInviteInfoRsp",
    /* 255 */ "UserInviteRewardReq", "UserInviteRewardRsp", "SendInviteRewardReq", "SendInviteRewardRsp", "UserInviteReq",
    /* 260 */ "UserInviteRsp", "AccountCheckReq", "AccountCheckRsp", "GameBindReq", "GameBindRsp",
    /* 265 */ "NewUserGuideProcessReq", "NewUserGuideProcessRsp", "NewUserGuideBindRewardReq", "NewUserGuideBindRewardRsp", "GuessBasicSync",
    /* 270 */ "GuessInfoReq", "GuessInfoRsp", "GuessOpenReq", "GuessOpenRsp", "GuessExitReq",
    /* 275 */ "GuessExitRsp", "GuessReviveReq", "GuessReviveRsp", "PassInfoReq", "PassInfoRsp",
    /* 280 */ "PassRewardReq", "passDetail", "passReceive", "PassRewardRsp", "PassBuyReq",
    /* 285 */ "PassBuyRsp",
};

// Walks the top-level messages in declaration order, so position i in the result is descriptor
// index i. Nested types, map entries among them, are not in the list; tests that need them go
// through nested_type() of each message.
std::vector<const Descriptor*> Messages() {
  std::vector<const Descriptor*> out;
  for (int i = 0; i < File().message_type_count(); ++i) out.push_back(File().message_type(i));
  return out;
}

// Fields come in declaration order, not sorted by number. PlainShapeInEveryMessage depends on
// this, since it checks that the numbers rise in the order returned here.
std::vector<const FieldDescriptor*> Fields(const Descriptor& m) {
  std::vector<const FieldDescriptor*> out;
  for (int i = 0; i < m.field_count(); ++i) out.push_back(m.field(i));
  return out;
}

// Pins the facts that belong to the file as a whole. A new import, a file option, a service or an
// extension each fails one of these checks, so such a change has to be entered here as well.
TEST(InterfaceSchema, FileIdentityAndImports) {
  const FileDescriptor& file = File();
  EXPECT_EQ(file.name(), "interface.proto");
  EXPECT_EQ(file.package(), "pb");
  EXPECT_EQ(file.syntax(), FileDescriptor::SYNTAX_PROTO3);
  // The order counts: dependency(i) follows the import lines of the .proto, so swapping two
  // imports fails the test although the schema means the same.
  const std::vector<std::string> imports = {"rpc.proto",    "struct.proto", "enum.proto",
                                            "report.proto", "error.proto",  "table.proto"};
  // This has to be an ASSERT. With more imports than names in the list, the loop below would index
  // past the end of the vector.
  ASSERT_EQ(file.dependency_count(), static_cast<int>(imports.size()));
  for (int i = 0; i < file.dependency_count(); ++i) EXPECT_EQ(file.dependency(i)->name(), imports[i]);
  // Options that are not set serialize to zero bytes, so this single size check covers whatever
  // file option might be added, without naming them one by one.
  EXPECT_EQ(file.options().ByteSizeLong(), 0u);
  EXPECT_EQ(file.service_count(), 0);
  EXPECT_EQ(file.extension_count(), 0);
}

// Collects the names of the files that define the type of some field, then requires each import to
// be among them. An import kept only for its side effects, or one whose last user was removed,
// fails here.
TEST(InterfaceSchema, EveryImportIsUsedByAFieldType) {
  std::set<std::string> used;
  for (const Descriptor* m : Messages()) {
    for (const FieldDescriptor* f : Fields(*m)) {
      // message_type() is null for a field that is not a message and enum_type() is null for one
      // that is not an enum, so a scalar adds nothing. For a map field the type is the entry,
      // which is defined in this file, so the map's value type does not count as a use of its
      // import.
      if (f->message_type() != nullptr) used.insert(f->message_type()->file()->name());
      if (f->enum_type() != nullptr) used.insert(f->enum_type()->file()->name());
    }
  }
  // The set also holds this file's own name, from fields that use local types. That has no effect,
  // because only the names of dependencies are looked up.
  for (int i = 0; i < File().dependency_count(); ++i) EXPECT_TRUE(used.count(File().dependency(i)->name()));
}

TEST(InterfaceSchema, MessagesStandAtTheirListedIndices) {
  // Stops the test before the loop asks for an index the file does not have. The array's length is
  // part of its type, so adding a message means adding its name and raising the 286 as well. A
  // name put in the middle shifts each later index by one, which the loop reports row by row.
  ASSERT_EQ(File().message_type_count(), static_cast<int>(kMessageOrder.size()));
  for (std::size_t i = 0; i < kMessageOrder.size(); ++i)
    EXPECT_EQ(File().message_type(static_cast<int>(i))->name(), kMessageOrder[i]) << "index " << i;
}

// Checks the opposite direction from the name list: from a C++ class to its index, and from that
// index back to the same type. The samples include the first message, 0, and the last, 285.
TEST(InterfaceSchema, GeneratedClassesAnswerTheirFileIndex) {
  struct Case {
    const Descriptor* type;
    int index;
  };
  // The numbers can be read off the rows of kMessageOrder: passReceive is the third name in the
  // row that starts at 280, so its index is 282.
  const Case cases[] = {
      {pb::AccountLoginReq::descriptor(), 0},   {pb::BroadInfo::descriptor(), 3},
      {pb::AccountLoginRsp::descriptor(), 7},   {pb::PlanetDetail::descriptor(), 10},
      {pb::PetRecoveryBuild::descriptor(), 39}, {pb::ScratchCardBuy::descriptor(), 99},
      {pb::ScratchCardData::descriptor(), 102}, {pb::ScratchCard::descriptor(), 103},
      {pb::HammyLotteryReq::descriptor(), 113}, {pb::myOrderExtra::descriptor(), 208},
      {pb::AvatarFrameListRsp::descriptor(), 243}, {pb::AccountCheckRsp::descriptor(), 262},
      {pb::passReceive::descriptor(), 282},     {pb::PassBuyRsp::descriptor(), 285},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.type->index(), c.index) << c.type->name();
    // Compares pointers, not names. A descriptor pool holds one object for each type, so equal
    // pointers mean the very same type.
    EXPECT_EQ(File().message_type(c.index), c.type);
  }
}

// Fixes names, numbers and order of the enums, first those at file level and then those declared
// inside messages.
TEST(InterfaceSchema, TopLevelAndNestedEnums) {
  using Values = std::vector<std::pair<std::string, int>>;
  // The outer order is the declaration order of the enums, and each inner list is the declaration
  // order of its values. Both are compared by position, so moving a value fails even if its number
  // stays the same.
  const std::vector<std::pair<std::string, Values>> expected = {
      {"SlotDetailRpcType", {{"SlotDetailRpcTypeLogin", 0}, {"SlotDetailRpcTypeAfterNewbie", 1}}},
      {"SlotStealResultItemType",
       {{"SlotStealResultItemTypeEmpty", 0}, {"SlotStealResultItemTypeBig", 1}, {"SlotStealResultItemTypeLittle", 2}}},
      {"PayType", {{"PayTypeAndroid", 0}, {"PayTypeIOS", 1}, {"PayTypeMol", 2}}},
  };
  // Turns an enum into name and number pairs that compare directly with the expected lists. The
  // file-level enums and the nested one both go through it.
  auto values = [](const EnumDescriptor& e) {
    Values out;
    for (int i = 0; i < e.value_count(); ++i) out.emplace_back(e.value(i)->name(), e.value(i)->number());
    return out;
  };
  // The loop below uses a fixed bound of 3 on both the descriptor and the expected list, so the
  // count has to hold before either is indexed.
  ASSERT_EQ(File().enum_type_count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(File().enum_type(i)->name(), expected[i].first);
    EXPECT_EQ(values(*File().enum_type(i)), expected[i].second);
  }

  std::vector<std::string> nested;
  for (const Descriptor* m : Messages())
    for (int i = 0; i < m->enum_type_count(); ++i) nested.push_back(m->enum_type(i)->full_name());
  // The full name shows where the enum lives: package, message, enum. Since whole vectors are
  // compared, a second nested enum in some other message fails here too.
  EXPECT_EQ(nested, std::vector<std::string>{"pb.HammyLotteryReq.HammyScene"});
  EXPECT_EQ(values(*pb::HammyLotteryReq::HammyScene_descriptor()), (Values{{"Cake", 0}, {"Ads", 1}}));
}

// A map field is stored in the descriptor as a repeated field of a generated nested message, the
// entry, with a key and a value. The test describes each map as one line of text and compares the
// whole set, so a map that is new, missing or retyped shows up in the difference.
TEST(InterfaceSchema, MapFieldsAreTheThreeStandardEntries) {
  std::map<std::string, std::string> maps;  // field -> entry name, key type, value type
  for (const Descriptor* m : Messages()) {
    // Requires each nested message to be a generated map entry, which rules out nested messages
    // written by hand. FieldCounts adds up nested fields on the same understanding.
    for (int i = 0; i < m->nested_type_count(); ++i) EXPECT_TRUE(m->nested_type(i)->options().map_entry());
    for (const FieldDescriptor* f : Fields(*m)) {
      if (!f->is_map()) continue;
      const Descriptor* entry = f->message_type();
      const FieldDescriptor* value = entry->map_value();
      // The map's key names the field with its number and its value describes the entry. For
      // passReceive.free this gives "passReceive.free=1" and "FreeEntry uint32 bool". A message
      // value is given by its full name, because type_name() would only say "message".
      maps[m->name() + "." + f->name() + "=" + std::to_string(f->number())] =
          entry->name() + " " + entry->map_key()->type_name() + " " +
          (value->message_type() ? value->message_type()->full_name() : value->type_name());
      // On the wire an entry is a small record with the key as field 1 and the value as field 2.
      // The byte examples for maps in the wire tests rest on these numbers.
      EXPECT_EQ(entry->map_key()->number(), 1);
      EXPECT_EQ(value->number(), 2);
    }
  }
  const std::map<std::string, std::string> expected = {
      {"AvatarFrameListRsp.config=2", "ConfigEntry int64 pb.AvatarFrameConfigItem"},
      {"passReceive.free=1", "FreeEntry uint32 bool"},
      {"passReceive.pay=2", "PayEntry uint32 bool"},
  };
  EXPECT_EQ(maps, expected);
}

// Totals that catch a field added or dropped in a message no other test names. A deliberate schema
// change has to adjust them by the exact difference.
TEST(InterfaceSchema, FieldCounts) {
  int fields = 0;
  int empty = 0;
  for (const Descriptor* m : Messages()) {
    fields += m->field_count();
    // Entries count as well: three maps with a key and a value each give 6 of the 905, which
    // leaves 899 fields declared in the top-level messages.
    for (int i = 0; i < m->nested_type_count(); ++i) fields += m->nested_type(i)->field_count();
    // A message whose fields are all gone still counts as a message, so emptying one moves this
    // number from 39 to 40 while the message count stays put.
    if (m->field_count() == 0) ++empty;
  }
  EXPECT_EQ(fields, 905);
  EXPECT_EQ(empty, 39);
  EXPECT_EQ(File().FindMessageTypeByName("SlotRecoverRpcReq")->field_count(), 0);
  EXPECT_EQ(File().FindMessageTypeByName("AccountCheckReq")->field_count(), 0);
}

// Finds reply heads by their type and only then looks at name, number and cardinality. A reader
// can therefore take field 1 of such a reply as its head, but has to allow for two spellings of
// the name.
TEST(InterfaceSchema, ReplyHeadsAreFieldOneNamedHead) {
  std::map<std::string, int> byName;
  std::set<std::string> lower;
  for (const Descriptor* m : Messages()) {
    for (const FieldDescriptor* f : Fields(*m)) {
      // Selecting by type rather than by name is what lets the test see a head under a wrong name:
      // it would become a third key in byName and fail the comparison below.
      if (f->message_type() != pb::RpcRspHead::descriptor()) continue;
      ++byName[f->name()];
      EXPECT_EQ(f->number(), 1) << m->name();
      EXPECT_FALSE(f->is_repeated()) << m->name();
      if (f->name() == "head") lower.insert(m->name());
    }
  }
  // 82 and 5 make 87 replies with a head. As each head must be field 1 and a number occurs once in
  // a message, no message is counted twice.
  EXPECT_EQ(byName, (std::map<std::string, int>{{"Head", 82}, {"head", 5}}));
  EXPECT_EQ(lower, (std::set<std::string>{"NewUserGuideProcessRsp", "NewUserGuideBindRewardRsp", "PassInfoRsp",
                                          "PassRewardRsp", "PassBuyRsp"}));
  // Form replies that carry a head instead of a ret.
  EXPECT_NE(pb::FindFieldByAccessor(*pb::GetActivityDataRsp::descriptor(), "Head"), nullptr);
  EXPECT_NE(pb::FindFieldByAccessor(*pb::LimitCardBoxRsp::descriptor(), "Head"), nullptr);
}

// Checks the other reply convention, a result code named ret. The lookup is case sensitive, so a
// field spelled Ret would be passed over and only show up as a lower count.
TEST(InterfaceSchema, FormRepliesCarryRetAsFieldOne) {
  int int32Rets = 0;
  std::set<std::string> enumRets;
  for (const Descriptor* m : Messages()) {
    const FieldDescriptor* ret = m->FindFieldByName("ret");
    if (ret == nullptr) continue;
    EXPECT_EQ(ret->number(), 1) << m->name();
    // Two types are accepted, int32 and VUSK_ERR. For a ret of some other type, such as a string,
    // enum_type() is null and matches no enum, so the last branch reports it with its type.
    if (ret->type() == FieldDescriptor::TYPE_INT32) ++int32Rets;
    else if (ret->enum_type() == pb::VUSK_ERR_descriptor()) enumRets.insert(m->name());
    else ADD_FAILURE() << m->name() << ".ret has type " << ret->type_name();
  }
  // Together with the four enum replies below, 28 messages carry a ret. Changing one from int32 to
  // the enum alters both results.
  EXPECT_EQ(int32Rets, 24);
  EXPECT_EQ(enumRets, (std::set<std::string>{"passReceiveAllResp", "ScratchCardInfoRsp", "ScratchCardOpenRsp",
                                             "ScratchCardExchangeRsp"}));
}

TEST(InterfaceSchema, TwoByteTagsOnlyInTheListedMessages) {
  // A tag is the field number times 8 plus the wire type, written as a varint. Number 15 gives at
  // most 127 and fits one byte; number 16 starts at 128 and needs two. Indexing the map creates a
  // list only when such a field is found, so messages without one are not in the result.
  std::map<std::string, std::vector<int>> high;
  for (const Descriptor* m : Messages())
    for (const FieldDescriptor* f : Fields(*m))
      if (f->number() > 15) high[m->name()].push_back(f->number());
  const std::map<std::string, std::vector<int>> expected = {
      {"GameInfoSync", {20, 21, 22, 23, 24, 25, 26}},
      {"FamilyInfoRsp", {16, 17, 18, 19, 20, 21, 22, 23}},
      {"GuardCardInfoRsp", {16}},
      {"MessageCenterMessageItem", {16, 17, 18, 19, 20, 21}},
      {"MessageCenterMailItem", {16}},
      {"EarningOnlineApplyInfo", {16}},
      {"ActData", {16, 17, 18, 19, 20}},
      {"AccountCheckRsp", {20, 22, 23, 24, 25, 26, 27, 28, 29, 50, 51}},
  };
  EXPECT_EQ(high, expected);
  // AccountCheckRsp leaves numbers out; the rest of its fields are 1 to 9.
  std::vector<int> numbers;
  for (const FieldDescriptor* f : Fields(*pb::AccountCheckRsp::descriptor())) numbers.push_back(f->number());
  // The unused numbers are 10 to 19, 21 and 30 to 49. The comparison also fixes the declaration
  // order, as Fields() does not sort.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 22, 23, 24, 25, 26, 27, 28, 29, 50, 51}));
}

// Sets out what code working on these messages through descriptors may assume: no oneofs, no
// extensions or reservations, no field options, rising numbers, and a small set of field types.
TEST(InterfaceSchema, PlainShapeInEveryMessage) {
  std::set<std::string> repeatedScalars;
  std::vector<std::string> floats;
  for (const Descriptor* m : Messages()) {
    // A proto3 field marked optional is held in a hidden oneof that this count includes, so zero
    // rules out optional fields as well as oneofs written in the schema.
    EXPECT_EQ(m->oneof_decl_count(), 0) << m->name();
    EXPECT_EQ(m->extension_count(), 0) << m->name();
    EXPECT_EQ(m->reserved_range_count() + m->reserved_name_count(), 0) << m->name();
    std::set<std::string> accessors;
    // Starts below the lowest legal number, 1, so the first field passes. Because the comparison
    // is strict, declaration order and number order are the same in each message.
    int previous = 0;
    for (const FieldDescriptor* f : Fields(*m)) {
      EXPECT_GT(f->number(), previous) << m->full_name() << "." << f->name();
      previous = f->number();
      EXPECT_EQ(f->options().ByteSizeLong(), 0u) << f->full_name();
      // Message fields can tell absent from empty, but scalars and enums must not have presence.
      // For them a field never set and one set to its default look alike, which
      // DefaultsWriteNothing in the wire tests relies on.
      EXPECT_FALSE(f->has_presence() && f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) << f->full_name();
      EXPECT_EQ(f->name().find('_'), std::string::npos) << f->full_name();
      // insert() reports false in second when the name is already there, so two fields of one
      // message that lead to the same accessor name fail here. The set is made anew for each
      // message, since the same name in different messages is no clash.
      EXPECT_TRUE(accessors.insert(pb::AccessorName(f->name())).second) << "accessor clash " << f->full_name();
      // The types listed as failures are the ones the schema does not use. Float is allowed but
      // collected, so the check after the loops can hold it to one field; the remaining types pass
      // without a check.
      switch (f->type()) {
        case FieldDescriptor::TYPE_DOUBLE:
        case FieldDescriptor::TYPE_SINT32:
        case FieldDescriptor::TYPE_SINT64:
        case FieldDescriptor::TYPE_FIXED32:
        case FieldDescriptor::TYPE_FIXED64:
        case FieldDescriptor::TYPE_SFIXED32:
        case FieldDescriptor::TYPE_SFIXED64:
        case FieldDescriptor::TYPE_GROUP:
          ADD_FAILURE() << f->full_name() << " has type " << f->type_name();
          break;
        case FieldDescriptor::TYPE_FLOAT: floats.push_back(f->full_name()); break;
        default: break;
      }
      // Maps and lists of messages are left out because packing does not apply to them.
      if (f->is_repeated() && !f->is_map() && f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        repeatedScalars.insert(f->type_name());
        // Strings are repeated scalars here but cannot be packed, each element needing its own tag
        // and length. Numeric lists are packed by default in proto3, and with field options held
        // empty above, none can opt out.
        if (f->is_packable()) {
          EXPECT_TRUE(f->is_packed()) << f->full_name();
        }
      }
    }
  }
  EXPECT_EQ(floats, std::vector<std::string>{"pb.PetRecoveryBuild.buildPreHp"});
  // Gives the element types found in lists. A first list of bool, bytes or an enum would add a
  // name to the set and fail, as a sign that code handling lists has a new case to cover.
  EXPECT_EQ(repeatedScalars, (std::set<std::string>{"int32", "int64", "uint32", "string"}));
}

// These names are part of the interface: the generated accessors and the diagnostic text are built
// from them. Tidying a spelling or its case would break callers even though the bytes on the wire
// stay the same.
TEST(InterfaceSchema, OddSpellingsAndLowerCaseNamesStand) {
  struct Case {
    const char* message;
    const char* field;
    int number;
    const char* type;
  };
  const Case cases[] = {
      {"AccountLoginReq", "Googldidad", 8, "string"},
      {"GameInfoSync", "BrodacastAddrs", 23, "string"},
      {"GameInfoSync", "GaeBytes", 20, "string"},
      {"SlotDetailRpcRsp", "planet", 10, "message"},
      {"BeyondFriendResportRsp", "ret", 1, "int32"},
      {"PetRecoveryBuild", "buildPreHp", 2, "float"},
      {"HammyLotteryReq", "scene", 2, "enum"},
      {"LocalPayOrderRsp", "extra", 3, "bytes"},
      {"myOrderExtra", "txnId", 1, "int64"},
      {"GuideInfo", "GuideMark", 3, "uint64"},
  };
  for (const Case& c : cases) {
    const Descriptor* m = File().FindMessageTypeByName(c.message);
    // ASSERT ends the whole test at the first missing name, because the pointer is dereferenced
    // just below. The rows after it are then not checked in that run.
    ASSERT_NE(m, nullptr) << c.message;
    const FieldDescriptor* f = m->FindFieldByName(c.field);
    ASSERT_NE(f, nullptr) << c.message << "." << c.field;
    EXPECT_EQ(f->number(), c.number) << f->full_name();
    // type_name() gives only the kind, so planet shows as "message" and scene as "enum", and it
    // does not tell a list from a single value. The two checks after the loop fill that in for
    // BrodacastAddrs and planet.
    EXPECT_STREQ(f->type_name(), c.type) << f->full_name();
  }
  EXPECT_TRUE(pb::GameInfoSync::descriptor()->FindFieldByName("BrodacastAddrs")->is_repeated());
  EXPECT_EQ(pb::SlotDetailRpcRsp::descriptor()->FindFieldByName("planet")->message_type(),
            pb::PlanetDetail::descriptor());
}

}  // namespace

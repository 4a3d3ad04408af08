/*
 * Defines the extras a chat message can carry, each as a pair: CreateJson writes the keys and the
 * constructor taking Json reads the same ones back. The two have to change together, since a key
 * renamed on one side is missing on the other. Where an extra has a line to show, Msg is not sent
 * but looked up when the extra is built from its JSON.
 */
#include "features/chat/ChatExtras.h"

#include <nlohmann/json.hpp>

#include "features/chat/ChatText.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardReplacement.h"

namespace game {

// Both constructors store the general tip, which a subclass can replace, as UnionDotationExtraMsg
// does.
ExtraInfo::ExtraInfo() : _notSupportTip(ChatText("ChatItem.NotSupportShow")) {}
ExtraInfo::ExtraInfo(ExtraChatType type) : Type(type), _notSupportTip(ChatText("ChatItem.NotSupportShow")) {}

UnionGroupExtra::UnionGroupExtra(const Json& json) : ExtraInfo(ExtraChatType::UnionGroup) {
    GroupName = JsonUtils::GetString(json, "groupName");
    GroupId = JsonUtils::GetString(json, "groupId");
    Msg = ChatText("UnionGroup.mssage.msg", GroupName);
}

// The kind is written as a number because CreateExtraInfo reads it as an int to choose the class.
Json UnionGroupExtra::CreateJson(const std::string& groupName, const std::string& groupId) {
    return Json{{"ExtraChatType", static_cast<int>(ExtraChatType::UnionGroup)}, {"groupName", groupName}, {"groupId", groupId}};
}

DungeonHelpExtra::DungeonHelpExtra(const Json& json) : ExtraInfo(ExtraChatType::DungeonHelp) {
    DungeonId = JsonUtils::GetString(json, "dungeonId");
    // The id is read with GetLong and the hit points below with GetInt, matching the types
    // CreateJson takes.
    FriendId = JsonUtils::GetLong(json, "friendId");
    RemainHp = JsonUtils::GetInt(json, "remainHp");
    TotalHp = JsonUtils::GetInt(json, "totalHp");
    Msg = ChatText("UnionGroup.extra.msg.dungeonhelp");
}

Json DungeonHelpExtra::CreateJson(const std::string& dungeonId, UserId friendId, std::int32_t remainHp,
                                  std::int32_t totalHp) {
    return Json{{"ExtraChatType", static_cast<int>(ExtraChatType::DungeonHelp)},
                {"dungeonId", dungeonId},
                {"friendId", friendId},
                {"remainHp", remainHp},
                {"totalHp", totalHp}};
}

UnionRecruitExtra::UnionRecruitExtra(const Json& json) : ExtraInfo(ExtraChatType::UnionRecruit) {
    UnionId = JsonUtils::GetInt(json, "id");
    UnionName = JsonUtils::GetString(json, "name");
    Level = JsonUtils::GetInt(json, "level");
    ApproveType = JsonUtils::GetInt(json, "joinOp");
    // This key starts with a capital, unlike its neighbours, and JSON keys are case-sensitive, so
    // it has to match CreateJson letter for letter.
    Count = JsonUtils::GetInt(json, "Count");
    // RecruitText in AdditionalChatMgr.cpp uses the same text key for the message body, so a
    // changed wording shows in both places.
    Msg = ChatText("UnionRecruit.mssage.msg", UnionName);
}

Json UnionRecruitExtra::CreateJson(std::int32_t id, const std::string& name, std::int32_t level, std::int32_t joinOp,
                                   std::int32_t count) {
    return Json{{"ExtraChatType", static_cast<int>(ExtraChatType::UnionRecruit)},
                {"id", id},
                {"name", name},
                {"level", level},
                {"joinOp", joinOp},
                {"Count", count}};
}

UnionDotationExtraMsg::UnionDotationExtraMsg(const Json& json) : ExtraInfo(ExtraChatType::UnionDotation) {
    MsgId = JsonUtils::GetInt(json, "msgId");
    ExpireTimestamp = JsonUtils::GetLong(json, "expire");
    const std::string property = JsonUtils::GetString(json, "propertyName");
    const std::int32_t num = JsonUtils::GetInt(json, "num");
    const std::int32_t subKey = JsonUtils::GetInt(json, "subKey");
    // An extra without showIndex falls back to subKey: with subKey 1203 and no index, showIndex
    // becomes 1203.
    showIndex = JsonUtils::GetInt(json, "showIndex", subKey);
    // The one transmitted num serves as both number arguments.
    PropData = std::make_shared<RewardDetailData>(property, num, num, subKey);
    // A property that needs replacing is marked as not shown, with its own tip in place of the
    // general one; PropData is filled all the same.
    if (RewardReplacement::Instance().IsRewardNeedReplace(property, subKey)) {
        SetIsNotSupportShow(true);
        SetNotSupportTip(ChatText("ChatItemUnionDotation.NotSupportShow"));
    }
}

Json UnionDotationExtraMsg::CreateJson(const Param& param, std::int32_t num) {
    return Json{{"ExtraChatType", static_cast<int>(ExtraChatType::UnionDotation)},
                {"msgId", param.msgID},
                {"expire", param.expireTimestamp},
                {"propertyName", param.propName},
                {"num", num},
                {"subKey", param.subKey},
                {"showIndex", param.showIndex}};
}

}  // namespace game

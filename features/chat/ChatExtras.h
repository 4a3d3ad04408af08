#pragma once
// The structured extras a chat message may carry in its extension's "append" object: an
// invitation to the union's chat group, a dungeon help call, a union recruitment post and
// a union donation request. Every object names its kind in "ExtraChatType".

#include <cstdint>
#include <memory>
#include <string>

#include "core/JsonUtils.h"
#include "core/UserId.h"

namespace game {

class RewardDetailData;

// 3 and 5 are not used.
enum class ExtraChatType : std::int32_t { None = 0, UnionGroup = 1, DungeonHelp = 2, UnionRecruit = 4, UnionDotation = 6 };

class ExtraInfo {
public:
    ExtraInfo();
    explicit ExtraInfo(ExtraChatType type);
    virtual ~ExtraInfo() = default;

    ExtraChatType Type = ExtraChatType::None;
    std::string Msg;

    virtual bool NeedIgnore() const { return false; }
    virtual bool IsNotSupportShow() const { return _isNotSupportShow; }
    virtual void SetIsNotSupportShow(bool value) { _isNotSupportShow = value; }
    virtual const std::string& NotSupportTip() const { return _notSupportTip; }
    virtual void SetNotSupportTip(std::string tip) { _notSupportTip = std::move(tip); }

protected:
    bool _isNotSupportShow = false;
    std::string _notSupportTip;
};

class UnionGroupExtra final : public ExtraInfo {
public:
    explicit UnionGroupExtra(const Json& json);
    static Json CreateJson(const std::string& groupName, const std::string& groupId);
    std::string GroupName;
    std::string GroupId;
};

class DungeonHelpExtra final : public ExtraInfo {
public:
    explicit DungeonHelpExtra(const Json& json);
    static Json CreateJson(const std::string& dungeonId, UserId friendId, std::int32_t remainHp, std::int32_t totalHp);
    std::string DungeonId;
    UserId FriendId = 0;
    std::int32_t RemainHp = 0;
    std::int32_t TotalHp = 0;
};

class UnionRecruitExtra final : public ExtraInfo {
public:
    explicit UnionRecruitExtra(const Json& json);
    static Json CreateJson(std::int32_t id, const std::string& name, std::int32_t level, std::int32_t joinOp,
                           std::int32_t count);
    std::int32_t UnionId = 0;
    std::string UnionName;
    std::int32_t Level = 0;
    std::int32_t ApproveType = 0;
    // The member count when the post was made.
    std::int32_t Count = 0;
};

class UnionDotationExtraMsg final : public ExtraInfo {
public:
    // A donation request's parameters as the request window holds them.
    struct Param {
        std::string propName;
        std::int32_t subKey = 0;
        std::int32_t showIndex = 0;
        std::int32_t msgID = 0;
        std::int64_t expireTimestamp = 0;
    };

    explicit UnionDotationExtraMsg(const Json& json);
    // Keys in wire order, "ExtraChatType" first.
    static Json CreateJson(const Param& param, std::int32_t num);

    std::int32_t MsgId = 0;
    std::int64_t ExpireTimestamp = 0;
    std::shared_ptr<RewardDetailData> PropData;
    std::int32_t showIndex = 0;
    bool hasReceive = false;
    bool canSend = true;
};

}  // namespace game

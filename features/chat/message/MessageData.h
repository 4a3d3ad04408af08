#pragma once
// The message centre's message records: one class per kind of message the server sends
// (`MessageDataType`), built from the list reply's items, and the sub-messages (what pets
// and mini shields did) listed under a message. A record fixes the texts, icons and
// sender its line shows, whether it waits for the player (and so counts in the manager's
// `systemRewardCount`) and what its button does.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerBaseData.h"
#include "engine/EngineFwd.h"

namespace google::protobuf {
class Message;
template <class T>
class RepeatedPtrField;
}
namespace pb {
class MessageCenterMessageItem;
class MessageCenterMessageItemSubMessage;
}  // namespace pb

namespace game {

enum class MessageDataType : int {
    AttackDefense = 2,
    AttackDamage = 3,
    AttackDestroy = 4,
    Steal = 5,
    SystemMessage = 6,
    PetRepair = 10,
    Union = 11,
    EmptyPlanet = 14,
    InviteReward = 101,
    SystemReward1 = 102,
    SystemReward2 = 103,
    RecallReward = 104,
    CanEditReward = 106,
    InviteActionReward = 108,
    InviteFollowUpReward = 109,
    FriendHelp = 117,
    Recruitment = 118,
    Pet = 201,
    DungeonInvite = 400,
    DungeonReward = 401,
    Ask = 1001,
};

// ---- sub-messages ----

class SubMessageData {
public:
    virtual ~SubMessageData() = default;
    // One entry per known `subType`, in order; other kinds are skipped.
    static std::vector<std::shared_ptr<SubMessageData>> ParseSubMessage(
        const google::protobuf::RepeatedPtrField<pb::MessageCenterMessageItemSubMessage>& subMessages);

    std::string ShowName() const;
    virtual std::shared_ptr<engine::assets::Sprite> IconSprite() const { return nullptr; }
    virtual std::string MsgContent() const { return {}; }

    std::string name;
};

// The pet kinds share the pet icon of their pet.
class SubMessageData_Pet : public SubMessageData {
public:
    std::shared_ptr<engine::assets::Sprite> IconSprite() const override;
    std::int32_t petID = 0;
};
class SubMessageData_GoldFish final : public SubMessageData_Pet {
public:
    std::string MsgContent() const override;
    std::int32_t petAddMoney = 0;
};
class SubMessageData_ElectricEel final : public SubMessageData_Pet {
public:
    std::string MsgContent() const override;
    bool hasShield = false;
};
class SubMessageData_Turtle final : public SubMessageData_Pet {
public:
    std::string MsgContent() const override;
    std::uint32_t defenseType = 0;
};
class SubMessageData_Octopus final : public SubMessageData_Pet {
public:
    std::string MsgContent() const override;
};
class SubMessageData_PetStar final : public SubMessageData_Pet {
public:
    std::string MsgContent() const override;
};
class SubMessageData_Shark final : public SubMessageData_Pet {
public:
    std::string MsgContent() const override;
};
class SubMessageData_MiniShield final : public SubMessageData {
public:
    static constexpr int IconId = 100;
    std::shared_ptr<engine::assets::Sprite> IconSprite() const override;
    std::string MsgContent() const override;
};

// ---- messages ----

class MessageData {
public:
    static constexpr const char* LogTag = "MessageData";
    static constexpr std::int64_t NoExpireFlag = -1;
    // The last list reply's server time, the reference of every record's age.
    static inline std::uint32_t ServerTime = 0;

    struct Parsed {
        std::vector<std::shared_ptr<MessageData>> records;
        int systemRewardCount = 0;  // records whose kind waits for an action
    };
    // One record per item, in order, of the class its type names (a plain record for an
    // unknown type); sets ServerTime. The manager takes the records and the count over.
    static Parsed ParseData(const google::protobuf::RepeatedPtrField<pb::MessageCenterMessageItem>& messageList,
                            std::uint32_t rspServerTime);
    // The record of one item (common part, then the kind's own).
    static std::shared_ptr<MessageData> Create(const pb::MessageCenterMessageItem& item);

    virtual ~MessageData() = default;

    virtual std::string ShowName() const;
    virtual bool IsShowStarNum() const { return true; }
    virtual std::string GetHandleButtonText() const;
    virtual bool IsShowHandleButton() const { return false; }
    // Starts the kind's action; `getRewardCallback` hears whether a claim succeeded.
    virtual void OnClickHandleButton(std::function<void(bool)> getRewardCallback);
    // Whether building this kind adds one to the manager's systemRewardCount.
    virtual bool CountsAsReward() const { return false; }

    std::string Uid() const { return std::to_string(SenderBaseData.Uid); }
    bool IsFriend() const { return _friendType >= 1 && _friendType <= 9; }
    // Empty without expiry, else the time left as "hh:mm:ss" (0 once passed).
    std::string CountDownText() const;
    static std::string GetIdentityPostfix(bool isSelf, bool isFriend);
    bool IsUnionType() const { return Type == MessageDataType::Union; }
    bool IsAskType() const { return Type == MessageDataType::Ask; }
    bool HeadNeedStarAndBound() const;

    MessageDataType Type{};
    PlayerBaseData SenderBaseData;
    std::int32_t Id = 0;
    std::string TimeString;
    std::string SpecialIconKey;
    std::string InsetKey;
    std::string MsgContent;
    std::int32_t _friendType = 0;
    std::vector<std::shared_ptr<SubMessageData>> subMessageList;
    std::int64_t _expireTimestamp = NoExpireFlag;

protected:
    // The kind's own construction, after the common part.
    virtual void Build(const pb::MessageCenterMessageItem&) {}
    // The payload in `specData`, decoded into `payload`; bytes that do not decode leave
    // the default payload and a log line.
    static void DecodePayload(const pb::MessageCenterMessageItem& item, google::protobuf::Message& payload);

private:
    void BuildCommon(const pb::MessageCenterMessageItem& item);
};

class MessageData_AttackCommon : public MessageData {
public:
    std::int32_t fireType = 0;

protected:
    explicit MessageData_AttackCommon(const char* stem, const char* insetKey) : _stem(stem), _insetKey(insetKey) {}
    void Build(const pb::MessageCenterMessageItem& item) override;

private:
    const char* _stem;
    const char* _insetKey;
};
class MessageData_AttackDefense final : public MessageData_AttackCommon {
public:
    MessageData_AttackDefense() : MessageData_AttackCommon("UI.msg.tryAttack", "defensed") {}
};
class MessageData_AttackDamage final : public MessageData_AttackCommon {
public:
    MessageData_AttackDamage() : MessageData_AttackCommon("UI.msg.damage", "damaged") {}
};
class MessageData_AttackDestroy final : public MessageData_AttackCommon {
public:
    MessageData_AttackDestroy() : MessageData_AttackCommon("UI.msg.destroy", "destroyed") {}
};

class MessageData_Steal final : public MessageData {
protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_SystemMessage final : public MessageData {
public:
    bool IsShowStarNum() const override { return false; }
    std::string _title;

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_PetRepair final : public MessageData {
protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_Union final : public MessageData {
protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_EmptyPlanet final : public MessageData {
public:
    bool IsShowStarNum() const override { return false; }

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

// The kinds with a reward to fetch: counted, no star count, a button.
class MessageData_RewardBase : public MessageData {
public:
    bool IsShowStarNum() const override { return false; }
    bool IsShowHandleButton() const override { return true; }
    bool CountsAsReward() const override { return true; }
};

class MessageData_InviteReward final : public MessageData_RewardBase {
public:
    std::string GetHandleButtonText() const override;
    void OnClickHandleButton(std::function<void(bool)> getRewardCallback) override;

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_SystemReward1 : public MessageData_RewardBase {
public:
    std::string ShowName() const override { return SenderBaseData.Name; }

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
    // 103 keeps the unknown text without a reward description.
    virtual bool TextNeedsDescription() const { return false; }
};
class MessageData_SystemReward2 final : public MessageData_SystemReward1 {
protected:
    bool TextNeedsDescription() const override { return true; }
};

class MessageData_RecallReward final : public MessageData_RewardBase {
public:
    std::string GetHandleButtonText() const override;
    void OnClickHandleButton(std::function<void(bool)> getRewardCallback) override;

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_CanEditReward final : public MessageData_RewardBase {
public:
    std::string ShowName() const override { return _title; }
    std::string _title;

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_InviteActionReward final : public MessageData_RewardBase {
public:
    std::string GetHandleButtonText() const override;
    void OnClickHandleButton(std::function<void(bool)> getRewardCallback) override;

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_InviteFollowUpReward final : public MessageData_RewardBase {
public:
    bool IsShowStarNum() const override { return true; }
};

class MessageData_FriendHelp final : public MessageData {
public:
    std::string GetHandleButtonText() const override;
    bool IsShowHandleButton() const override { return true; }
    void OnClickHandleButton(std::function<void(bool)> getRewardCallback) override;

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_Recruitment final : public MessageData {
protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_Pet final : public MessageData {
protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_DungeonInvite final : public MessageData {
public:
    std::string ShowName() const override { return SenderBaseData.Name; }
    bool IsShowStarNum() const override { return false; }
    std::string GetHandleButtonText() const override;
    bool IsShowHandleButton() const override { return _isOpen; }
    void OnClickHandleButton(std::function<void(bool)> getRewardCallback) override;
    bool CountsAsReward() const override { return true; }
    bool _isOpen = false;

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_DungeonReward final : public MessageData {
public:
    std::string ShowName() const override { return SenderBaseData.Name; }
    bool IsShowStarNum() const override { return false; }
    std::string GetHandleButtonText() const override;
    bool IsShowHandleButton() const override;
    void OnClickHandleButton(std::function<void(bool)> getRewardCallback) override;

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

class MessageData_Ask final : public MessageData {
public:
    std::string ShowName() const override { return SenderBaseData.Name; }
    bool IsShowStarNum() const override { return false; }
    bool CountsAsReward() const override { return true; }
    std::string askUrl;

protected:
    void Build(const pb::MessageCenterMessageItem& item) override;
};

}  // namespace game

#pragma once
// What a feature hands the ask-for-help window: the friends to offer (sorted when the
// record is built), what sending means, texts, colours, an optional union section and an
// optional invite button. The builder operations return the record.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/FriendEntry.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

enum class BtnColor : std::int32_t { Orange = 0, Green = 1 };

class AskHelpWinParams {
public:
    using FriendPtr = std::shared_ptr<IFriendEntry>;
    // The share type of the friend invitation.
    static constexpr std::int32_t ShareTypeFriendInvite = 7;

    AskHelpWinParams(std::vector<FriendPtr> friendList, std::function<void(const std::vector<FriendPtr>&)> onFriendSendClick,
                     std::function<void(const FriendPtr&)> onFriendNotifyClick);

    AskHelpWinParams& SetUnionInfo(std::function<void()> onUnionSendClick,
                                   std::function<bool()> setSendButtonColorfulDelegate, std::string description);
    AskHelpWinParams& SetStyle(std::string txtTitle, std::string txtBtn, BtnColor btnColor);
    AskHelpWinParams& SetTopInsert(engine::GameObject* prefab);
    AskHelpWinParams& SetDefaultSelectAllDelegate(std::function<bool()> isDefaultSelectAll);
    AskHelpWinParams& SetAskHelpButtonGuideTargetAction(std::function<void(engine::Transform&)> action);
    AskHelpWinParams& SetInviteFriendShareType(std::int32_t shareType);

    bool IsUnionSendButtonActive() const { return !_isUnionSendButtonColorful || _isUnionSendButtonColorful(); }
    int GetShowItemCount() const { return static_cast<int>(friendList.size()); }
    bool IsSelectAll() const { return !_isDefaultSelectAll || _isDefaultSelectAll(); }

    // Online first, then social-network friends, then more stars, then the lower user
    // id; the same user compares equal.
    static int Sort(const FriendPtr& a, const FriendPtr& b);

    engine::Ref<engine::GameObject> TopInsertPrefab;
    bool IsShowUnion = false;
    std::function<void()> OnUnionSendClick;
    std::string UnionDescription;
    std::vector<FriendPtr> friendList;
    std::function<void(const std::vector<FriendPtr>&)> OnFriendSendClick;
    std::function<void(const FriendPtr&)> OnFriendNotifyClick;
    bool ShowInviteFriendButton = false;
    std::int32_t InviteFriendType = ShareTypeFriendInvite;
    std::string TxtTitle;
    std::string TxtBtn;
    std::function<void(engine::Transform&)> SetupInviteButtonGuideTarget;
    BtnColor BottomBtnColor = BtnColor::Orange;

private:
    std::function<bool()> _isUnionSendButtonColorful;
    std::function<bool()> _isDefaultSelectAll;
};

}  // namespace game

#pragma once
// What the invite widgets and the windows with an invite entrance ask of the social
// feature's invitation activity: today's sends and their maxima per way, the send reward
// and its claim, the invite-friends window and whether its entrance may show. Until the
// activity provides it, every count and maximum is 0, there is no reward, the entrance
// stays hidden and the actions do nothing.

#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "ui/ShareTypes.h"
#include "ui/WinClosed.h"

namespace game {

class RewardData;

class IInvites {
public:
    static constexpr std::string_view ServiceName = "IInvites";
    static IInvites& Null();
    virtual ~IInvites() = default;

    // The invite window's close callback: true when the window showed its reward.
    using InvitePanelClose = WinCloseCallback<bool>;

    // Today's sends by dialogue and by messenger, and their maxima (InviteMgr).
    virtual int DialogueSendCount() = 0;
    virtual int DialogueSendMax() = 0;
    virtual int MessengerSendCount() = 0;
    virtual int MessengerSendMax() = 0;
    // The reward of a send by that way; null when there is none.
    virtual std::shared_ptr<const RewardData> GetSendInviteReward(ShareWay way) = 0;
    // Claim the send reward; the callback (which may be empty) runs when the claim ends.
    virtual void RequestSendDialogueInviteReward(std::function<void()> callback) = 0;
    virtual void RequestSendShareInviteReward(std::function<void()> callback) = 0;
    // Opens the invite-friends window with the kind when it may show.
    virtual void OpenInvitePanel(ShareType type, InvitePanelClose onClose) = 0;
    // The invite panel may show and the kind can be shared by either way.
    virtual bool CanShowInviteEntrance(ShareType type) = 0;
};

}  // namespace game

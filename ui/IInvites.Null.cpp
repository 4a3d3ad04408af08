/*
 * Fallback for the invitation activity, answering with zeros, a null reward and a hidden entrance.
 */
#include "ui/IInvites.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullInvites final : public NullService<IInvites> {
public:
    int DialogueSendCount() override { return Missing("DialogueSendCount", 0); }
    int DialogueSendMax() override { return Missing("DialogueSendMax", 0); }
    int MessengerSendCount() override { return Missing("MessengerSendCount", 0); }
    int MessengerSendMax() override { return Missing("MessengerSendMax", 0); }
    // Null here means no reward, so callers must test the pointer before reading it.
    std::shared_ptr<const RewardData> GetSendInviteReward(ShareWay) override {
        return Missing("GetSendInviteReward", nullptr);
    }
    // The callback is dropped without being run, here and in the next two methods, so no caller
    // may depend on it to continue.
    void RequestSendDialogueInviteReward(std::function<void()>) override { Missing("RequestSendDialogueInviteReward"); }
    void RequestSendShareInviteReward(std::function<void()>) override { Missing("RequestSendShareInviteReward"); }
    void OpenInvitePanel(ShareType, InvitePanelClose) override { Missing("OpenInvitePanel"); }
    bool CanShowInviteEntrance(ShareType) override { return Missing("CanShowInviteEntrance", false); }
};

}  // namespace

IInvites& IInvites::Null() { return NullInstance<NullInvites>(); }
ISLAND_SERVICE(IInvites);

}  // namespace game

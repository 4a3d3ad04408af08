#include "ui/IInvites.h"

#include "core/Services.h"

namespace game {

namespace {

class NullInvites final : public IInvites {
public:
    int DialogueSendCount() override { return Zero("DialogueSendCount"); }
    int DialogueSendMax() override { return Zero("DialogueSendMax"); }
    int MessengerSendCount() override { return Zero("MessengerSendCount"); }
    int MessengerSendMax() override { return Zero("MessengerSendMax"); }
    std::shared_ptr<const RewardData> GetSendInviteReward(ShareWay) override {
        Services::LogMissing(ServiceName, "GetSendInviteReward");
        return nullptr;
    }
    void RequestSendDialogueInviteReward(std::function<void()>) override {
        Services::LogMissing(ServiceName, "RequestSendDialogueInviteReward");
    }
    void RequestSendShareInviteReward(std::function<void()>) override {
        Services::LogMissing(ServiceName, "RequestSendShareInviteReward");
    }
    void OpenInvitePanel(ShareType, InvitePanelClose) override { Services::LogMissing(ServiceName, "OpenInvitePanel"); }
    bool CanShowInviteEntrance(ShareType) override {
        Services::LogMissing(ServiceName, "CanShowInviteEntrance");
        return false;
    }

private:
    static int Zero(std::string_view method) {
        Services::LogMissing(ServiceName, method);
        return 0;
    }
};

}  // namespace

IInvites& IInvites::Null() {
    static NullInvites null;
    return null;
}
ISLAND_SERVICE(IInvites);

}  // namespace game

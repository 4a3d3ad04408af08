#pragma once
// Invites as a test scripts them: nothing sent and no reward, each opening of the invite
// panel recorded (and whether one came with a close callback), each entrance asked about
// recorded, the entrance shown unless told.

#include <memory>
#include <vector>

#include "ui/IInvites.h"

namespace game::test {

class RecordingInvites : public IInvites {
public:
    int DialogueSendCount() override { return 0; }
    int DialogueSendMax() override { return 0; }
    int MessengerSendCount() override { return 0; }
    int MessengerSendMax() override { return 0; }
    std::shared_ptr<const RewardData> GetSendInviteReward(ShareWay) override { return nullptr; }
    void RequestSendDialogueInviteReward(std::function<void()>) override {}
    void RequestSendShareInviteReward(std::function<void()>) override {}
    void OpenInvitePanel(ShareType type, InvitePanelClose onClose) override {
        opened.push_back(type);
        withCallback = withCallback || static_cast<bool>(onClose);
    }
    bool CanShowInviteEntrance(ShareType type) override {
        asked.push_back(type);
        return entrance;
    }

    bool entrance = true;
    std::vector<ShareType> opened, asked;
    bool withCallback = false;
};

}  // namespace game::test

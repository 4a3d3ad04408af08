#pragma once
// Bases for tests' fakes of the services this layer owns: every method answers as the
// service's null object does, so a fake overrides only what its test is about.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/IInvites.h"
#include "ui/IRewardPreview.h"

namespace game::test {

class IdleRewardPreview : public IRewardPreview {
public:
    void ShowForRewardPreviewItem(const RewardData& reward, const std::vector<engine::GameObject*>& items) override {
        Null().ShowForRewardPreviewItem(reward, items);
    }
    std::shared_ptr<const RewardData> CreatePropertyReward(const std::string& key, int value, int param) override {
        return Null().CreatePropertyReward(key, value, param);
    }
    bool ContainsReward(const RewardData& reward, const std::string& key) override {
        return Null().ContainsReward(reward, key);
    }
    void AutoLoadPreviewItem(const RewardData& reward, engine::GameObject& itemTemplate, engine::Transform& parent,
                             std::vector<engine::GameObject*>& items) override {
        Null().AutoLoadPreviewItem(reward, itemTemplate, parent, items);
    }
    void SetPreviewItem(engine::GameObject& item, const RewardDetailData& detail) override {
        Null().SetPreviewItem(item, detail);
    }
    engine::Routine SetRewardIcon(engine::ui::Image& image, std::shared_ptr<const RewardDetailData> detail) override {
        return Null().SetRewardIcon(image, std::move(detail));
    }
};

class IdleInvites : public IInvites {
public:
    int DialogueSendCount() override { return Null().DialogueSendCount(); }
    int DialogueSendMax() override { return Null().DialogueSendMax(); }
    int MessengerSendCount() override { return Null().MessengerSendCount(); }
    int MessengerSendMax() override { return Null().MessengerSendMax(); }
    std::shared_ptr<const RewardData> GetSendInviteReward(ShareWay way) override {
        return Null().GetSendInviteReward(way);
    }
    void RequestSendDialogueInviteReward(std::function<void()> done) override {
        Null().RequestSendDialogueInviteReward(std::move(done));
    }
    void RequestSendShareInviteReward(std::function<void()> done) override {
        Null().RequestSendShareInviteReward(std::move(done));
    }
    void OpenInvitePanel(ShareType type, InvitePanelClose onClose) override {
        Null().OpenInvitePanel(type, std::move(onClose));
    }
    bool CanShowInviteEntrance(ShareType type) override { return Null().CanShowInviteEntrance(type); }
};

}  // namespace game::test

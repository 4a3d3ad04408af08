/*
 * Forwards the calls of three service interfaces to the null object that each interface's Null()
 * gives, passing the arguments on and returning its answer unchanged. The classes hold no state,
 * so whatever a test wants remembered belongs in its own fake. Since a forwarded call runs on the
 * null object and not on the fake, one overridden method does not alter what the others answer. A
 * pure virtual method added to an interface leaves its class here abstract until a forward is
 * added.
 */
#pragma once
// Bases for tests' fakes of the services this layer owns: every method answers as the
// service's null object does, so a fake overrides only what its test is about.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/UserId.h"
#include "ui/IInvites.h"
#include "ui/IRewardPreview.h"
#include "ui/ISocial.h"

namespace game::test {

// Overriding ContainsReward alone, for example, leaves CreatePropertyReward answering from the
// null object.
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
    // The caller's own list is passed by reference, so any change the null object makes to it is
    // what the caller sees.
    void AutoLoadPreviewItem(const RewardData& reward, engine::GameObject& itemTemplate, engine::Transform& parent,
                             std::vector<engine::GameObject*>& items) override {
        Null().AutoLoadPreviewItem(reward, itemTemplate, parent, items);
    }
    void SetPreviewItem(engine::GameObject& item, const RewardDetailData& detail) override {
        Null().SetPreviewItem(item, detail);
    }
    // The null object's routine is returned as it is; nothing here steps it.
    engine::Routine SetRewardIcon(engine::ui::Image& image, std::shared_ptr<const RewardDetailData> detail) override {
        return Null().SetRewardIcon(image, std::move(detail));
    }
};

// Counts and limits are forwarded separately, so a fake that sets DialogueSendCount still reports
// the null object's DialogueSendMax unless it overrides that too.
class IdleInvites : public IInvites {
public:
    int DialogueSendCount() override { return Null().DialogueSendCount(); }
    int DialogueSendMax() override { return Null().DialogueSendMax(); }
    int MessengerSendCount() override { return Null().MessengerSendCount(); }
    int MessengerSendMax() override { return Null().MessengerSendMax(); }
    std::shared_ptr<const RewardData> GetSendInviteReward(ShareWay way) override {
        return Null().GetSendInviteReward(way);
    }
    // The callback is moved on, so whether and when it runs is up to the null object. A fake that
    // needs to hold it for later overrides this method.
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

class IdleSocial : public ISocial {
public:
    bool HasFriendExceptUnion(UserId uid) override { return Null().HasFriendExceptUnion(uid); }
    void SetHeadPicture(engine::GameObject& head, const std::string& url) override { Null().SetHeadPicture(head, url); }
    // The image pointer is passed on unchecked, null included.
    void SetHeadFrameSprite(std::int32_t frameId, engine::ui::Image* image) override {
        Null().SetHeadFrameSprite(frameId, image);
    }
    void SetHeadStarBarSprite(std::int32_t frameId, engine::ui::Image* image) override {
        Null().SetHeadStarBarSprite(frameId, image);
    }
    // An empty optional is passed back as empty, with no colour put in its place.
    std::optional<engine::Color> StarNumColor(std::int32_t frameId) override { return Null().StarNumColor(frameId); }
    void SetFriendSrcIcon(engine::GameObject& badge, bool isPlatformFriend) override {
        Null().SetFriendSrcIcon(badge, isPlatformFriend);
    }
    std::shared_ptr<engine::assets::Sprite> GetSexIcon(std::int32_t sex) override { return Null().GetSexIcon(sex); }
    bool NameContains(const std::string& name, const std::string& keyword) override {
        return Null().NameContains(name, keyword);
    }
};

}  // namespace game::test

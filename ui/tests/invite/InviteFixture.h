#pragma once
// Set-up for the invite widgets' tests: the social, login and reward services answered
// by fakes that record every call (withdrawn after each test), a player who is a guest or
// not, and an invite block built as its window asset would be.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "state/tests/FakeStartSource.h"
#include "core/Services.h"
#include "state/Global.h"
#include "core/LanguageController.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/InformData.h"
#include "ui/InviteButtons.h"
#include "ui/IAccountBinding.h"
#include "ui/IInvites.h"
#include "ui/ILogin.h"
#include "ui/IPlatformSocial.h"
#include "ui/IRewardPreview.h"
#include "ui/UICdnImage.h"
#include "ui/tests/IdleServices.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game {

// The rewards feature's records as far as these tests need them.
class RewardData {
public:
    explicit RewardData(std::string name) : name(std::move(name)) {}
    std::string name;
};

class RewardDetailData {
public:
    explicit RewardDetailData(std::string key) : PropertyKey(std::move(key)) {}
    std::string PropertyKey;
};

}  // namespace game

namespace game::test {

// A switch entry over a way list: a way is on when listed (None never is).
class FakeSwitch : public IShareSwitchConfig {
public:
    FakeSwitch(std::vector<ShareWay> ways, bool reward) : ways_(std::move(ways)), reward_(reward) {}
    bool IsShareEnable(ShareWay way) const override {
        return way != ShareWay::None && std::find(ways_.begin(), ways_.end(), way) != ways_.end();
    }
    bool IsRewardEnable() const override { return reward_; }
    const std::vector<ShareWay>& wayList() const override { return ways_; }

private:
    std::vector<ShareWay> ways_;
    bool reward_;
};

class InviteTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        ProvideStartSource();
        LanguageController::Instance()->set_LanguageDict({
            {"InviteButton.ExtraButton.ShareLocal", "More ways"},
            {"InviteButton.ExtraButton.ShareAll", "Messenger"},
            {"InviteButton.ExtraButton.Dialogue", "Post"},
        });
        ProvideFakes();
    }

    // The platform manager over the configured switch entries; records the invitations.
    class FakePlatformSocial final : public IPlatformSocial {
    public:
        explicit FakePlatformSocial(InviteTest& test) : t(test) {}
        ShareSwitchConfigPtr GetShareSwitchConfig(ShareType type) override {
            auto it = t.switches.find(type);
            return it == t.switches.end() ? nullptr : it->second;
        }
        void Invite(ShareParam param) override { t.invites.push_back(std::move(param)); }
        InviteTest& t;
    };

    // The invitation activity over the fixture's counts and rewards.
    class FakeInvites final : public IInvites {
    public:
        explicit FakeInvites(InviteTest& test) : t(test) {}
        int DialogueSendCount() override { return t.dialogueCount; }
        int DialogueSendMax() override { return t.dialogueMax; }
        int MessengerSendCount() override { return t.messengerCount; }
        int MessengerSendMax() override { return t.messengerMax; }
        std::shared_ptr<const RewardData> GetSendInviteReward(ShareWay way) override {
            t.askedRewards.push_back(way);
            if (way == ShareWay::Dialogue) return t.dialogueReward;
            return way == ShareWay::ShareAll ? t.messengerReward : nullptr;
        }
        // A claim counts the send, as the invitation activity does, then answers.
        void RequestSendDialogueInviteReward(std::function<void()> done) override {
            t.claims.push_back(ShareWay::Dialogue);
            ++t.dialogueCount;
            if (done) done();
        }
        void RequestSendShareInviteReward(std::function<void()> done) override {
            t.claims.push_back(ShareWay::ShareAll);
            ++t.messengerCount;
            if (done) done();
        }
        void OpenInvitePanel(ShareType type, InvitePanelClose onClose) override {
            t.invitePanels.push_back(type);
            t.panelCloseGiven.push_back(static_cast<bool>(onClose));
        }
        bool CanShowInviteEntrance(ShareType type) override {
            return t.entranceShown && type == ShareType::FriendInvite;
        }
        InviteTest& t;
    };

    class FakeLogin final : public ILogin {
    public:
        explicit FakeLogin(InviteTest& test) : t(test) {}
        void ReloginWithGuestDataBind() override { ++t.relogins; }
        InviteTest& t;
    };

    class FakeAccountBinding final : public IAccountBinding {
    public:
        explicit FakeAccountBinding(InviteTest& test) : t(test) {}
        engine::Routine ShowGuestAccountBinding() override { return CountBinding(&t); }
        InviteTest& t;
    };

    // Fills fixed preview items by name; the rest as without the reward feature.
    class FakeRewards : public IdleRewardPreview {
    public:
        explicit FakeRewards(InviteTest& test) : t(test) {}
        void ShowForRewardPreviewItem(const RewardData& reward,
                                      const std::vector<engine::GameObject*>& items) override {
            for (engine::GameObject* item : items) t.previews.push_back(reward.name + "@" + item->name());
        }
        InviteTest& t;
    };

    void ProvideFakes() {
        Services::Provide<IPlatformSocial>(fakePlatformSocial_, this);
        Services::Provide<IInvites>(fakeInvites_, this);
        Services::Provide<ILogin>(fakeLogin_, this);
        Services::Provide<IAccountBinding>(fakeAccountBinding_, this);
        Services::Provide<IRewardPreview>(fakeRewards_, this);
    }
    // As when the social feature and the client's login are not there.
    static void WithdrawSocial() {
        Services::Remove<IPlatformSocial>();
        Services::Remove<IInvites>();
        Services::Remove<ILogin>();
        Services::Remove<IAccountBinding>();
    }
    static void WithdrawRewards() { Services::Remove<IRewardPreview>(); }

    static engine::Routine CountBinding(InviteTest* self) {
        ++self->bindings;
        co_return;
    }

    void Configure(ShareType type, std::vector<ShareWay> ways, bool reward) {
        switches[type] = std::make_shared<FakeSwitch>(std::move(ways), reward);
    }

    // A button with a CDN picture that downloads without the loading cover.
    engine::ui::Button* CdnButton(const std::string& name, engine::GameObject* parent, bool bubble = false) {
        engine::GameObject* go = UiObject(name, parent);
        go->AddComponent<engine::ui::Image>();
        go->AddComponent<UICdnImage>()->_showLoading = false;
        if (bubble) UiObject("Bubble", go);
        return go->AddComponent<engine::ui::Button>();
    }

    // The base block: "Buttons" with the three ways (bubbles over dialogue and share) and
    // the binding button beside it.
    template <class T = InviteButtons>
    T* MakeBlock() {
        engine::GameObject* root = UiObject("Invite");
        engine::GameObject* row = UiObject("Buttons", root);
        auto* block = root->AddComponent<T>();
        block->_bindBtn = CdnButton("Bind", root);
        block->_dialogueBtn = CdnButton("Dialogue", row, true);
        block->_shareBtn = CdnButton("Share", row, true);
        block->_localShareBtn = CdnButton("LocalShare", row);
        block->_dialogueBtnKey = "InviteBtn.Dialogue";
        block->_shareBtnKey = "InviteBtn.Share";
        block->_localShareBtnKey = "InviteBtn.Local";
        block->_dialogueDefaultSprite = SpriteOf(11, 12);
        block->_shareDefaultSprite = SpriteOf(21, 22);
        block->_localShareDefaultSprite = SpriteOf(31, 32);
        return block;
    }

    // The horizontal block: left and right picture buttons with bubbles, and a text button.
    InviteButtons_CustomHorizontal* MakeHorizontal() {
        auto* block = MakeBlock<InviteButtons_CustomHorizontal>();
        engine::GameObject* row = block->transform().Find("Buttons") ? &block->transform().Find("Buttons")->gameObject()
                                                                      : nullptr;
        block->_leftButton = CdnButton("Left", row, true);
        block->_rightButton = CdnButton("Right", row, true);
        engine::GameObject* extra = UiObject("Extra", row);
        block->_extraButton = extra->AddComponent<engine::ui::Button>();
        block->_extraButtonText = UiObject("Label", extra)->AddComponent<engine::ui::Text>();
        return block;
    }

    // Visible as far as the scene goes: active itself and under active parents.
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static engine::GameObject* Bubble(engine::ui::Button* button) {
        engine::Transform* t = button ? button->transform().Find("Bubble") : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    static UICdnImage* Cdn(engine::ui::Button* button) { return button->gameObject().GetComponent<UICdnImage>(); }

    std::map<ShareType, ShareSwitchConfigPtr> switches;
    std::vector<ShareParam> invites;
    int dialogueCount = 0, dialogueMax = 0, messengerCount = 0, messengerMax = 0;
    std::shared_ptr<const RewardData> dialogueReward, messengerReward;
    std::vector<ShareWay> askedRewards;
    std::vector<ShareWay> claims;
    std::vector<ShareType> invitePanels;
    std::vector<bool> panelCloseGiven;
    int relogins = 0;
    bool entranceShown = true;
    int bindings = 0;
    std::vector<std::string> previews;

    FakePlatformSocial fakePlatformSocial_{*this};
    FakeInvites fakeInvites_{*this};
    FakeLogin fakeLogin_{*this};
    FakeAccountBinding fakeAccountBinding_{*this};
    FakeRewards fakeRewards_{*this};
};

}  // namespace game::test

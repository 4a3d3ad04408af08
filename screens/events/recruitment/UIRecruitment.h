#pragma once
// Recruitment's windows: the recruitment window (117, "DynamicModules/Recruitment/UIRecruitment")
// with one slot per card, the invite button and the activation text; and the card window
// (118, "DynamicModules/Recruitment/UIRecruitmentCard"), one recruit with the actions its
// state allows. Closing a card window confirms a new recruit and presents the next one.

#include <any>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/recruitment/RecruitData.h"
#include "ui/WindowBase.h"

namespace game {
class HeadImage;
class ObjectCache;
class RewardPreviewItem;
class ShareReward;
class UICdnImage;
namespace map {
class HeadClickUtils;
}
}  // namespace game

namespace game::recruitment {

// One slot: "Empty" (its "Name", "Earnings", "Icon") or "Filled" (its "Name",
// "Earnings", "Icon", "Status", "Head" and the button "Check").
class RecruitmentItem : public engine::Component {
public:
    void Awake() override;
    // `icon` is the role's sprite, or null: the icon then stays hidden.
    void SetCard(RecruitCardPtr card, std::shared_ptr<engine::assets::Sprite> icon = nullptr);
    const RecruitCardPtr& Card() const { return _card; }
    bool IsFilledShown() const;
    engine::ui::Button* CheckButton() const { return _checkBtn.get(); }

private:
    RecruitCardPtr _card;
    engine::Ref<engine::GameObject> _empty, _filled;
    engine::Ref<engine::ui::Text> _emptyName, _emptyEarnings, _name, _earnings, _status;
    engine::Ref<engine::ui::Image> _emptyIcon, _icon;
    engine::Ref<HeadImage> _head;
    engine::Ref<engine::ui::Button> _checkBtn;
};

class UIRecruitment : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Recruitment/UIRecruitment";

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;

    void OnClickInvite();
    // The platform invite's result: a success claims the invite's share reward while it lasts.
    void OnInviteResult(bool success);
    const std::vector<RecruitmentItem*>& Slots() const { return _slots; }
    engine::ui::Text* DescText() const { return _desc.get(); }
    engine::GameObject* InviteButton() const { return _inviteGO.get(); }
    UICdnImage* InvitePicture() const { return _invitePic.get(); }
    // The invite's share-reward bubble: its preview item, hidden without a reward to give.
    RewardPreviewItem* SharePreview() const { return _sharePreview.get(); }

private:
    engine::Routine Fill();
    engine::Routine CountDown();
    void DrawSlots();
    void DrawShareReward();
    void OnShareRewardUpdate();
    void OpenRules();

    std::vector<RecruitmentItem*> _slots;
    engine::Ref<engine::ui::Text> _desc, _timeText;
    engine::Ref<engine::GameObject> _timeGO, _inviteGO;
    engine::Ref<UICdnImage> _invitePic;
    engine::Ref<ObjectCache> _icons;
    engine::Ref<RewardPreviewItem> _sharePreview;
    std::shared_ptr<ShareReward> _shareReward;
    RecruitData* _cards = nullptr;
};

class UIRecruitmentCard : public UIWinOf<RecruitCardPtr> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Recruitment/UIRecruitmentCard";

    void OnAwake() override;
    void OnOpen(const RecruitCardPtr& card) override;
    void OnClose() override;

    bool IsActiviteStatus() const;
    void OnClickLeft();
    void OnClickRight();
    // Fires without the dialog.
    void Fire();
    const RecruitCardPtr& Card() const { return _card; }
    engine::ui::Button* LeftButton() const { return _leftBtn.get(); }
    engine::ui::Text* LeftText() const { return _leftText.get(); }
    engine::ui::Text* RightText() const { return _rightText.get(); }
    map::HeadClickUtils* HeadClick() const { return _headClick.get(); }
    engine::ui::Image* RoleIcon() const { return _roleIcon.get(); }

private:
    void Share();
    void Recall();
    void SetHeadClick();

    RecruitCardPtr _card;
    engine::Ref<engine::ui::Button> _leftBtn, _rightBtn, _shareBtn;
    engine::Ref<engine::ui::Text> _leftText, _rightText, _nick, _gender, _star, _roleName, _earnings, _state;
    engine::Ref<engine::ui::Image> _roleIcon;
    engine::Ref<ObjectCache> _icons;
    engine::Ref<HeadImage> _head;
    engine::Ref<engine::GameObject> _headClickGO;
    engine::Ref<map::HeadClickUtils> _headClick;
};

}  // namespace game::recruitment

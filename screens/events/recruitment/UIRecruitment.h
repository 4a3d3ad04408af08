#pragma once
// Recruitment's windows: the recruitment window (117, "DynamicModules/Recruitment/UIRecruitment")
// with one slot per card, the invite button and the activation text; and the card window
// (118, "DynamicModules/Recruitment/UIRecruitmentCard"), one recruit with the actions its
// state allows. Closing a card window confirms a new recruit and presents the next one.

#include <any>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/recruitment/RecruitData.h"
#include "ui/WindowBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace game {
class HeadImage;
}

namespace game::recruitment {

// One slot: "Empty" (its "Name", "Earnings", "Icon") or "Filled" (its "Name",
// "Earnings", "Icon", "Status", "Head" and the button "Check").
class RecruitmentItem : public engine::Component {
public:
    void Awake() override;
    void SetCard(RecruitCardPtr card);
    const RecruitCardPtr& Card() const { return _card; }
    bool IsFilledShown() const;
    engine::ui::Button* CheckButton() const { return _checkBtn.get(); }

private:
    RecruitCardPtr _card;
    engine::Ref<engine::GameObject> _empty, _filled;
    engine::Ref<engine::ui::Text> _emptyName, _emptyEarnings, _name, _earnings, _status;
    engine::Ref<HeadImage> _head;
    engine::Ref<engine::ui::Button> _checkBtn;
};

class UIRecruitment : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Recruitment/UIRecruitment";

    void OnAwake() override;
    void OnWinEnable() override;
    void OnWinDisable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;

    void OnClickInvite();
    const std::vector<RecruitmentItem*>& Slots() const { return _slots; }
    engine::ui::Text* DescText() const { return _desc.get(); }

private:
    engine::Routine Fill();
    engine::Routine CountDown();
    void DrawSlots(const std::any& = {});
    void OpenRules();

    std::vector<RecruitmentItem*> _slots;
    engine::Ref<engine::ui::Text> _desc, _timeText;
    engine::Ref<engine::GameObject> _timeGO;
    RecruitData* _cards = nullptr;
};

class UIRecruitmentCard : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Recruitment/UIRecruitmentCard";

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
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

private:
    void Share();
    void Recall();

    RecruitCardPtr _card;
    engine::Ref<engine::ui::Button> _leftBtn, _rightBtn, _shareBtn;
    engine::Ref<engine::ui::Text> _leftText, _rightText, _nick, _gender, _star, _roleName, _earnings, _state;
    engine::Ref<HeadImage> _head;
    engine::Ref<engine::GameObject> _headClickGO;
};

}  // namespace game::recruitment

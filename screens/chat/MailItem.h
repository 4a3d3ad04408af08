#pragma once
// One entry of the mail page: the cover (read mark, title, sending day) that expands to
// the detail (sub-title, body, expiry, rewards and their button), and the questionnaire
// entry whose button opens the filled link before it claims.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "core/ProcessState.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class MailData;

class MailItem : public GameComponent {
public:
    static constexpr float TweenDuration = 0.1f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetItem(std::shared_ptr<MailData> data);
    void OnClickBackground();
    virtual void OnClickGetReward();
    bool IsShowingDetail() const { return _isShowingDetail; }
    const std::shared_ptr<MailData>& Data() const { return _mailData; }
    // The mail showing its detail: one at a time, whichever list it is on.
    friend MailItem* CurrentReadMailItem();

    engine::Ref<engine::ui::LayoutElement> _itemLayout;
    engine::Ref<engine::ui::RectTransform> _coverRectTrans, _detailRectTrans;
    engine::Ref<engine::GameObject> _hasReadIconGO, _notReadIconGO, _rewardsRootGO;
    engine::Ref<engine::ui::Text> _titleText, _sendDayText, _subTitleText, _contentText, _expiryDateText,
        _rewardButtonText;
    engine::Ref<engine::ui::Button> _bgButton, _rewardBtutton;
    std::vector<engine::GameObject*> _rewardItemList;

protected:
    virtual void OnAwake() {}
    // Claims this mail's reward; success marks it claimed.
    void ClaimReward();

private:
    void UpdateReadMark();
    void UpdateRewardButton();
    void MarkClaimed();
    void ShowDetail();
    void HideDetail();
    engine::Routine Resize(float toHeight, float toScale);
    void OnRewardStatus(const std::vector<std::int32_t>& ids);

    std::shared_ptr<MailData> _mailData;
    bool _isShowingDetail = false;
    engine::RoutineHandle _tween;
    static inline engine::Ref<MailItem> _currentReadItem;
    static inline const bool s_joined = ProcessState::Join("MailItem.currentRead", [] { _currentReadItem = nullptr; });
};

inline MailItem* CurrentReadMailItem() { return MailItem::_currentReadItem.get(); }

class MailItem_QuestionNaire final : public MailItem {
public:
    void OnClickGetReward() override;
    std::string _url;

protected:
    void OnAwake() override;
};

}  // namespace game

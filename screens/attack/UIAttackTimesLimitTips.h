#pragma once
// Window 46: the target may not be attacked again for now. Confirm sends that friend a
// surrender quiet message; the close and left buttons refuse.

#include <any>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class FriendData;
class InteractTargetDataBase;
class UISmallWin;

class UIAttackTimesLimitTips : public UIWinOf<std::shared_ptr<InteractTargetDataBase>> {
public:
    static constexpr const char* AssetPath = "Common/AttackUI/UIAttackTimesLimitTips";
    static constexpr const char* Tag = "UIAttackTimesLimitTips";
    static constexpr float SentTipSeconds = 2.0f;

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<InteractTargetDataBase>& target) override;

    void OnConfirm();
    void OnRefuse();

    UISmallWin* Frame() const { return _frame.get(); }
    const std::shared_ptr<FriendData>& Friend() const { return _friendData; }

private:
    engine::Ref<UISmallWin> _frame;
    std::shared_ptr<FriendData> _friendData;
};

// A label window assets may show: it grows from half size when shown.
class AttackCannotText : public engine::Component {
public:
    static constexpr float GrowSeconds = 0.5f;
    void SetActive(bool active);
};

}  // namespace game

#pragma once
// The feature-unlock entrance: the icon of the next feature to unlock, "show" when it can
// be unlocked now and "idle" otherwise, played once the main screen is on the wheel
// page. While a feature's own guide runs, an update from the bus leaves the icon;
// the guide's completion queues "shuaxin", whose animation events swap the icon
// ("StartChangeIcon") and end it ("OnAniComplete"). A tap opens the unlock windows (not
// the record's click handling). With nothing left to unlock once the table is in, the
// entrance retires its activity.

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/main/entrance/IUnlockProgress.h"
#include "features/main/entrance/MainEntranceItem.h"

namespace game {

class ObjectCache;

class MainEntranceItem_Unlock : public MainEntranceItem {
public:
    static constexpr const char* ActivityId = "unlock";
    static constexpr const char* ANI_SHOW = "show";
    static constexpr const char* ANI_IDLE = "idle";
    static constexpr const char* ANI_REFRESH = "shuaxin";

    engine::Ref<ObjectCache> _roleAssets;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::anim::Animator> _ani;
    engine::Ref<engine::GameObject> _effectGo;
    engine::Ref<engine::GameObject> _bgEffectGo;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _isPlayAni = false;

    // FucUnlockMgr.CurFucUnlockItemData (IUnlockProgress); none without a manager.
    std::optional<NextUnlock> _fucItemData() const;

    void OnItemAwake() override { InitUI(); }
    void OnItemEnable() override;
    void OnVisibaleChange(bool) override {}
    void SetContent() override { SetContent(false); }
    void InitUI();
    // An update from the bus waits out a feature's guide; a binding does not.
    void SetContent(bool waitOutGuide);
    void SetIcon();
    engine::Routine SetAniState();
    void OnFucTimeToChangeIcon();
    engine::Routine PlayNextState();
    // The refresh animation's events.
    void StartChangeIcon() { SetIcon(); }
    void OnAniComplete() { _isPlayAni = false; }
    void OnClickIcon();
    void OnUIPlayVisibleChanged(bool value);

    bool OnMessage(std::string_view method, std::string_view argument) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static engine::Routine PlayNextState(engine::Ref<MainEntranceItem_Unlock> self);
    void OnIconUpdate() { SetContent(true); }
};

}  // namespace game

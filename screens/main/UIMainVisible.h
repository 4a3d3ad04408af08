/*
 * Declares two independent HUD components. The first takes its page and camera lists as public
 * data and remembers the last target it chose, so events that change nothing start no fade. The
 * second collects its images and star bar in Awake and only repaints them afterwards.
 */
#pragma once
// Parts of the HUD that fade in and out by navigation page, camera status and forced-hide
// requests ("SetUIMainPropVisible"), and the resource bar with a star bar and a row of
// shield images.

#include <any>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/main/UIMainVisibleParam.h"
#include "state/GameCamera.h"
#include "state/INavigation.h"

namespace game {

struct SelectPageChangeParam;
class StarBar;
class StarFlyForUIParam;

class UIMainVisible : public GameComponent {
public:
    static constexpr float TweenFadeDuration = 0.3f;
    using Type = UIMainVisibleType;
    using EventParam = UIMainVisibleParam;

    Type _type = Type::None;
    // Both lists are read on each SetVisible, so a change to them takes effect at the next event
    // or direct call.
    std::vector<NavigationPageIndex> _showPages;
    std::vector<CameraStatus> _hideCamStatus;

    void Init();
    void SetVisible();
    // The target last chosen: it flips when a fade starts, not when it ends.
    bool Visible() const { return _visible; }
    bool ForceHidden() const { return _forceHide; }

    void Awake() override;

private:
    void OnPageChange(const SelectPageChangeParam& change);
    void OnCameraStatus(const CameraStatus& status);
    void OnForceVisible(const UIMainVisibleParam& param);

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _visible = false;
    // Kept apart from _visible, so that lifting it lets page and camera decide again.
    bool _forceHide = false;
};

class MainResourceBar : public GameComponent {
public:
    void InitUI();
    void InitLeftUI(engine::Transform& parent);
    void SetShield();
    engine::Routine ShowStarFly(std::shared_ptr<StarFlyForUIParam> param);
    engine::Routine ShowCardStarFly(std::vector<engine::Vector3> starPositionList, bool isNewCard, float begainScale,
                                    float waitGap);
    const std::vector<engine::Ref<engine::ui::Image>>& ShieldImages() const { return _shieldImageList; }
    StarBar* Bar() const { return _starBar.get(); }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Transform> _transform;
    // In slot order, because SetShield compares the index with the shield count.
    std::vector<engine::Ref<engine::ui::Image>> _shieldImageList;
    engine::Ref<StarBar> _starBar;
};

}  // namespace game

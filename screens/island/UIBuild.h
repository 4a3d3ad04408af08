#pragma once
// The build window: the screen part on the Build page over the player's island. Its
// bottom container holds one part item per building, its top container the island
// title, the progress bar and the gift box. One instance is made from the global assets
// at login and lives for the game; the static members do nothing without it.

#include <any>
#include <memory>
#include <vector>

#include "core/Owner.h"
#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/island/UIUseMiniShield.h"

namespace pb {
class BroadcastFired;
}  // namespace pb
namespace game {
struct SelectPageChangeParam;
}  // namespace game

namespace game::island {

class UIBuildPartItem;
class UIBuildProgress;

class UIBuild : public ComponentSingleton<UIBuild> {
public:
    static constexpr const char* LogTag = "UIBuild";
    static constexpr const char* AssetPath = "Common/UIBuild";
    static constexpr float AniPlayTime = 0.35f;
    static constexpr float AniDelayPalyTime = 0.15f;
    static constexpr float BottomHiddenY = -279.0f;
    static constexpr float TopHiddenY = 180.0f;
    static constexpr float TopHiddenYUnsafeArea = 230.0f;

    // Makes the window from the build window asset of the global assets.
    static void Init();
    static void HandleBuildPartVisibility(bool visible, bool showAni);
    static void HandleProgressVisibility(bool visible, bool showAni);
    // Provides the build manager's IBuildPage (the two above) for `owner`.
    static void ProvideBuildPage(Owner owner);
    // The part item's rectangle of 1-based building `index`, or null.
    static engine::ui::RectTransform* GetBuildItem(int index);
    static bool IsMiniShieldMaskActive();

    void OnAwake() override;
    void Start() override;
    void OnDestroyed() override;

    void RefreshUI();
    void RefreshBuildPart();
    void ShowMiniShiledMask(bool show);
    void OnMiniShieldBtnClick();

    const std::vector<UIBuildPartItem*>& PartItems() const { return _buildPartItemList; }
    UIBuildProgress* Progress() const { return _buildProgress; }
    engine::GameObject* MiniShieldButton() const { return _miniShieldBtn; }
    engine::GameObject* Mask() const { return _maskTrans; }

private:
    void HandleBottomContainerVisibility(bool visible, bool showAni);
    void HandelUIMainVisible(bool visible, bool showAni);
    void HandleMiniShieldBtnVisibility();
    void PlayInsetAnimation(const UIUseMiniShield::OpenParam& param);
    void OnMaskClick();

    void OnSelectPageChange(const SelectPageChangeParam& change);
    void OnFullRefresh();
    void OnAttacked(const std::shared_ptr<const pb::BroadcastFired>& fired);
    void OnPartRefresh();
    void OnMiniShieldChanged();
    void OnHideMiniShieldUseUI(const MiniShieldUseEnded& ended);
    void OnNewbieGuideFinish();


    engine::ui::RectTransform* _topContainerRectTrans = nullptr;
    engine::ui::RectTransform* _bottomContainerRectTrans = nullptr;
    UIBuildProgress* _buildProgress = nullptr;
    engine::GameObject* _miniShieldBtn = nullptr;
    engine::ui::Text* _miniShieldNumText = nullptr;
    engine::RoutineHandle _swipeLock;
    engine::GameObject* _maskTrans = nullptr;
    engine::GameObject* _miniShieldFlyAniTrans = nullptr;
    engine::GameObject* _buildPartTemplate = nullptr;
    std::vector<UIBuildPartItem*> _buildPartItemList;
    std::vector<engine::GameObject*> _maskCopies;
    int _lastInsetBuildingIndex = -1;
};

}  // namespace game::island

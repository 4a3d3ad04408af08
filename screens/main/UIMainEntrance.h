#pragma once
// The window of the two entrance columns (window 6). The columns slide out of view while
// the main screen is hidden or the novice guide runs, and slide back in with the main
// screen or when the guide finishes; the last slide asked for wins.

#include <any>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class UIMainEntrance : public UIWin {
public:
    static constexpr const char* AssetPath = "Common/MainEntrance/UIMainEntrance";
    static constexpr float LeftShowPosX = 0;
    static constexpr float LeftHidePosX = -120;
    static constexpr float RightShowPosX = 0;
    static constexpr float RightHidePosX = 120;

    engine::ui::RectTransform* _leftRectTrans = nullptr;
    engine::ui::RectTransform* _rightRectTrans = nullptr;

    void OnAwake() override;
    void InitUI();
    void OnWinEnable() override;
    void OnUIPlayVisibleChanged(bool value);
    static void ChangeVisible(engine::ui::RectTransform* column, bool visible, float showPosX, float hidePosX);
    void OnNewbieGuideFinish();
};

}  // namespace game

#pragma once
// The overlay every guide draws on (its mask, finger, hands and dialog box), as the guide
// engine drives it. The guide's screens provide it; until then no guide shows anything,
// and steps that need the overlay end as they do when it fails to load.
//
// Each operation does nothing while the overlay is not loaded.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "features/guide/GuideConfigItems.h"
#include "features/guide/GuideTypes.h"

namespace game {

class IGuideOverlay {
public:
    static constexpr std::string_view ServiceName = "IGuideOverlay";
    static IGuideOverlay& Null();
    virtual ~IGuideOverlay() = default;

    // Loads the overlay when it is not there yet, and readies its parts for a guide.
    virtual engine::Routine Initialize() = 0;
    virtual bool IsLoaded() = 0;
    // The name of the guide that runs now (empty between guides).
    virtual void SetCurrentGuide(const std::string& name) = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;

    virtual void ShowMask(bool animation, GuideTargetID maskKey) = 0;
    virtual void HideMask(bool animation) = 0;
    virtual void ShowMaskTarget(GuideTargetID maskKey) = 0;
    virtual void SetMaskActive(bool isShow) = 0;
    virtual void SetMaskCanClick(bool canClick) = 0;
    virtual void ShowTopMask(GuideTargetID maskKey) = 0;
    virtual void HideTopMask() = 0;

    virtual void ShowFinger(GuideTargetID fingerKey, float showDelay) = 0;
    virtual void ShowFingerSyn(GuideTargetID fingerKey, float showDelay) = 0;
    virtual void ShowLongPress(GuideTargetID fingerKey, float showDelay) = 0;
    virtual void HideFinger() = 0;
    virtual void ShowSwipe(bool isLeft, float delay) = 0;
    virtual void HideSwipe() = 0;
    virtual void ShowDrag(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, float delay) = 0;
    virtual void ShowSlidingAround(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, bool isLeft,
                                   float delay, float nextDelay) = 0;
    virtual void HideDrag() = 0;

    // Ends once the line has been read (a tap or its display time).
    virtual engine::Routine ShowDialog(std::shared_ptr<DialogConfigItem> item) = 0;
    virtual void ShowDialogSyn(std::shared_ptr<DialogConfigItem> item) = 0;
    virtual void HideDialog() = 0;
    // Ends once the card's confirm button is pressed.
    virtual engine::Routine ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem> item) = 0;
    // The mask hole's height on the screen, where an introduce card places itself.
    virtual float GetPosY() = 0;
};

}  // namespace game

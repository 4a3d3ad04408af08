/*
 * Supplies the IGuideOverlay that draws nothing, which IGuideOverlay::Null hands out. Each
 * operation passes its own name to Missing, together with a neutral result where the caller
 * expects one. Routines end without waiting for a tap or a button, so a guide that awaits a dialog
 * here moves on.
 */
#include "features/guide/IGuideOverlay.h"

#include "core/NullService.h"

namespace game {

namespace {

// Gives the routine-returning operations something valid to await that finishes without a wait of
// its own.
engine::Routine Nothing() { co_return; }

class NullGuideOverlay final : public NullService<IGuideOverlay> {
public:
    engine::Routine Initialize() override { return Missing("Initialize", Nothing()); }
    // False tells the guide engine that there is no overlay, even after Initialize has ended.
    bool IsLoaded() override { return Missing("IsLoaded", false); }
    void SetCurrentGuide(const std::string&) override { Missing("SetCurrentGuide"); }
    void Show() override { Missing("Show"); }
    void Hide() override { Missing("Hide"); }
    void ShowMask(bool, GuideTargetID) override { Missing("ShowMask"); }
    void HideMask(bool) override { Missing("HideMask"); }
    void ShowMaskTarget(GuideTargetID) override { Missing("ShowMaskTarget"); }
    void SetMaskActive(bool) override { Missing("SetMaskActive"); }
    void SetMaskCanClick(bool) override { Missing("SetMaskCanClick"); }
    void ShowTopMask(GuideTargetID) override { Missing("ShowTopMask"); }
    void HideTopMask() override { Missing("HideTopMask"); }
    void ShowFinger(GuideTargetID, float) override { Missing("ShowFinger"); }
    void ShowFingerSyn(GuideTargetID, float) override { Missing("ShowFingerSyn"); }
    void ShowLongPress(GuideTargetID, float) override { Missing("ShowLongPress"); }
    void HideFinger() override { Missing("HideFinger"); }
    void ShowSwipe(bool, float) override { Missing("ShowSwipe"); }
    void HideSwipe() override { Missing("HideSwipe"); }
    void ShowDrag(engine::Vector2, engine::Vector2, float) override { Missing("ShowDrag"); }
    void ShowSlidingAround(engine::Vector2, engine::Vector2, bool, float, float) override {
        Missing("ShowSlidingAround");
    }
    void HideDrag() override { Missing("HideDrag"); }
    engine::Routine ShowDialog(std::shared_ptr<DialogConfigItem>) override { return Missing("ShowDialog", Nothing()); }
    void ShowDialogSyn(std::shared_ptr<DialogConfigItem>) override { Missing("ShowDialogSyn"); }
    void HideDialog() override { Missing("HideDialog"); }
    // Ends without a confirm press, since no card is there to be confirmed.
    engine::Routine ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem>) override {
        return Missing("ShowIntroduceDialog", Nothing());
    }
    // 0 is also what UIGuide::GetPosY returns when it has no mask.
    float GetPosY() override { return Missing("GetPosY", 0); }
};

}  // namespace

// The class is local to this file, so callers reach it only through the interface.
IGuideOverlay& IGuideOverlay::Null() { return NullInstance<NullGuideOverlay>(); }
ISLAND_SERVICE(IGuideOverlay);

}  // namespace game

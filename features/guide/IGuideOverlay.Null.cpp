#include "features/guide/IGuideOverlay.h"

#include "core/Services.h"

namespace game {

namespace {

engine::Routine Nothing() { co_return; }

class NullGuideOverlay final : public IGuideOverlay {
public:
    engine::Routine Initialize() override {
        Services::LogMissing(ServiceName, "Initialize");
        return Nothing();
    }
    bool IsLoaded() override {
        Services::LogMissing(ServiceName, "IsLoaded");
        return false;
    }
    void SetCurrentGuide(const std::string&) override { Services::LogMissing(ServiceName, "SetCurrentGuide"); }
    void Show() override { Services::LogMissing(ServiceName, "Show"); }
    void Hide() override { Services::LogMissing(ServiceName, "Hide"); }
    void ShowMask(bool, GuideTargetID) override { Services::LogMissing(ServiceName, "ShowMask"); }
    void HideMask(bool) override { Services::LogMissing(ServiceName, "HideMask"); }
    void ShowMaskTarget(GuideTargetID) override { Services::LogMissing(ServiceName, "ShowMaskTarget"); }
    void SetMaskActive(bool) override { Services::LogMissing(ServiceName, "SetMaskActive"); }
    void SetMaskCanClick(bool) override { Services::LogMissing(ServiceName, "SetMaskCanClick"); }
    void ShowTopMask(GuideTargetID) override { Services::LogMissing(ServiceName, "ShowTopMask"); }
    void HideTopMask() override { Services::LogMissing(ServiceName, "HideTopMask"); }
    void ShowFinger(GuideTargetID, float) override { Services::LogMissing(ServiceName, "ShowFinger"); }
    void ShowFingerSyn(GuideTargetID, float) override { Services::LogMissing(ServiceName, "ShowFingerSyn"); }
    void ShowLongPress(GuideTargetID, float) override { Services::LogMissing(ServiceName, "ShowLongPress"); }
    void HideFinger() override { Services::LogMissing(ServiceName, "HideFinger"); }
    void ShowSwipe(bool, float) override { Services::LogMissing(ServiceName, "ShowSwipe"); }
    void HideSwipe() override { Services::LogMissing(ServiceName, "HideSwipe"); }
    void ShowDrag(engine::Vector2, engine::Vector2, float) override { Services::LogMissing(ServiceName, "ShowDrag"); }
    void ShowSlidingAround(engine::Vector2, engine::Vector2, bool, float, float) override {
        Services::LogMissing(ServiceName, "ShowSlidingAround");
    }
    void HideDrag() override { Services::LogMissing(ServiceName, "HideDrag"); }
    engine::Routine ShowDialog(std::shared_ptr<DialogConfigItem>) override {
        Services::LogMissing(ServiceName, "ShowDialog");
        return Nothing();
    }
    void ShowDialogSyn(std::shared_ptr<DialogConfigItem>) override { Services::LogMissing(ServiceName, "ShowDialogSyn"); }
    void HideDialog() override { Services::LogMissing(ServiceName, "HideDialog"); }
    engine::Routine ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem>) override {
        Services::LogMissing(ServiceName, "ShowIntroduceDialog");
        return Nothing();
    }
    float GetPosY() override {
        Services::LogMissing(ServiceName, "GetPosY");
        return 0;
    }
};

}  // namespace

IGuideOverlay& IGuideOverlay::Null() {
    static NullGuideOverlay null;
    return null;
}
ISLAND_SERVICE(IGuideOverlay);

}  // namespace game

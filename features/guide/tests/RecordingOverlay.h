/*
 * Answers the overlay's calls by writing to public fields that a test reads afterwards. Lists such
 * as lines and fingers keep the whole history, while flags such as fingerOn and maskShown hold the
 * present state. Only ShowDialog takes time; the other routines finish at once, so a script's pace
 * here is set by lineSeconds.
 */
#pragma once
// For the tests of the guides that live beside their features: an overlay, always
// loaded, that records the dialog lines, the finger's targets and the drag hand (a line
// is read after `lineSeconds` of virtual time), and the navigation at the wheel page.

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "features/guide/GuideConfigItems.h"
#include "features/guide/IGuideOverlay.h"
#include "state/tests/WheelPage.h"

namespace game::test {

class RecordingOverlay final : public IGuideOverlay {
public:
    engine::Routine Initialize() override { co_return; }
    bool IsLoaded() override { return true; }
    void SetCurrentGuide(const std::string& name) override { current = name; }
    void Show() override { ++shows; }
    // Drops the finger and the drag hand but leaves maskShown and the histories as they are.
    void Hide() override {
        ++hides;
        dragShown = false;
        fingerOn = GuideTargetID::None;
    }
    void ShowMask(bool, GuideTargetID) override { maskShown = true; }
    void HideMask(bool) override { maskShown = false; }
    void ShowMaskTarget(GuideTargetID) override {}
    void SetMaskActive(bool isShow) override { maskActive = isShow; }
    void SetMaskCanClick(bool) override {}
    void ShowTopMask(GuideTargetID key) override { topMasks.push_back(key); }
    void HideTopMask() override {}
    void ShowFinger(GuideTargetID key, float) override { Point(key); }
    void ShowFingerSyn(GuideTargetID key, float) override { Point(key); }
    // Recorded like a finger, so a test can't tell a long press from a tap by these fields.
    void ShowLongPress(GuideTargetID key, float) override { Point(key); }
    void HideFinger() override { fingerOn = GuideTargetID::None; }
    void ShowSwipe(bool, float) override {}
    void HideSwipe() override {}
    void ShowDrag(engine::Vector2, engine::Vector2, float) override {
        dragShown = true;
        // Counts calls, including one made while the hand is already shown.
        ++dragShows;
    }
    void ShowSlidingAround(engine::Vector2, engine::Vector2, bool, float, float) override {}
    void HideDrag() override { dragShown = false; }
    engine::Routine ShowDialog(std::shared_ptr<DialogConfigItem> item) override {
        // A missing item records nothing and takes no time.
        if (!item) co_return;
        // Recorded before the wait, so a test sees the line while it is still being read.
        lines.push_back(item->Id);
        co_await engine::Seconds{lineSeconds};
    }
    void ShowDialogSyn(std::shared_ptr<DialogConfigItem> item) override {
        if (item) lines.push_back(item->Id);
    }
    void HideDialog() override {}
    engine::Routine ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem>) override { co_return; }
    float GetPosY() override { return 0; }

    // Hide and HideFinger reset fingerOn only; fingers still tells that the target was once
    // pointed at.
    void Point(GuideTargetID key) {
        fingerOn = key;
        fingers.push_back(key);
    }

    std::string current;
    std::vector<int> lines;
    std::vector<GuideTargetID> fingers;
    std::vector<GuideTargetID> topMasks;
    GuideTargetID fingerOn = GuideTargetID::None;
    // At 0.5, two lines in a row take one second of virtual time.
    float lineSeconds = 0.5f;
    bool dragShown = false;
    bool maskShown = false;
    // Starts true, so a false shows that SetMaskActive(false) was called.
    bool maskActive = true;
    int dragShows = 0;
    int shows = 0;
    int hides = 0;
};

using GuidePages = WheelPage;

}  // namespace game::test

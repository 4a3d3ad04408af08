#pragma once
// For the tests of a feature's own guides: the guide engine's fixture with an overlay
// that draws nothing but records what each step asked of it (dialog lines read, fingers
// and hands shown, the mask), guide tables holding the rows the test names, and counts
// of the finish reports the devserver received.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/Services.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/IGuideOverlay.h"
#include "features/guide/tests/engine/GuideFixture.h"

namespace game::test {

class RecordingGuideOverlay final : public IGuideOverlay {
public:
    // Loads once `ready`, so a test that clears it starts a guide's script when it says.
    engine::Routine Initialize() override {
        while (!ready) co_await engine::NextFrame{};
    }
    bool IsLoaded() override { return true; }
    void SetCurrentGuide(const std::string& name) override { current = name; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void ShowMask(bool, GuideTargetID key) override {
        maskOn = true;
        masks.push_back(key);
    }
    void HideMask(bool) override { maskOn = false; }
    void ShowMaskTarget(GuideTargetID key) override { masks.push_back(key); }
    void SetMaskActive(bool isShow) override { maskActive.push_back(isShow); }
    void SetMaskCanClick(bool) override {}
    void ShowTopMask(GuideTargetID) override {}
    void HideTopMask() override {}
    void ShowFinger(GuideTargetID key, float) override { fingers.push_back(key); }
    void ShowFingerSyn(GuideTargetID key, float) override { fingers.push_back(key); }
    void ShowLongPress(GuideTargetID key, float) override { longPresses.push_back(key); }
    void HideFinger() override {}
    void ShowSwipe(bool, float) override {}
    void HideSwipe() override {}
    void ShowDrag(engine::Vector2, engine::Vector2, float) override {}
    void ShowSlidingAround(engine::Vector2, engine::Vector2, bool, float, float) override {}
    void HideDrag() override {}
    // A line is read in one frame.
    engine::Routine ShowDialog(std::shared_ptr<DialogConfigItem> item) override {
        dialogs.push_back(item->Id);
        lines.push_back(item->Context + "@" + std::to_string(static_cast<int>(item->OffsetY)));
        co_await engine::NextFrame{};
    }
    void ShowDialogSyn(std::shared_ptr<DialogConfigItem> item) override { dialogs.push_back(item->Id); }
    void HideDialog() override {}
    engine::Routine ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem>) override { co_return; }
    float GetPosY() override { return 0; }

    bool Pointed(GuideTargetID key) const { return std::count(fingers.begin(), fingers.end(), key) > 0; }

    std::string current;
    bool shown = false;
    bool maskOn = false;
    std::vector<GuideTargetID> masks;
    std::vector<bool> maskActive;
    std::vector<GuideTargetID> fingers;
    std::vector<GuideTargetID> longPresses;
    std::vector<int> dialogs;
    // The lines read, each as its text key and vertical offset ("key@offset").
    std::vector<std::string> lines;
    bool ready = true;
};

class GuideScriptTest : public GuideTest {
protected:
    // The tables hold a line for each of `dialogIds` and a row for each of `targetIds`.
    void UseTables(const std::vector<int>& dialogIds, const std::vector<GuideTargetID>& targetIds) {
        std::string dialogs = R"({"dialog": [)";
        for (std::size_t i = 0; i < dialogIds.size(); ++i) {
            const std::string id = std::to_string(dialogIds[i]);
            dialogs += (i ? "," : "") + std::string(R"({"id": )") + id + R"(, "content": "Guide.Line.)" + id + "\"}";
        }
        dialogs += "]}";
        std::string targets = R"({"target": [)";
        for (std::size_t i = 0; i < targetIds.size(); ++i)
            targets += (i ? "," : "") + std::string(R"({"targetid": )") +
                       std::to_string(static_cast<int>(targetIds[i])) + R"(, "scaleX": 1, "scaleY": 1})";
        targets += "]}";
        GuideConfig::SetSource([dialogs, targets](const std::string& path) -> std::string {
            if (path == "GuideConfig/dialogConfig") return dialogs;
            if (path == "GuideConfig/targetConfig") return targets;
            return R"({"_d": []})";
        });
    }

    void SetUp() override {
        GuideTest::SetUp();
        Services::Provide<IGuideOverlay>(overlay_, this);
        mgr_->InitGuideFinishData(0);
    }

    // The finish reports of `id` the devserver received.
    int Reports(GuideID id) const {
        int n = 0;
        for (const auto& call : api_->Calls(GuideMgr::ReportPath))
            if (call.Field("pos").value_or("") == std::to_string(static_cast<int>(id))) ++n;
        return n;
    }

    bool Idle() const { return mgr_->CurrentGuide() == nullptr; }

    // A target with a button for each id, kept in `targets_`.
    void Targets(const std::vector<GuideTargetID>& ids) {
        for (GuideTargetID id : ids) targets_[id] = Target(id, true);
    }
    // Clicks the target's button once the finger is on `id`.
    void ClickWhenPointed(engine::GameObject* target, GuideTargetID id) {
        RunUntil([&] { return overlay_.Pointed(id); }, 300);
        target->GetComponent<engine::ui::Button>()->Press();
    }
    // The same for the kept target of `id`, then two frames for the guide to take it.
    void Click(GuideTargetID id) {
        ClickWhenPointed(targets_.at(id), id);
        Frames(2);
    }

    RecordingGuideOverlay overlay_;
    std::map<GuideTargetID, engine::GameObject*> targets_;
};

}  // namespace game::test

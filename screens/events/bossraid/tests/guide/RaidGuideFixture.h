#pragma once
// The boss raid's guides against the raid on the devserver: the raid's fixture with the
// guide manager, an overlay that records each step, and guide tables holding the rows a
// test names.

#include <algorithm>
#include <string>
#include <vector>

#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "screens/events/bossraid/tests/RaidScreensFixture.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"

namespace game::test {

class RaidGuideTest : public RaidScreensTest {
protected:
    void SetUp() override {
        RaidScreensTest::SetUp();
        Services::Provide<IGuideOverlay>(overlay_, this);
        guide_ = &GuideMgr::Instance();
        guide_->InitData();
        guide_->InitGuideFinishData(0);
        // The game is playing: guides wait while the content is off.
        RunFrames(1);
        GameStateMgr::Instance()->ContentEnabled().SetValue(true, GameStateChannel::Game);
    }
    void TearDown() override {
        for (engine::GameObject* go : stand_ins_) engine::Destroy(go);
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        // The frame runs while the services are still provided, so whatever the destroyed objects
        // do in it still finds the overlay service.
        engine().RunFrame();
        Services::RemoveAllFor(this);
        RaidScreensTest::TearDown();
    }

    // Builds both tables as JSON text, so id 7 gets the content "Guide.Line.7" and each target a
    // scale of 1. The source holds copies of the texts because it is called after this method has
    // returned. For other paths it answers with an empty "_d" list.
    void UseTables(const std::vector<int>& dialogIds, const std::vector<GuideTargetID>& targetIds) {
        nlohmann::json dialogs = nlohmann::json::array();
        for (int id : dialogIds) dialogs.push_back({{"id", id}, {"content", "Guide.Line." + std::to_string(id)}});
        nlohmann::json targets = nlohmann::json::array();
        for (GuideTargetID id : targetIds) targets.push_back({{"targetid", static_cast<int>(id)}, {"scaleX", 1}, {"scaleY", 1}});
        const std::string dialogText = nlohmann::json{{"dialog", dialogs}}.dump();
        const std::string targetText = nlohmann::json{{"target", targets}}.dump();
        GuideConfig::SetSource([dialogText, targetText](const std::string& path) -> std::string {
            if (path == "GuideConfig/dialogConfig") return dialogText;
            if (path == "GuideConfig/targetConfig") return targetText;
            return R"({"_d": []})";
        });
    }

    // A manager that does not exist counts as idle too, so a wait on this also ends once the
    // manager is gone.
    bool Idle() const { return !GuideMgr::HasInstance() || !GuideMgr::Instance().CurrentGuide(); }
    bool Runs(GuideID id) const { return GuideMgr::HasInstance() && GuideMgr::Instance().IsForceGuideingById(id); }
    int Reports(GuideID id) const {
        int n = 0;
        // Each comparison adds 0 or 1. A call without a "pos" field compares as empty text and so
        // matches no id.
        for (const auto& call : api_->Calls(GuideMgr::ReportPath))
            n += call.Field("pos").value_or("") == std::to_string(static_cast<int>(id));
        return n;
    }
    // A stand-in registered as the target, with a button to tap.
    engine::GameObject* Target(GuideTargetID id) {
        engine::GameObject* go = engine::GameObject::Create("Target" + std::to_string(static_cast<int>(id)));
        go->AddComponent<engine::ui::Button>();
        guide_->SetTarget(id, &go->transform(), GuideTargetType::UI);
        stand_ins_.push_back(go);
        return go;
    }
    // A null object or one without a button is passed over, so a missing target shows up in the
    // test's next wait or expectation.
    static void Tap(engine::GameObject* go) {
        if (auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr) button->Press();
    }
    int Said(int id) const { return static_cast<int>(std::count(overlay_.dialogs.begin(), overlay_.dialogs.end(), id)); }
    std::string OwnUid() const { return std::to_string(Global::userData ? Global::userData->uid : 0); }

    RecordingGuideOverlay overlay_;
    GuideMgr* guide_ = nullptr;
    std::vector<engine::GameObject*> stand_ins_;
};

}  // namespace game::test

#pragma once
// Recruitment's windows built from their code-built assets against the devserver, with a
// guest start and a binding window to script.

#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/recruitment/tests/RecruitmentFixture.h"
#include "screens/events/recruitment/RecruitmentPrefabs.h"
#include "screens/events/recruitment/UIRecruitment.h"
#include "state/IStartSource.h"
#include "ui/IAccountBinding.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

using namespace recruitment;

class GuestStart final : public IStartSource {
public:
    int VersionCode() override { return 1; }
    bool IsInternational() override { return true; }
    bool IsGuest() override { return true; }
    std::string NativeVersion() override { return "1"; }
    Platform CurrentPlatform() override { return IStartSource::Null().CurrentPlatform(); }
};

class Binding final : public IAccountBinding {
public:
    engine::Routine ShowGuestAccountBinding() override {
        ++shown;
        co_return;
    }
    int shown = 0;
};

class RecruitmentWindowsTest : public RecruitmentTest {
protected:
    void SetUp() override {
        RecruitmentTest::SetUp();
        InstallPopupCurves();
        RegisterRecruitmentPrefabs();
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key : {"UI.RecruitmentCard.ShareBtn", "UI.RecruitmentCard.RecallBtn", "UI.RecruitmentCard.SureBtn",
                                "UI.RecruitmentCard.FireBtn", "UI.Recruitment.RecruirtName.Bodyguard"})
            texts[key] = key;
        texts["UI.Recruitment.Desc"] = "stars {0}";
    }
    void TearDown() override {
        for (const engine::Ref<engine::GameObject>& go : made_)
            if (go) engine::Destroy(go.get());
        engine().RunFrame();
        RecruitmentTest::TearDown();
    }
    template <class W>
    W* Make(const char* path) {
        engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(path, "Window", {});
        EXPECT_NE(asset, nullptr);
        if (!asset) return nullptr;
        engine::GameObject* go = engine::Instantiate(*asset);
        made_.emplace_back(go);
        engine().RunFrame();
        return go->GetComponent<W>();
    }
    int Calls(const std::string& path) {
        int n = 0;
        for (const auto& call : nlohmann::json::parse(GetDev("/dev/recruitment/calls"))) n += call.value("path", "") == path;
        return n;
    }
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::test

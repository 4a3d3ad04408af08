/*
 * Prepares what a recruitment window test needs before a window is made: after the base setup it
 * registers the window prefabs and puts known texts in the language table. GuestStart and Binding
 * take effect only in a test that provides them as services. Calls reads the devserver's call log,
 * so a test can check what reached the server.
 */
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
#include "ui/tests/PrefabWindowTest.h"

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

class RecruitmentWindowsTest : public PrefabWindowTest<RecruitmentTest> {
protected:
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterRecruitmentPrefabs();
        TextsAsKeys({"UI.RecruitmentCard.ShareBtn", "UI.RecruitmentCard.RecallBtn", "UI.RecruitmentCard.SureBtn",
                     "UI.RecruitmentCard.FireBtn", "UI.Recruitment.RecruirtName.Bodyguard"});
        // The {0} stays in the text so that a test can see the number filled in, as in "stars 30".
        LanguageController::Instance()->LanguageDict()["UI.Recruitment.Desc"] = "stars {0}";
    }
    int Calls(const std::string& path) {
        int n = 0;
        // Each match adds 1 through the bool; an entry without a path reads as empty text instead
        // of throwing.
        for (const auto& call : nlohmann::json::parse(GetDev("/dev/recruitment/calls"))) n += call.value("path", "") == path;
        return n;
    }
};

}  // namespace game::test

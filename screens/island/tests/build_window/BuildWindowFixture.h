#pragma once
// The build window made from its prefab on the build fixture, opened active as the scene
// shows it.

#include <nlohmann/json.hpp>

#include "features/island/build/tests/BuildFixture.h"
#include "screens/island/BuildPrefabs.h"
#include "screens/island/UIBuild.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::island::test {

class BuildWindowTest : public game::test::PrefabWindowTest<BuildTest> {
protected:
    BuildWindowTest() {
        activeCopies_ = true;
        popupCurves_ = false;
        templateData_ = nlohmann::json::object();
    }
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterBuildPrefabs();
    }
    UIBuild& Open() {
        window_ = Make(UIBuild::AssetPath, "UIBuild");
        return *window_->GetComponent<UIBuild>();
    }

    engine::GameObject* window_ = nullptr;
};

}  // namespace game::island::test

#pragma once
// The mining board's main window made from its asset on the mining fixture, shown but not
// opened, destroyed at tear-down.

#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/events/mining/tests/MiningFixture.h"
#include "screens/events/mining/MiningPrefabs.h"
#include "screens/events/mining/UIMinecraft.h"
#include "ui/Popup.h"

namespace game::test {

class MinecraftBoardTest : public MiningTest {
protected:
    void SetUp() override {
        MiningTest::SetUp();
        mining::RegisterMiningPrefabs();
    }
    void TearDown() override {
        if (window_) engine::Destroy(window_.get());
        engine().RunFrame();
        MiningTest::TearDown();
    }
    mining::UIMinecraft& Window() {
        engine::GameObject* templ =
            engine::assets::PrefabRegistry::BuildTemplate(mining::UIMinecraft::AssetPath, "Window", nullptr);
        window_ = engine::Instantiate(*templ);
        engine::Destroy(templ);
        // Shown as an open window stands, without its opening hook.
        if (auto* popup = window_->GetComponent<Popup>()) popup->StartRoutine(popup->Show());
        return *window_->GetComponent<mining::UIMinecraft>();
    }

    engine::Ref<engine::GameObject> window_;
};

}  // namespace game::test

#pragma once
// The island names the scene gives ("Isle <id>"); nothing else is asked of it here.

#include <cstdint>
#include <memory>
#include <string>

#include "features/island/build/IBuildHost.h"

namespace game::island::test {

class NamesHost final : public IBuildHost {
public:
    engine::Routine UpdateGame() override { co_return; }
    void TryFindNewIsland(std::shared_ptr<const pb::PlanetOperationRsp>) override {}
    engine::Routine CreatBuilding(std::int32_t) override { co_return; }
    engine::Routine UpdateBuildings() override { co_return; }
    void PlayShieldInsetEffect(std::int32_t) override {}
    bool IsIslandLoaded(std::int32_t) override { return true; }
    std::string GetIslandNameById(std::int32_t id) override { return "Isle " + std::to_string(id); }
    std::shared_ptr<engine::assets::Sprite> GetBuildingIcon(std::int32_t, const std::string&) override {
        return nullptr;
    }
};

}  // namespace game::island::test

#pragma once
// The species' skills' fixture: copies of the pets' models and the own island of the
// raid's bundles.

#include <cmath>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/tests/scene/SceneFixture.h"
#include "screens/pet/tests/skills/PetSkillFixture.h"

namespace game::pet::test {

using Vector3 = engine::Vector3;

class SpeciesTest : public PetSkillTest {
protected:
    template <class Species>
    Species* Copy(int id) {
        engine::GameObject* model = pets_->GetModel(id);
        if (!model) return nullptr;
        return engine::Instantiate(*model)->GetComponent<Species>();
    }
    // Island 1 of the raid's bundles at the origin: (level, hp) per place.
    Island& OwnIsland(std::vector<std::pair<int, float>> buildings) {
        auto op = AssetBundleManager::Load("island_1");
        RunUntil([&] { return op->IsDone(); });
        engine::GameObject* go = engine::GameObject::Create("OwnIsland");
        Island* island = go->AddComponent<Island>();
        island->set_Data(game::test::IslandOf(1, std::move(buildings)));
        engine::RoutineHandle h = island->StartRoutine(island->CreatIsland());
        RunUntil([&] { return !h.IsRunning(); });
        islands_.push_back(go);
        return *island;
    }
    void TearDown() override {
        for (engine::GameObject* go : islands_) engine::Destroy(go);
        PetSkillTest::TearDown();
    }
    std::vector<engine::GameObject*> islands_;
};

inline bool Near(float a, float b) { return std::fabs(a - b) < 0.02f; }

}  // namespace game::pet::test

// The slot machine made from its asset registers its two guide targets when it is
// created: the cash king's panel and the result area.

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "assets/tests/AssetsFixture.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "features/slot/Slot.h"
#include "screens/slot/SlotPrefabs.h"
#include "state/IGuide.h"

namespace game::slot::test {
namespace {

// Stands in for the guide service: no guide is ever running, and SetTarget notes what is
// registered, in order.
class RecordingTargets final : public IGuide {
public:
    bool IsGuidingIncludeOptional() override { return false; }
    bool IsNotNoviceGuideing() override { return false; }
    bool IsForceGuideingById(int) override { return false; }
    int PetGuideId() override { return 0; }
    void SetPetEnterEffectShown() override {}
    void SetTarget(GuideTargetID id, engine::Transform* target, GuideTargetType type) override {
        // A null target is left out, so the list holds actual registrations of UI targets and no
        // clearing calls.
        if (target && type == GuideTargetType::UI) targets.push_back({id, target});
    }
    struct Target {
        GuideTargetID id;
        engine::Transform* transform;
    };
    std::vector<Target> targets;
};

class SlotGuideTargetsTest : public game::test::AssetsTest {};

TEST_F(SlotGuideTargetsTest, TheMachineRegistersTheCashKingAndTheResultArea) {
    RecordingTargets guide;
    // Any guide provided earlier is taken out first, so the machine finds the recorder.
    Services::Remove<IGuide>();
    Services::Provide<IGuide>(guide, &guide);
    RegisterSlotPrefabs();
    std::string error;
    // Building the template must not register anything, since it is a pattern for copies and not a
    // machine on screen.
    engine::GameObject* tpl =
        engine::assets::PrefabRegistry::BuildTemplate(Slot::AssetPath, "Slot", nlohmann::json::object(), &error);
    ASSERT_NE(tpl, nullptr) << error;
    EXPECT_TRUE(guide.targets.empty()) << "the asset itself registers nothing";
    engine::GameObject* go = engine::Instantiate(*tpl);
    // Made active so that the copy's components come to life and register their targets.
    go->SetActive(true);
    auto* slot = go->GetComponent<Slot>();
    ASSERT_NE(slot, nullptr);
    // An assertion, because the checks below index the list.
    ASSERT_EQ(guide.targets.size(), 2u);
    EXPECT_EQ(guide.targets[0].id, GuideTargetID::CashKing);
    // The target is the panel around the info transform, hence the parent.
    EXPECT_EQ(guide.targets[0].transform, slot->_cashKingInfoTrans->parent());
    EXPECT_EQ(guide.targets[1].id, GuideTargetID::SlotResultArea);
    EXPECT_EQ(guide.targets[1].transform, &slot->_resultTextLabel->transform());
    // The machine goes, with a frame to complete it, while the recorder is still provided. The
    // recorder is a local, so it must be withdrawn before the test returns.
    engine::Destroy(go);
    engine().RunFrame();
    Services::RemoveAllFor(&guide);
}

}  // namespace
}  // namespace game::slot::test

// Effects fitted to the screen's aspect at creation.

#include <gtest/gtest.h>

#include <string>

#include "assets/ParticleAdaptive.h"
#include "assets/ParticleScaler.h"
#include "assets/tests/SceneFixture.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace game::test {
namespace {

using Type = ParticleAdaptive::Type;

// One row of the table. width and height set the screen, and a negative startScale means the
// object gets no ParticleScaler of its own. Where no scaler is expected afterwards, as in
// NoneAddsNothing, the test returns before expectedScale is read.
struct AdaptCase {
    const char* name;
    int width, height;
    Type type;
    float startScale;  // < 0: no scaler before creation
    float expectedScale;
};

// A fresh engine and process state come from SceneTest for each row, so a resolution or object
// from one row cannot affect the next.
class ParticleAdaptiveCases : public SceneTest, public ::testing::WithParamInterface<AdaptCase> {};

TEST_P(ParticleAdaptiveCases, ScalesAtCreation) {
    const AdaptCase& c = GetParam();
    engine::Screen::SetResolution(c.width, c.height);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create("Fx", &holder->transform());
    if (c.startScale >= 0) go->AddComponent<ParticleScaler>()->particleScale = c.startScale;
    auto* adaptive = go->AddComponent<ParticleAdaptive>();
    adaptive->type = c.type;
    adaptive->AlsoScaleObject = true;
    holder->SetActive(true);

    auto* scaler = go->GetComponent<ParticleScaler>();
    // Type none adds no scaler where there was none. This row has to leave here, because the
    // checks below read through the pointer.
    if (c.type == Type::none && c.startScale < 0) {
        EXPECT_EQ(scaler, nullptr);
        return;
    }
    ASSERT_NE(scaler, nullptr);
    EXPECT_NEAR(scaler->particleScale, c.expectedScale, 1e-4);
    // The object flag reaches the scaler for the Addaptive type alone, although each row sets
    // AlsoScaleObject on the adaptive component.
    EXPECT_EQ(scaler->alsoScaleObject, c.type == Type::Addaptive);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleAdaptiveCases,
    ::testing::Values(
        // Wider than 2:3 (f = 1.125): exactly 1, whatever the scale was.
        AdaptCase{"TabletAdaptiveIsOne", 1536, 2048, Type::Addaptive, 0.5f, 1.0f},
        // Narrow phone (f = 0.6923): the scale shrinks by f.
        AdaptCase{"PhoneAdaptiveShrinks", 1080, 2340, Type::Addaptive, 2.0f, 1.3846f},
        AdaptCase{"PhoneAdaptiveAddsTheScaler", 1080, 2340, Type::Addaptive, -1, 0.6923f},
        // Matching the width scales by f on any screen.
        AdaptCase{"TabletMatchWidthGrows", 1536, 2048, Type::MatchWidth, 2.0f, 2.25f},
        AdaptCase{"PhoneMatchWidthShrinks", 1080, 2340, Type::MatchWidth, -1, 0.6923f},
        AdaptCase{"NoneKeepsTheScale", 1080, 2340, Type::none, 2.0f, 2.0f},
        AdaptCase{"NoneAddsNothing", 1080, 2340, Type::none, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class ParticleAdaptiveTest : public SceneTest {};

// Here the object is active from the start, so waking has already added the scaler that
// GetComponent returns. Setting particleScale to 2 afterwards gives the direct call a known start:
// 2 x 0.6923 = 1.3846 becomes the object's local scale when the flag is on, and the object stays
// at 1 when it is off.
TEST_F(ParticleAdaptiveTest, ScalesTheObjectOnlyWhenAsked) {
    engine::Screen::SetResolution(1080, 2340);
    for (bool alsoObject : {false, true}) {
        engine::GameObject* go = engine::GameObject::Create("Fx");
        auto* adaptive = go->AddComponent<ParticleAdaptive>();  // woke with the defaults
        adaptive->AlsoScaleObject = alsoObject;
        go->GetComponent<ParticleScaler>()->particleScale = 2;
        adaptive->MatchWidthAndHight(*go);
        const float expected = alsoObject ? 1.3846f : 1.0f;
        EXPECT_NEAR(go->transform().localScale().x, expected, 1e-4) << alsoObject;
    }
}

}  // namespace
}  // namespace game::test

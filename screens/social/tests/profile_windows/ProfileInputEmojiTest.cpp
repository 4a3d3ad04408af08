// The own card's text fields (signature, place, social number) drop emoji as the player
// types: each field of the card's asset, copied on its own, keeps the rest of the text.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/ProcessState.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/InputField.h"
#include "screens/social/ProfilePrefabs.h"
#include "screens/social/UIUserInfoCard.h"
#include "ui/DisableInputEmoji.h"

namespace game::test {
namespace {

class ProfileInputEmojiTest : public engine::test::EngineTest {
protected:
    void TearDown() override {
        ProcessState::ResetAll();
        EngineTest::TearDown();
    }
};

TEST_F(ProfileInputEmojiTest, EveryFieldOfTheOwnCardDropsEmoji) {
    RegisterProfilePrefabs();
    std::string error;
    engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(UIUserInfoCard::AssetPath, "UIUserInfoCard",
                                                                            nlohmann::json::object(), &error);
    ASSERT_NE(tpl, nullptr) << error;
    for (const char* name : {"Signature", "Address", "SocialCount"}) {
        SCOPED_TRACE(name);
        engine::Transform* t = tpl->transform().Find(name);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->gameObject().GetComponent<DisableInputEmoji>(), nullptr);
        engine::GameObject* copy = engine::Instantiate(t->gameObject());
        copy->SetActive(true);
        auto* field = copy->GetComponent<engine::ui::InputField>();
        ASSERT_NE(field, nullptr);
        field->set_text("sun\u2600ny \U0001F31Eday");
        EXPECT_EQ(field->text(), "sunny day");
        engine::Destroy(copy);
    }
}

}  // namespace
}  // namespace game::test

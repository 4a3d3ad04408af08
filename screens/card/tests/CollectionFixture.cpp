/*
 * Sets the stage for the card window tests and clears it from the top down: windows and UI root,
 * one frame, services, then the base fixture. Load publishes the tables before it posts the state
 * and loads the cards.
 */
#include "screens/card/tests/CollectionFixture.h"

#include "ui/tests/GameWindowStage.h"

namespace game::test {

CollectionTest::CollectionTest() = default;
CollectionTest::~CollectionTest() = default;

void CollectionTest::SetUp() {
    CardTest::SetUp();
    RegisterCardPrefabs();
    Services::Remove<ICardWindows>();
    ProvideCardWindows(this);
    Services::Provide<ICardVibration>(vibration_, this);
    ui_ = MakeWindowManager(&uiRoot_);
}

void CollectionTest::TearDown() {
    // The check skips a ref that no longer holds a window.
    for (auto& window : windows_)
        if (window) engine::Destroy(window.get());
    engine::Destroy(uiRoot_);
    engine().RunFrame();
    Services::RemoveAllFor(this);
    CardTest::TearDown();
}

void CollectionTest::Load(const nlohmann::json& state, const nlohmann::json& rows) {
    if (rows.is_null())
        PublishCardTables();
    else
        PublishTables({{"GuardCardNew.bytes", rows}});
    PostState(state);
    LoadCards();
    // What the loading itself tipped (a configuration the fixture does not publish) is
    // not the windows' doing.
    TopTip::Reset();
}

}  // namespace game::test

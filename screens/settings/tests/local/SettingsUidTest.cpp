// The settings window shows the signed-in player's id, and a tap on it copies the id.

#include <gtest/gtest.h>

#include <memory>

#include "core/UserData.h"
#include "core/Utils.Platform.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/DeviceServicesHeadless.h"
#include "screens/settings/SettingsPanel.h"
#include "screens/settings/tests/SettingsFixture.h"
#include "ui/UIUID.h"

namespace game::test {
namespace {

// A headless clipboard is bound as the native service, the player's uid is set, and the settings
// panel is opened. The test then presses the button on the id's node and compares both the label
// and the clipboard with the same decimal string. Service and uid are set before the panel opens,
// so whatever it reads on opening is already in place.
class SettingsUidTest : public SettingsTest {};

TEST_F(SettingsUidTest, TheWindowShowsThePlayersIdAndATapCopiesIt) {
    // The test keeps its own shared pointer, because the services are moved into the binding and
    // the copied text is read back at the end.
    auto clipboard = std::make_shared<platform::ClipboardHeadless>();
    Utils::NativeServices services;
    services.clipboard = clipboard;
    Utils::BindNativeServices(std::move(services));
    Global::userData->uid = 10023;
    SettingsPanel& panel = Open<SettingsPanel>("Settings/SettingsPanel");
    engine::Transform* uid = panel.transform().Find("Container/UID");
    ASSERT_NE(uid, nullptr);
    ASSERT_NE(uid->gameObject().GetComponent<UIUID>(), nullptr);
    auto* text = uid->Find("Text")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text(), "10023");
    uid->gameObject().GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(clipboard->Text(), "10023");
}

}  // namespace
}  // namespace game::test

// The settings window's connect button for guests: its picture comes from the CDN key of
// the player's language, and the button shows once the download has ended, also when
// the picture is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CdnFetch.h"
#include "core/I18NManager.h"
#include "core/tests/CoreFakes.h"
#include "engine/tests/TempDir.h"
#include "engine/ui/Selectable.h"
#include "net/DownloadHelper.h"
#include "net/WebRequest.h"
#include "screens/settings/tests/SettingsFixture.h"
#include "ui/UICdnImage.h"
#include "ui/tests/CdnPictures.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Opens the settings window as a guest or a signed-in player and runs frames to see when the
// connect button shows. SetUp makes the player a guest and prepares an entry that leads from the
// button's key to connect.png; a test decides with Put, before opening the window, whether the
// picture itself exists. The outcome is read from the button's visibility, the image's success
// flag and the number of requests for the file.
class ConnectImageTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        start_.guest = true;
        Services::Provide<IStartSource>(start_, this);
        pictures_ = std::make_unique<CdnPictures>(engine(), *server_, root_, "FBBtn.Connect = connect.png\n", false);
        ASSERT_TRUE(pictures_->Ready());
    }
    void TearDown() override {
        // The pictures were given the engine and the server of the base fixture, so they are
        // released before the base tears down.
        pictures_.reset();
        SettingsTest::TearDown();
    }
    static bool Shown(engine::Object* button) {
        // A null pointer or an object that is not a component gives null here and counts as not
        // shown.
        auto* c = dynamic_cast<engine::Component*>(button);
        return c && c->gameObject().activeSelf();
    }

    SettingsStartSource start_;
    engine::test::TempDir temp_{"settings-connect"};
    fs::path root_ = temp_.path();
    std::unique_ptr<CdnPictures> pictures_;
};

TEST_F(ConnectImageTest, AGuestsConnectButtonShowsItsPictureOnceDownloaded) {
    pictures_->Put("connect.png");
    SettingsPanel& panel = Open<SettingsPanel>("Settings/SettingsPanel");
    ASSERT_TRUE(panel._fbBtnImage);
    EXPECT_EQ(panel._fbBtnImage->Url(), pictures_->Url("connect.png"));
    // The button is hidden by hand, so that it can only show again through the window's own doing.
    // The wait is limited to 600 frames, so a download that does not end fails the test and does
    // not hang it.
    panel._facebookButton->gameObject().SetActive(false);
    for (int i = 0; i < 600 && !Shown(panel._facebookButton.get()); ++i) engine().RunFrame();
    EXPECT_TRUE(Shown(panel._facebookButton.get()));
    EXPECT_TRUE(panel._fbBtnImage->loadSucc());
    EXPECT_EQ(pictures_->Hits("connect.png"), 1u);
}

TEST_F(ConnectImageTest, AMissingPictureStillShowsTheButton) {
    SettingsPanel& panel = Open<SettingsPanel>("Settings/SettingsPanel");
    panel._facebookButton->gameObject().SetActive(false);
    for (int i = 0; i < 600 && !Shown(panel._facebookButton.get()); ++i) engine().RunFrame();
    EXPECT_TRUE(Shown(panel._facebookButton.get()));
    EXPECT_FALSE(panel._fbBtnImage->loadSucc());
}

TEST_F(ConnectImageTest, ASignedInPlayerHasNoConnectButtonAndAsksForNoPicture) {
    start_.guest = false;
    pictures_->Put("connect.png");
    SettingsPanel& panel = Open<SettingsPanel>("Settings/SettingsPanel");
    EXPECT_FALSE(Shown(panel._facebookButton.get()));
    EXPECT_EQ(panel._fbBtnImage->Url(), "");
    // Ten frames give a request started by mistake the time to reach the server and be counted.
    for (int i = 0; i < 10; ++i) engine().RunFrame();
    EXPECT_EQ(pictures_->Hits("connect.png"), 0u);
}

}  // namespace
}  // namespace game::test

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
#include "tools/devserver/CdnFiles.h"
#include "tools/devserver/LanguageCdn.h"
#include "ui/UICdnImage.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// A 2 x 3 PNG's signature and header chunk: all the downloader reads of an image.
std::string ConnectPng() { return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29); }

class ConnectImageTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        start_.guest = true;
        Services::Provide<IStartSource>(start_, this);
        fs::create_directories(root_ / "cdn" / "English");
        std::ofstream(root_ / "cdn" / "English" / "ResConf.xml")
            << R"(<I18NResConf><res name="CdnImageUrl" resourcePath="{cdn}English/CdnImageUrl-c0c0.txt" )"
            << R"(unpackerType="stringtable"/></I18NResConf>)";
        std::ofstream(root_ / "cdn" / "English" / "CdnImageUrl-c0c0.txt") << "FBBtn.Connect = connect.png\n";
        devserver::LanguageCdn::Options languages;
        languages.folder = (root_ / "cdn").string();
        languages_ = std::make_unique<devserver::LanguageCdn>(*server_, languages);
        files_ = std::make_unique<devserver::CdnFiles>(*server_, root_ / "static");
        settler_ = engine().AddSettler(server_->Settler([] { return CdnFetch::InFlight() > 0; }));
        test::InstallCoreFakes({.CdnUrl = [this] { return files_->Url(""); }});
        I18NManager::Instance()->Initialize(languages_->LocalConfigs());
        for (int i = 0; i < 600 && I18NManager::Instance()->IsInitializing(); ++i) engine().RunFrame();
        ASSERT_TRUE(I18NManager::Instance()->IsInitedSuccess());
    }
    void TearDown() override {
        DownloadHelper::Clear();
        I18NManager::Instance()->Dispose();
        engine().RunFrame();
        engine().RemoveSettler(settler_);
        SettingsTest::TearDown();
    }
    static bool Shown(engine::Object* button) {
        auto* c = dynamic_cast<engine::Component*>(button);
        return c && c->gameObject().activeSelf();
    }

    SettingsStartSource start_;
    engine::test::TempDir temp_{"settings-connect"};
    fs::path root_ = temp_.path();
    std::unique_ptr<devserver::LanguageCdn> languages_;
    std::unique_ptr<devserver::CdnFiles> files_;
    int settler_ = 0;
};

TEST_F(ConnectImageTest, AGuestsConnectButtonShowsItsPictureOnceDownloaded) {
    files_->Put("img/changeLog/connect.png", ConnectPng());
    SettingsPanel& panel = Open<SettingsPanel>("Settings/SettingsPanel");
    ASSERT_TRUE(panel._fbBtnImage);
    EXPECT_EQ(panel._fbBtnImage->Url(), files_->Url("img/changeLog/connect.png"));
    panel._facebookButton->gameObject().SetActive(false);
    for (int i = 0; i < 600 && !Shown(panel._facebookButton.get()); ++i) engine().RunFrame();
    EXPECT_TRUE(Shown(panel._facebookButton.get()));
    EXPECT_TRUE(panel._fbBtnImage->loadSucc());
    EXPECT_EQ(files_->Hits("img/changeLog/connect.png"), 1u);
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
    files_->Put("img/changeLog/connect.png", ConnectPng());
    SettingsPanel& panel = Open<SettingsPanel>("Settings/SettingsPanel");
    EXPECT_FALSE(Shown(panel._facebookButton.get()));
    EXPECT_EQ(panel._fbBtnImage->Url(), "");
    for (int i = 0; i < 10; ++i) engine().RunFrame();
    EXPECT_EQ(files_->Hits("img/changeLog/connect.png"), 0u);
}

}  // namespace
}  // namespace game::test

// The entrance icons from the CDN against the devserver on loopback: the localised key
// "Icon_<id>" names the picture under "img/changeLog/"; a downloaded picture is kept and
// no local sprite is asked for, a failed download falls back to the local sprite.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CdnFetch.h"
#include "core/I18NManager.h"
#include "core/tests/CoreFakes.h"
#include "engine/Application.h"
#include "engine/tests/TempDir.h"
#include "features/main/entrance/tests/FakeEntranceSources.h"
#include "net/DownloadHelper.h"
#include "net/WebRequest.h"
#include "screens/main/tests/EntranceFixture.h"
#include "table.pb.h"
#include "tools/devserver/CdnFiles.h"
#include "tools/devserver/LanguageCdn.h"
#include "tools/devserver/Server.h"
#include "ui/UICdnImage.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// A 2 x 3 PNG's signature and header chunk: all the downloader reads of an image.
std::string Png() { return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29); }

class CdnIconTest : public EntranceTest {
protected:
    void SetUp() override {
        EntranceTest::SetUp();
        for (const char* id : {"activity", "inviteNew"}) registry_->paths[id] = MainEntranceKinds::EntrancePath(id);
        Services::Provide<IEntranceSources>(std::static_pointer_cast<IEntranceSources>(sources_), this);
        Services::Provide<IAssetFacade>(std::static_pointer_cast<IAssetFacade>(assets_), this);
        fs::create_directories(root_ / "cdn" / "English");
        engine::Application::set_persistentDataPath((root_ / "data").string());
        std::ofstream(root_ / "cdn" / "English" / "ResConf.xml")
            << R"(<I18NResConf><res name="CdnImageUrl" resourcePath="{cdn}English/CdnImageUrl-c0c0.txt" )"
            << R"(unpackerType="stringtable"/></I18NResConf>)";
        // The invitation's picture is not on the CDN.
        std::ofstream(root_ / "cdn" / "English" / "CdnImageUrl-c0c0.txt") << "Icon_activity = Icon_activity.png\n"
                                                                             "Icon_inviteNew = Icon_inviteNew.png\n";
        devserver::Server::Options options;
        options.clock = &engine().clock();
        server_ = std::make_unique<devserver::Server>(options);
        devserver::LanguageCdn::Options languages;
        languages.folder = (root_ / "cdn").string();
        languages_ = std::make_unique<devserver::LanguageCdn>(*server_, languages);
        files_ = std::make_unique<devserver::CdnFiles>(*server_, root_ / "static");
        server_->Start();
        settler_ = engine().AddSettler(
            server_->Settler([] { return CdnFetch::InFlight() + WebRequest::InFlight() > 0; }));
        files_->Put("img/changeLog/Icon_activity.png", Png());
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
        server_->Stop();
        EntranceTest::TearDown();
    }
    MainEntranceItem_Normal* Open(const std::string& id) {
        MainEntranceAnchor* left = Anchor(OpenEntrances(), true);
        RunUntil([&] { return !left->IsLoadingItems() && left->Items().contains(id); });
        auto found = left->Items().find(id);
        return found == left->Items().end() ? nullptr : dynamic_cast<MainEntranceItem_Normal*>(found->second.get());
    }
    std::string LocalIcon(const std::string& id) const { return "Common/Main/MainEntrance/DynamicIcon/Icon_" + id; }
    bool Asked(const std::string& path) const {
        return std::find(assets_->paths.begin(), assets_->paths.end(), path) != assets_->paths.end();
    }

    engine::test::TempDir temp_{"entrance-cdn"};
    fs::path root_ = temp_.path();
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::LanguageCdn> languages_;
    std::unique_ptr<devserver::CdnFiles> files_;
    int settler_ = 0;
    std::shared_ptr<FakeEntranceSources> sources_ = std::make_shared<FakeEntranceSources>();
    std::shared_ptr<RecordingAssets> assets_ = std::make_shared<RecordingAssets>();
};

TEST_F(CdnIconTest, ADownloadedIconStaysAndAFailedOneFallsBackToTheLocalSprite) {
    registry_->Add(TopLeft, "activity", 1);
    registry_->Add(TopLeft, "inviteNew", 2);
    MainEntranceItem_Normal* activity = Open("activity");
    MainEntranceItem_Normal* invite = Open("inviteNew");
    ASSERT_NE(activity, nullptr);
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(activity->_cdnImage->Url(), files_->Url("img/changeLog/Icon_activity.png"));
    EXPECT_EQ(invite->_cdnImage->Url(), files_->Url("img/changeLog/Icon_inviteNew.png"));
    RunUntil([&] { return Asked(LocalIcon("inviteNew")); });
    Frames(30);
    EXPECT_TRUE(activity->_cdnImage->loadSucc());
    EXPECT_FALSE(invite->_cdnImage->loadSucc());
    EXPECT_FALSE(Asked(LocalIcon("activity"))) << "its picture arrived";
    EXPECT_EQ(files_->Hits("img/changeLog/Icon_activity.png"), 1u);
    EXPECT_EQ(files_->Hits("img/changeLog/Icon_inviteNew.png"), 1u);
}

}  // namespace
}  // namespace game::test

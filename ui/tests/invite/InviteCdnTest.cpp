// The invite buttons' pictures: each button's localised CDN key names the picture it
// downloads, and the button shows again once the download ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CdnFetch.h"
#include "core/tests/CoreFakes.h"
#include "core/I18NManager.h"
#include "engine/Application.h"
#include "engine/tests/TempDir.h"
#include "net/DownloadHelper.h"
#include "net/WebRequest.h"
#include "table.pb.h"
#include "tools/devserver/CdnFiles.h"
#include "tools/devserver/LanguageCdn.h"
#include "tools/devserver/Server.h"
#include "ui/tests/invite/InviteFixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// A 2 x 3 PNG's signature and header chunk: all the downloader reads of an image.
std::string Png() { return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29); }

class InviteCdnTest : public InviteTest {
protected:
    void SetUp() override {
        InviteTest::SetUp();
        fs::create_directories(root_ / "cdn" / "English");
        engine::Application::set_persistentDataPath((root_ / "data").string());
        std::ofstream(root_ / "cdn" / "English" / "ResConf.xml")
            << R"(<I18NResConf><res name="CdnImageUrl" resourcePath="{cdn}English/CdnImageUrl-c0c0.txt" )"
            << R"(unpackerType="stringtable"/></I18NResConf>)";
        std::ofstream(root_ / "cdn" / "English" / "CdnImageUrl-c0c0.txt") << "InviteBtn.Dialogue = dialogue.png\n"
                                                                             "InviteBtn.Share = share.png\n"
                                                                             "InviteBtn.Local = local.png\n"
                                                                             "FBBtn.Connect = connect.png\n";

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
        for (const char* name : {"dialogue.png", "share.png", "connect.png"}) files_->Put(std::string("img/changeLog/") + name, Png());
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
        InviteTest::TearDown();
    }
    void RunUntilShown(std::initializer_list<engine::ui::Button*> buttons) {
        auto all = [&] {
            return std::all_of(buttons.begin(), buttons.end(), [](engine::ui::Button* b) { return Shown(b); });
        };
        for (int i = 0; i < 600 && !all(); ++i) engine().RunFrame();
    }
    std::string PictureUrl(const std::string& name) const { return files_->Url("img/changeLog/" + name); }

    engine::test::TempDir temp_{"ui-invite"};
    fs::path root_ = temp_.path();
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::LanguageCdn> languages_;
    std::unique_ptr<devserver::CdnFiles> files_;
    int settler_ = 0;
};

TEST_F(InviteCdnTest, EachShownButtonDownloadsThePictureOfItsKeyAndShowsAgainWhenItEnds) {
    Configure(ShareType::InviteShare, {ShareWay::Dialogue, ShareWay::ShareAll, ShareWay::ShareLocal}, false);
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::InviteShare);

    EXPECT_EQ(Cdn(block->_dialogueBtn.get())->Url(), PictureUrl("dialogue.png"));
    EXPECT_EQ(Cdn(block->_shareBtn.get())->Url(), PictureUrl("share.png"));
    EXPECT_EQ(Cdn(block->_localShareBtn.get())->Url(), PictureUrl("local.png"));
    EXPECT_FALSE(Shown(block->_dialogueBtn.get()));  // hidden while its picture downloads
    RunUntilShown({block->_dialogueBtn.get(), block->_shareBtn.get(), block->_localShareBtn.get()});

    for (engine::ui::Button* b : {block->_dialogueBtn.get(), block->_shareBtn.get(), block->_localShareBtn.get()})
        EXPECT_TRUE(Shown(b)) << b->gameObject().name();  // the missing local picture too
    EXPECT_TRUE(Cdn(block->_dialogueBtn.get())->loadSucc());
    EXPECT_FALSE(Cdn(block->_localShareBtn.get())->loadSucc());
    EXPECT_EQ(files_->Hits("img/changeLog/dialogue.png"), 1u);
    EXPECT_EQ(Cdn(block->_bindBtn.get())->Url(), "");  // not a guest: never asked
}

TEST_F(InviteCdnTest, AGuestsBindingButtonShowsTheConnectPicture) {
    guest = true;
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::InviteShare);
    EXPECT_EQ(Cdn(block->_bindBtn.get())->Url(), PictureUrl("connect.png"));
    RunUntilShown({block->_bindBtn.get()});
    EXPECT_TRUE(Shown(block->_bindBtn.get()));
    EXPECT_TRUE(Cdn(block->_bindBtn.get())->loadSucc());
}

}  // namespace
}  // namespace game::test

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
#include "core/I18NManager.h"
#include "core/tests/CoreFakes.h"
#include "engine/Application.h"
#include "engine/tests/TempDir.h"
#include "net/DownloadHelper.h"
#include "net/WebRequest.h"
#include "table.pb.h"
#include "tools/devserver/Server.h"
#include "ui/tests/CdnPictures.h"
#include "ui/tests/invite/InviteFixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Adds a local picture server to the invite fixture, so the buttons' downloads really run and can
// end in a picture or in a failure.
class InviteCdnTest : public InviteTest {
protected:
    void SetUp() override {
        InviteTest::SetUp();
        // Keeps whatever is stored under the persistent data path inside this test's temporary
        // directory. It is set before any picture is asked for.
        engine::Application::set_persistentDataPath((root_ / "data").string());
        devserver::Server::Options options;
        options.clock = &engine().clock();
        server_ = std::make_unique<devserver::Server>(options);
        // Maps each button's key to a file name. All four keys resolve to a URL, but local.png is
        // not put on the server below, which gives the tests a download that fails.
        pictures_ = std::make_unique<CdnPictures>(engine(), *server_, root_,
                                                  "InviteBtn.Dialogue = dialogue.png\n"
                                                  "InviteBtn.Share = share.png\n"
                                                  "InviteBtn.Local = local.png\n"
                                                  "FBBtn.Connect = connect.png\n",
                                                  true);
        ASSERT_TRUE(pictures_->Ready());
        pictures_->Put("dialogue.png");
        pictures_->Put("share.png");
        pictures_->Put("connect.png");
    }
    // Goes in reverse of SetUp: the pictures were built on the server, so they are released before
    // it stops, and the base fixture ends last.
    void TearDown() override {
        pictures_.reset();
        server_->Stop();
        InviteTest::TearDown();
    }
    void RunUntilShown(std::initializer_list<engine::ui::Button*> buttons) {
        auto all = [&] {
            return std::all_of(buttons.begin(), buttons.end(), [](engine::ui::Button* b) { return Shown(b); });
        };
        // Stops as soon as all the buttons show, or after 600 frames. Running out is no failure by
        // itself, so callers must check Shown afterwards.
        for (int i = 0; i < 600 && !all(); ++i) engine().RunFrame();
    }
    std::string PictureUrl(const std::string& name) const { return pictures_->Url(name); }

    engine::test::TempDir temp_{"ui-invite"};
    // Initialised from temp_, so it has to stay declared after it.
    fs::path root_ = temp_.path();
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<CdnPictures> pictures_;
};

TEST_F(InviteCdnTest, EachShownButtonDownloadsThePictureOfItsKeyAndShowsAgainWhenItEnds) {
    Configure(ShareType::InviteShare, {ShareWay::Dialogue, ShareWay::ShareAll, ShareWay::ShareLocal}, false);
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::InviteShare);

    // The URLs are checked before any frame runs, as Init itself must have set them from the keys.
    EXPECT_EQ(Cdn(block->_dialogueBtn.get())->Url(), PictureUrl("dialogue.png"));
    EXPECT_EQ(Cdn(block->_shareBtn.get())->Url(), PictureUrl("share.png"));
    EXPECT_EQ(Cdn(block->_localShareBtn.get())->Url(), PictureUrl("local.png"));
    EXPECT_FALSE(Shown(block->_dialogueBtn.get()));  // hidden while its picture downloads
    RunUntilShown({block->_dialogueBtn.get(), block->_shareBtn.get(), block->_localShareBtn.get()});

    for (engine::ui::Button* b : {block->_dialogueBtn.get(), block->_shareBtn.get(), block->_localShareBtn.get()})
        EXPECT_TRUE(Shown(b)) << b->gameObject().name();  // the missing local picture too
    EXPECT_TRUE(Cdn(block->_dialogueBtn.get())->loadSucc());
    // The failed download still brings the button back, so being shown does not imply that a
    // picture was loaded.
    EXPECT_FALSE(Cdn(block->_localShareBtn.get())->loadSucc());
    // One request for one Init: the picture is not fetched again while the frames run.
    EXPECT_EQ(pictures_->Hits("dialogue.png"), 1u);
    EXPECT_EQ(Cdn(block->_bindBtn.get())->Url(), "");  // not a guest: never asked
}

TEST_F(InviteCdnTest, AGuestsBindingButtonShowsTheConnectPicture) {
    // Set before Init, which picks the guest path. No switch entry is configured, as the binding
    // button does not need one.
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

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
#include "tools/devserver/Server.h"
#include "ui/UICdnImage.h"
#include "ui/tests/CdnPictures.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Opens two entrances in the left column and checks which of them ends up with its CDN picture and
// which asks for a local sprite. Both ids get a picture address, but only one picture is put on
// the loopback server, so the other download has nothing to find. Set-up builds the server before
// the pictures that refer to it, and tear-down goes the other way. The outcome is read from three
// sides: the item's image, the paths recorded by the fake asset facade and the server's hit
// counts.
class CdnIconTest : public EntranceTest {
protected:
    void SetUp() override {
        EntranceTest::SetUp();
        for (const char* id : {"activity", "inviteNew"}) registry_->paths[id] = MainEntranceKinds::EntrancePath(id);
        Services::Provide<IEntranceSources>(std::static_pointer_cast<IEntranceSources>(sources_), this);
        Services::Provide<IAssetFacade>(std::static_pointer_cast<IAssetFacade>(assets_), this);
        // Points persistent data into the temporary directory, so files kept there belong to this
        // test's own folder.
        engine::Application::set_persistentDataPath((root_ / "data").string());
        devserver::Server::Options options;
        options.clock = &engine().clock();
        server_ = std::make_unique<devserver::Server>(options);
        pictures_ = std::make_unique<CdnPictures>(engine(), *server_, root_,
                                                  "Icon_activity = Icon_activity.png\n"
                                                  "Icon_inviteNew = Icon_inviteNew.png\n",
                                                  true);
        // A fatal failure in SetUp keeps googletest from running the test body, so no test runs on
        // pictures that are not ready.
        ASSERT_TRUE(pictures_->Ready());
        pictures_->Put("Icon_activity.png");
    }
    void TearDown() override {
        // The pictures were built with references to the engine and the server, so they go first,
        // while both still stand.
        pictures_.reset();
        server_->Stop();
        EntranceTest::TearDown();
    }
    // Gives nullptr both for a missing id and for an item of another class, so callers assert
    // before using it.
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

    // Must stay above root_, which is initialised from it: members are built in the order of
    // declaration.
    engine::test::TempDir temp_{"entrance-cdn"};
    fs::path root_ = temp_.path();
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<CdnPictures> pictures_;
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
    EXPECT_EQ(activity->_cdnImage->Url(), pictures_->Url("Icon_activity.png"));
    EXPECT_EQ(invite->_cdnImage->Url(), pictures_->Url("Icon_inviteNew.png"));
    RunUntil([&] { return Asked(LocalIcon("inviteNew")); });
    // The extra frames give a wrong request for the activity's local sprite time to appear before
    // its absence is checked.
    Frames(30);
    EXPECT_TRUE(activity->_cdnImage->loadSucc());
    EXPECT_FALSE(invite->_cdnImage->loadSucc());
    EXPECT_FALSE(Asked(LocalIcon("activity"))) << "its picture arrived";
    EXPECT_EQ(pictures_->Hits("Icon_activity.png"), 1u);
    // One hit here shows that the failed icon did go to the server, and was not asked for again in
    // these frames.
    EXPECT_EQ(pictures_->Hits("Icon_inviteNew.png"), 1u);
}

}  // namespace
}  // namespace game::test

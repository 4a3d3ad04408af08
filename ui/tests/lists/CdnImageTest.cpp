// The CDN image: a downloaded picture at its native size, the failure reports, and the
// URL that is loaded already.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/tests/TempDir.h"
#include "engine/ui/Graphic.h"
#include "net/DownloadHelper.h"
#include "net/WebRequest.h"
#include "net/tests/push/LiveCdn.h"
#include "tools/devserver/CdnFiles.h"
#include "tools/devserver/Server.h"
#include "ui/UICdnImage.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Runs the image against a live local server. A load takes engine frames, and its outcome comes
// back through the callback into reports, one entry per report, so the tests set an address, run
// frames until the count is reached and then look at the image.
class CdnImageTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // Points persistent data into the temporary directory, so files written there by one run
        // are not found by the next.
        engine::Application::set_persistentDataPath((dir_ / "data").string());
        live_.Start(engine(), dir_ / "cdn");
        live_.cdn->Put("head.png", TinyPng());

        auto* go = UiObject("Head");
        image = go->AddComponent<engine::ui::Image>();
        cdnImage = go->AddComponent<UICdnImage>();
        cdnImage->_showLoading = false;
        cdnImage->SetDownloadCompleteCallback([this](bool ok) { reports.push_back(ok); });
    }
    // Undoes the setup from the inside out: downloads are cleared and given a frame to wind down
    // while the server is still up, and the server stops while the engine it is handed still
    // exists.
    void TearDown() override {
        DownloadHelper::Clear();
        engine().RunFrame();
        live_.Stop(engine());
        WidgetsTest::TearDown();
    }
    void RunUntilReported(std::size_t count) {
        // Gives up after 600 frames, so a report that never comes fails the count instead of
        // hanging.
        for (int i = 0; i < 600 && reports.size() < count; ++i) engine().RunFrame();
        ASSERT_EQ(reports.size(), count);
    }

    // The order of these members matters: dir_ is read from temp_, and the directory goes last on
    // destruction.
    engine::test::TempDir temp_{"cdn-image"};
    fs::path dir_ = temp_.path();
    LiveCdn live_;
    engine::ui::Image* image = nullptr;
    UICdnImage* cdnImage = nullptr;
    std::vector<bool> reports;
};

TEST_F(CdnImageTest, ShowsTheDownloadedPictureAtItsSizeOnceItArrives) {
    // Hiding takes effect inside the call, and the load carries on although its object is now
    // inactive.
    cdnImage->set_Url(live_.cdn->Url("head.png"));
    EXPECT_FALSE(image->gameObject().activeSelf());  // hidden until it arrives
    RunUntilReported(1);
    EXPECT_TRUE(reports[0]);
    EXPECT_TRUE(cdnImage->loadSucc());
    EXPECT_TRUE(image->gameObject().activeSelf());
    ASSERT_TRUE(image->sprite());
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().x, 2);
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().y, 3);

    // The same address again only reports.
    cdnImage->set_Url(live_.cdn->Url("head.png"));
    // No frame was run since the address was set, so this second report came from inside set_Url;
    // the single hit below confirms that the server was not asked again.
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
    EXPECT_EQ(live_.cdn->Hits("head.png"), 1u);
}

TEST_F(CdnImageTest, AMissingPictureOrAnEmptyAddressReportsFailure) {
    cdnImage->set_Url(live_.cdn->Url("missing.png"));
    RunUntilReported(1);
    EXPECT_FALSE(reports[0]);
    EXPECT_FALSE(image->gameObject().activeSelf());

    cdnImage->_hideBeforeLoad = false;
    // An empty address fails on the spot, without a frame. With _hideBeforeLoad off, the object
    // that the failed download left hidden is shown again.
    cdnImage->set_Url("");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[1]);
    EXPECT_TRUE(image->gameObject().activeSelf());  // shown with its own sprite
}

// A copy of a shown picture loads (its address comes along) into its own image, and
// the original's callback hears only of the original.
TEST_F(CdnImageTest, ACopyOfALiveImageLoadsIntoItsOwnImage) {
    cdnImage->set_Url(live_.cdn->Url("head.png"));
    RunUntilReported(1);
    engine::GameObject* copyGo = engine::Instantiate(cdnImage->gameObject());
    auto* copy = copyGo->GetComponent<UICdnImage>();
    auto* copyImage = copyGo->GetComponent<engine::ui::Image>();
    ASSERT_NE(copyImage, image);
    EXPECT_EQ(copy->Image(), copyImage);
    std::vector<bool> copyReports;
    // Set after the copy is made but before a frame runs, in time for the report of the load that
    // the copy starts by itself.
    copy->SetDownloadCompleteCallback([&](bool ok) { copyReports.push_back(ok); });
    auto runUntil = [&](std::size_t n) {
        for (int i = 0; i < 600 && copyReports.size() < n; ++i) engine().RunFrame();
    };
    runUntil(1);
    EXPECT_EQ(copyReports, std::vector<bool>{true});
    EXPECT_TRUE(copyImage->sprite());

    copy->set_Url(live_.cdn->Url("missing.png"));
    runUntil(2);
    EXPECT_EQ(copyReports, (std::vector<bool>{true, false}));
    EXPECT_FALSE(copyGo->activeSelf());
    // Neither the copy's success nor its failure was added here: one entry, from the original's
    // own load.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(image->gameObject().activeSelf());  // the original keeps its picture
}

}  // namespace
}  // namespace game::test

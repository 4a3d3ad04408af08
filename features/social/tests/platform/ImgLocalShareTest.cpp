// The screenshot share: the picture under the rectangle reaches the phone's share sheet
// at the end of a later frame with input blocked meanwhile, and the phone's answer is
// the caller's and the share report's, a failure counting as declined.

#include "features/social/tests/platform/PlatformSocialFixture.h"

#include "core/ScreenFramebuffer.h"
#include "core/tests/CoreFakes.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "features/social/ImgLocalShareMgr.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"

namespace game::test {
namespace {

class ImgLocalShareTest : public PlatformSocialTest {
protected:
    void SetUp() override {
        PlatformSocialTest::SetUp();
        states_ = managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        engine::Screen::SetResolution(1280, 720);
        auto* cameraObject = engine::GameObject::Create("UICamera");
        camera_ = cameraObject->AddComponent<engine::Camera>();
        camera_->set_orthographic(true);
        camera_->set_orthographicSize(engine::Screen::height() / 2.0f);
        cameraObject->transform().set_position({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, -100});
        InstallCoreFakes({.UiCamera = [this] { return camera_; }});
        ScreenFramebuffer::Fill({0, 0, 1280, 720}, 0, 0, 255);
        auto* area = engine::GameObject::Create("ShareArea");
        rect_ = area->AddComponent<engine::ui::RectTransform>();
        rect_->set_pivot({0, 0});
        rect_->set_sizeDelta({640, 360});
        area->transform().set_position({100, 100, 0});
    }
    void TearDown() override {
        ResetCoreFakes();
        PlatformSocialTest::TearDown();
    }
    ImgLocalShareMgr::Callback Record() {
        return [this](bool ok) { answers_.push_back(ok); };
    }
    // The column of the share reports' result (Cancel 1, Success 3) and destination.
    std::vector<std::pair<std::string, std::string>> Outcomes() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& columns : ShareReports()) out.emplace_back(columns[13 + 11], columns[13 + 8]);
        return out;
    }

    GameStateMgr* states_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::ui::RectTransform* rect_ = nullptr;
    std::vector<bool> answers_;
};

TEST_F(ImgLocalShareTest, ThePictureReachesTheSheetWithInputBlockedAndTheAnswerIsReported) {
    SetRows({{"IslandMax", "3", 0, 35}});
    engine::RoutineHandle capture = ImgLocalShareMgr::Share(rect_, ShareType::IslandMax, Record());
    EXPECT_FALSE(states_->InputEnabled().Value());
    EXPECT_FALSE(sheet_->IsImageWaiting());  // not before the frame is drawn
    for (int i = 0; i < 5 && capture.IsRunning(); ++i) engine().RunFrame();
    EXPECT_FALSE(capture.IsRunning());
    EXPECT_TRUE(states_->InputEnabled().Value());
    ASSERT_TRUE(sheet_->IsImageWaiting());
    const auto& image = sheet_->LastImage();
    ASSERT_GT(image.size(), 2u);
    EXPECT_EQ(image[0], 0xFF);  // a JPEG
    EXPECT_EQ(image[1], 0xD8);
    EXPECT_TRUE(answers_.empty());  // the phone has not answered yet

    ASSERT_TRUE(sheet_->AnswerImage(true));
    ImgLocalShareMgr::Share(rect_, ShareType::IslandMax, Record());
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    ASSERT_TRUE(sheet_->AnswerImage(false));
    EXPECT_EQ(answers_, (std::vector<bool>{true, false}));
    Drain();
    // A success is a share to the phone (5); a failure is reported as declined.
    EXPECT_EQ(Outcomes(), (std::vector<std::pair<std::string, std::string>>{{"3", "5"}, {"1", "5"}}));
}

TEST_F(ImgLocalShareTest, OffThePhonesTheShareFailsAndOnTheIPhoneItWaitsForTheNext) {
    struct Case {
        engine::RuntimePlatform platform;
        std::vector<bool> afterFirst, afterSecond;
    } cases[] = {
        {engine::RuntimePlatform::LinuxPlayer, {false}, {false, false}},
        {engine::RuntimePlatform::IPhonePlayer, {}, {false}},
    };
    for (const Case& c : cases) {
        answers_.clear();
        ImgLocalShareMgr::Reset();
        engine::Application::set_platform(c.platform);
        ImgLocalShareMgr::Share(rect_, ShareType::IslandMax, Record());
        for (int i = 0; i < 5; ++i) engine().RunFrame();
        EXPECT_EQ(answers_, c.afterFirst) << static_cast<int>(c.platform);
        ImgLocalShareMgr::Share(rect_, ShareType::IslandMax, Record());
        for (int i = 0; i < 5; ++i) engine().RunFrame();
        EXPECT_EQ(answers_, c.afterSecond) << static_cast<int>(c.platform);
    }
    EXPECT_FALSE(sheet_->IsImageWaiting());  // no picture went to the Android sheet
    EXPECT_TRUE(sheet_->LastImage().empty());
}

}  // namespace
}  // namespace game::test

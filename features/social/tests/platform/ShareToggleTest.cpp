// The share check box over the platform manager: shown below the daily limit, ticked when
// preselected, and the confirmation that reaches the limit reported as declined.

#include "features/social/tests/platform/PlatformSocialFixture.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/ui/Selectable.h"
#include "features/social/ShareToggle.h"

namespace game::test {
namespace {

// Builds a small window by hand, with ShareToggle on the parent and the box on a child object, so
// that each test can drive Init, the tick and Share directly. Outcomes collect in results_ in the
// order the callbacks run.
class ShareToggleTest : public PlatformSocialTest {
protected:
    void SetUp() override {
        PlatformSocialTest::SetUp();
        EventCenter::Invoke(EventNames::GameStart);
        auto* go = engine::GameObject::Create("Result");
        content_ = engine::GameObject::Create("ShareArea");
        content_->transform().SetParent(&go->transform());
        toggle_ = content_->AddComponent<engine::ui::Toggle>();
        toggle_->set_isOn(false);
        share_ = go->AddComponent<ShareToggle>();
        // The component's references are filled in here, before any test calls Init, which shows
        // or hides _contentRect.
        share_->_selectToggle = toggle_;
        share_->_contentRect = content_;
        window_ = go;
    }
    void TearDown() override {
        // Only the parent is destroyed, as the content hangs below it, and this comes before the
        // base fixture is torn down. The check covers a SetUp that ended before window_ was set.
        if (window_) engine::Destroy(window_);
        PlatformSocialTest::TearDown();
    }
    PlatformSocialCallback Record() {
        // The callback captures this, so it must not run after the fixture is gone.
        return [this](const PlatformSocialResult& r) { results_.push_back(r.Flag); };
    }
    engine::GameObject* window_ = nullptr;
    engine::GameObject* content_ = nullptr;
    engine::ui::Toggle* toggle_ = nullptr;
    ShareToggle* share_ = nullptr;
    std::vector<PlatformSocialResultFlag> results_;
};

TEST_F(ShareToggleTest, TheConfirmationThatReachesTheLimitIsReportedAsDeclined) {
    SetRows({{"GainSkin", "1", 0, 92, 0, 3, 0, 1}});
    // Init runs before every share. The box is still shown and ticked in the third round, with two
    // shares behind it, yet that round's Share yields Cancel; only the Init after the loop finds
    // the box hidden.
    for (int i = 0; i < 3; ++i) {
        share_->Init(ShareType::GainSkin);
        EXPECT_TRUE(content_->activeSelf()) << i;
        EXPECT_TRUE(toggle_->isOn());
        EXPECT_EQ(share_->GetShareOpenType(), ShareOpenType::Default);
        share_->Share(Record());
    }
    EXPECT_EQ(results_, (std::vector<PlatformSocialResultFlag>{PlatformSocialResultFlag::Succ, PlatformSocialResultFlag::Succ,
                                                                PlatformSocialResultFlag::Cancel}));
    share_->Init(ShareType::GainSkin);
    EXPECT_FALSE(content_->activeSelf());
    // A report may still wait on the SDK's pool when no request is in flight yet.
    for (int i = 0; i < 50 && ShareReports().size() < 3; ++i) Drain();
    const auto reports = ShareReports();
    // ASSERT because reports[2] is indexed next, at fields 24 and 21.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2][13 + 11], "1");    // declined
    EXPECT_EQ(reports[2][13 + 8], "999");  // in the game, before any channel
}

TEST_F(ShareToggleTest, AnUntickedOrHiddenBoxDeclines) {
    SetRows({{"KillBoss", "1", 0, 17}, {"StealCK", "3", 0, 15}});
    share_->Init(ShareType::KillBoss);
    EXPECT_FALSE(toggle_->isOn());
    EXPECT_EQ(share_->GetShareOpenType(), ShareOpenType::Initiative);
    // First of three Share calls: unticked gives Cancel, ticked by hand gives Succ, and the hidden
    // box of StealCK gives Cancel again.
    share_->Share(Record());
    toggle_->set_isOn(true);
    share_->Share(Record());
    share_->Init(ShareType::StealCK);  // the share sheet alone offers no box
    EXPECT_FALSE(content_->activeSelf());
    share_->Share(Record());
    Global::IsHideShareEntry = true;
    share_->Init(ShareType::KillBoss);
    EXPECT_FALSE(content_->activeSelf());
    EXPECT_FALSE(IsSocialShareEnable(ShareType::KillBoss));
    // The flag is global and outlives this test, so it has to be put back; the EXPECT checks above
    // do not return early and skip this.
    Global::IsHideShareEntry = false;
    EXPECT_TRUE(IsSocialShareEnable(ShareType::KillBoss));
    EXPECT_EQ(results_, (std::vector<PlatformSocialResultFlag>{PlatformSocialResultFlag::Cancel, PlatformSocialResultFlag::Succ,
                                                                PlatformSocialResultFlag::Cancel}));
}

}  // namespace
}  // namespace game::test

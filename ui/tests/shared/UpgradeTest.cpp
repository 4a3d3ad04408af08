// The update window: versions, what's-new lines, and the answers of a forced and an
// optional update.

#include <optional>

#include "core/Services.h"
#include "engine/ui/Selectable.h"
#include "ui/UISmallWin.h"
#include "ui/IAppUpdate.h"
#include "ui/UIUpgrade.h"
#include "ui/WindowIds.h"
#include "ui/tests/shared/SharedWindowsFixture.h"

namespace game::test {
namespace {

// Opens the update window through the fixture's manager, presses its buttons and checks the answer
// that comes back. OpenUpgrade is the way in for each test: its close callback counts into closes_
// and keeps the latest answer in result_. Both last for the whole test, so the counts add up when
// a test opens the window twice. The forced tests provide a FakeUpdate before opening, because its
// IsUsingUpdateService decides whether the press downloads or closes.
class UpgradeTest : public SharedWindowsTest {
protected:
    UIUpgrade* OpenUpgrade(UIUpgrade::Param param) {
        Finish(CoroutineProxy::Start(manager_->OpenWin(
            WindowIds::UIUpgrade,
            [this](const WinClosed<bool>& r) {
                ++closes_;
                // A close without an answer still counts in closes_, and it wipes the answer left
                // by an earlier close.
                result_ = r.result ? std::optional<bool>(*r.result) : std::nullopt;
            },
            std::move(param))));
        return manager_->GetWinInstance<UIUpgrade>(WinID::UIUpgrade);
    }
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeSelf(); }
    // The what's-new lines shown.
    static std::vector<std::string> Lines(UIUpgrade* win) {
        std::vector<std::string> out;
        // Hidden slots are skipped and the loop goes on, so the result holds the visible texts in
        // slot order.
        for (int k = 0; k < UIUpgrade::MaxWhatIsNewCount; ++k)
            if (Shown(win->whatsNewText(k))) out.push_back(win->whatsNewText(k)->text());
        return out;
    }
    // Throws std::bad_optional_access when no answer has arrived, so a missing answer cannot pass
    // for false.
    bool Answer() const { return result_.value(); }

    int closes_ = 0;
    std::optional<bool> result_;
};

TEST_F(UpgradeTest, ShowsBothVersionsAndUpToThreeWhatsNewLines) {
    struct Case {
        const char* desc;
        std::vector<std::string> lines;
    };
    // The bar splits the text into lines; of the four parts in "a|b|c|d" the last is dropped.
    const Case cases[] = {
        {"Faster spins|New island", {"Faster spins", "New island"}},
        {"a|b|c|d", {"a", "b", "c"}},
        {"Bug fixes", {"Bug fixes"}},
    };
    for (const Case& c : cases) {
        UIUpgrade* win = OpenUpgrade({"2.4.0", false, c.desc});
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(Lines(win), c.lines) << c.desc;
        EXPECT_EQ(win->newVersionText()->text(), "v2.4.0");
        EXPECT_EQ(win->curVersionText()->text(), "v" + Global::FullVersion());
        win->CloseWithoutParam();
    }
}

TEST_F(UpgradeTest, AnOptionalUpdateAnswersLaterOrNow) {
    UIUpgrade* win = OpenUpgrade({"2.4.0", false, "x"});
    UISmallWin* frame = win->smallWin();
    EXPECT_TRUE(Shown(frame->leftBtn.get()));
    EXPECT_TRUE(Shown(frame->closeBtn.get()));
    frame->leftBtn->Press();
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(Answer());

    win = OpenUpgrade({"2.4.0", false, "x"});
    win->smallWin()->rightBtn->Press();
    // The counter carries on from the first window, hence 2; the left button answered false, the
    // right one answers true.
    EXPECT_EQ(closes_, 2);
    EXPECT_TRUE(Answer());
}

// The update check as the client provides it.
class FakeUpdate final : public IAppUpdate {
public:
    // In usingService(usingService) the outer name is the member and the inner one the parameter.
    explicit FakeUpdate(bool usingService) : usingService(usingService) {}
    bool IsUsingUpdateService() override { return usingService; }
    void StartDownloadNewVersion() override { ++downloads; }
    bool usingService;
    int downloads = 0;
};

TEST_F(UpgradeTest, AForcedUpdateWithoutAServiceDownloadsAndStays) {
    auto update = std::make_shared<FakeUpdate>(false);
    Services::Provide<IAppUpdate>(update, this);
    const int& downloads = update->downloads;
    UIUpgrade* win = OpenUpgrade({"3.0.0", true, "Required"});
    UISmallWin* frame = win->smallWin();
    EXPECT_FALSE(Shown(frame->closeBtn.get()));
    EXPECT_FALSE(frame->_buttons->activeSelf());  // no "later"
    EXPECT_TRUE(Shown(frame->largeBtn.get()));
    // Pressed twice to show that the button keeps working: each press starts a download and
    // neither closes the window.
    frame->largeBtn->Press();
    frame->largeBtn->Press();
    EXPECT_EQ(downloads, 2);
    EXPECT_EQ(closes_, 0);
    EXPECT_TRUE(win->IsOpened());
}

TEST_F(UpgradeTest, AForcedUpdateWithAServiceClosesWithYes) {
    auto update = std::make_shared<FakeUpdate>(true);
    Services::Provide<IAppUpdate>(update, this);
    const int& downloads = update->downloads;
    UIUpgrade* win = OpenUpgrade({"3.0.0", true, "Required"});
    win->smallWin()->largeBtn->Press();
    // With a service the press starts no download here; it closes the window with true instead.
    EXPECT_EQ(downloads, 0);
    EXPECT_EQ(closes_, 1);
    EXPECT_TRUE(Answer());
}

}  // namespace
}  // namespace game::test

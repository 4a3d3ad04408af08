// The quiet-message friend list: the picked friends, in list order, reach the channel;
// nobody picked keeps the list open; closing it sends nothing.

#include <set>

#include "core/tests/TextPacks.h"
#include "engine/Transform.h"
#include "engine/ui/ShownText.h"
#include "features/social/PlatformSocialHandlerFacebook.h"
#include "features/social/QuietMgr.h"
#include "platform/DeviceServicesHeadless.h"
#include "screens/social/tests/share/ShareWindowsFixture.h"

namespace game::test {
namespace {

// ---- the quiet-message friend list ----

class QuietListTest : public ShareWindowsTest {
protected:
    // Opens the list through QuietMgr and returns null when the window is not showing. The
    // callback keeps the raw results pointer, so the vector must outlive every answer; without one
    // an empty callback is passed. The friends' ids count up from 7000.
    UIQuietMessageListPanel* ShowList(int friends, std::vector<Flag>* results = nullptr) {
        PlatformSocialCallback callback;
        if (results) callback = [results](const PlatformSocialResult& r) { results->push_back(r.Flag); };
        QuietMgr::ShowQuietFriendList(
            QuietMessageParam(ShareType::sendHeart, ShareActive::Invite, callback, nullptr, false), Friends(friends),
            "Send spins", "Friends get one spin");
        engine().RunFor(1.5);  // the list requests its rows
        return Showing<UIQuietMessageListPanel>(WinID::UIQuietMessageListPanel);
    }
    // Collects only the items the virtual list currently shows. In the short lists here a position
    // in the result is also the friend's index, so rows[1] is 7001; a long list gives no such
    // promise.
    static std::vector<UIQuietMessageListItem*> Rows(UIQuietMessageListPanel* window) {
        std::vector<UIQuietMessageListItem*> rows;
        for (const auto& [index, item] : window->_vList->shownItems())
            rows.push_back(item.gameObject->GetComponent<UIQuietMessageListItem>());
        return rows;
    }
};

TEST_F(QuietListTest, APreselectedRowPicksEveryFriendAndTheSendGoesToThemInOrder) {
    // The row's last number sets the starting picks: with 1 every friend starts ticked, with 0
    // none does.
    SetRows({{"sendHeart", "1", 1, 1}});
    std::vector<Flag> results;
    UIQuietMessageListPanel* window = ShowList(3, &results);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_tittleText->text(), "Send spins");
    EXPECT_EQ(window->_bottomTipText->text(), "Friends get one spin");
    const auto rows = Rows(window);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(window->_selectAllToggle->IsSelectAll());
    // Only a friend with a union shows the union's place, its name shortened.
    EXPECT_TRUE(rows[0]->_unionNameText->gameObject().activeSelf());
    // Friend 0 is the one with a union. The name's end is checked instead of the full text, so the
    // test does not depend on where it is cut.
    EXPECT_TRUE(rows[0]->_unionNameText->text().ends_with(".."));
    EXPECT_TRUE(rows[0]->_unionFlagImage->gameObject().activeSelf());
    EXPECT_FALSE(rows[1]->_unionNameText->gameObject().activeSelf());
    EXPECT_FALSE(rows[1]->_unionFlagImage->gameObject().activeSelf());
    rows[1]->_itemBtn->Press();  // tapping a row flips it
    EXPECT_FALSE(window->_selectAllToggle->IsSelect(1));
    window->_sendQuietBtn->Press();
    Frames(3);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIQuietMessageListPanel));
    // Three friends start picked and the tap drops 7001, which leaves 7000 and 7002. The single
    // inner vector means they went out in one send.
    EXPECT_EQ(handler_->quiet, (std::vector<std::vector<std::string>>{{"7000", "7002"}}));
    EXPECT_EQ(results, std::vector<Flag>{Flag::Succ});
}

TEST_F(QuietListTest, PickedFriendsGoThroughTheSocialNetworkInBatches) {
    SetRows({{"sendHeart", "1", 1, 1}});
    // The platform, the installed app and the SDK are all in place before the Facebook handler
    // takes over from the recording one, so the send runs through the real handler against a
    // headless SDK.
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    Utils::ResetNativeServices();
    Utils::NativeServices services;
    services.installedApps =
        std::make_shared<platform::InstalledAppsHeadless>(std::set<std::string, std::less<>>{"com.facebook.katana"});
    Utils::BindNativeServices(std::move(services));
    auto sdk = std::make_shared<platform::FacebookSdkHeadless>();
    // Answers are held until AnswerNext, so the test can look between two batches and see whether
    // a request went out too early.
    sdk->session().deferAnswers = true;
    platform::FacebookSdkHeadless::SetCurrent(sdk);
    platform_->SetHandler(std::make_unique<PlatformSocialHandlerFacebook>());
    std::vector<Flag> results;
    UIQuietMessageListPanel* window = ShowList(120, &results);
    ASSERT_NE(window, nullptr);
    window->_sendQuietBtn->Press();
    Frames(3);
    // One batch at a time, the next only after the last one's answer.
    std::vector<std::size_t> batches;
    // The newest request is measured before it is answered. The answer makes the handler send the
    // next batch, which keeps the loop going; after the last one nothing waits and it ends.
    while (sdk->Waiting() > 0) {
        batches.push_back(sdk->AppRequests().back().to.size());
        sdk->AnswerNext();
    }
    // 120 friends split into 50, 50 and the remaining 20. Had the batches been sent together, the
    // newest request would be the same one at the first readings and the sizes would differ.
    EXPECT_EQ(batches, (std::vector<std::size_t>{50, 50, 20}));
    EXPECT_EQ(sdk->AppRequests().front().to.front(), "7000");
    // The caller hears one result per batch, three here, and not a single one for the whole list.
    EXPECT_EQ(results, std::vector<Flag>(3, Flag::Succ));
}

TEST_F(QuietListTest, WithNobodyPickedTheTipShowsAndTheListStays) {
    // The last number is 0, so the list opens with nobody ticked.
    SetRows({{"sendHeart", "1", 1, 0}});
    UIQuietMessageListPanel* window = ShowList(2);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->_selectAllToggle->IsSelectAny());
    window->_sendQuietBtn->Press();
    Frames(3);
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"Pick a friend"});
    EXPECT_TRUE(manager_->IsWinShowing(WinID::UIQuietMessageListPanel));
    // A pick then sends to that friend only.
    Rows(window)[1]->_itemBtn->Press();
    // The refused send left the same window open, so the second press works on it with the new
    // pick.
    window->_sendQuietBtn->Press();
    Frames(3);
    EXPECT_EQ(handler_->quiet, (std::vector<std::vector<std::string>>{{"7001"}}));
}

// The send and cancel buttons read the shipped pack's captions; the screen check names
// neither.
TEST_F(QuietListTest, TheSendAndCancelButtonsReadTheirCaptions) {
    // Only the two captions under test are loaded from the pack; other texts keep whatever the
    // fixture gave them.
    for (const auto& [key, text] : game::test::ServedEnglishTexts())
        if (key == "UI.quietMessage.SendBtn" || key == "Common.cancel")
            LanguageController::Instance()->LanguageDict()[key] = text;
    SetRows({{"sendHeart", "1", 1, 1}});
    std::vector<Flag> results;
    UIQuietMessageListPanel* window = ShowList(2, &results);
    ASSERT_NE(window, nullptr);
    // A missing button or label yields a readable placeholder, so the comparison fails with a
    // message instead of on a null pointer.
    auto caption = [](const engine::ui::Button* button) {
        const engine::Transform* label = button ? button->transform().Find("Text") : nullptr;
        return label ? label->gameObject().GetComponent<engine::ui::Text>()->text() : std::string("(no caption)");
    };
    EXPECT_EQ(caption(window->_sendQuietBtn.get()), "Send");
    EXPECT_EQ(caption(window->_cancelBtn.get()), "Cancel");
    // Faults elsewhere in the window are passed over; only paths through the two buttons fail this
    // test.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window->gameObject(), {}))
        if (fault.path.find("SendBtn") != std::string::npos || fault.path.find("CancelBtn") != std::string::npos)
            ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(QuietListTest, ClosingOrCancellingSendsNothingAndCallsNobody) {
    SetRows({{"sendHeart", "1", 1, 1}});
    std::vector<Flag> results;
    // The results are never cleared between the rounds, so the checks after the loop cover both
    // the close button and the cancel button.
    for (bool cancel : {false, true}) {
        UIQuietMessageListPanel* window = ShowList(2, &results);
        ASSERT_NE(window, nullptr) << cancel;
        (cancel ? window->_cancelBtn : window->_closeBtn)->Press();
        Frames(3);
        EXPECT_FALSE(manager_->IsWinShowing(WinID::UIQuietMessageListPanel)) << cancel;
    }
    EXPECT_TRUE(handler_->quiet.empty());
    EXPECT_TRUE(results.empty());
    // Leaving this list reports nothing, unlike closing the share offer, which reports a decline.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(QuietListTest, HiddenShareEntriesFailAtOnceWithoutTheList) {
    // With the entries hidden no window opens, yet the caller still gets exactly one answer, Fail,
    // so it is not left waiting.
    Global::IsHideShareEntry = true;
    std::vector<Flag> results;
    EXPECT_EQ(ShowList(2, &results), nullptr);
    EXPECT_EQ(results, std::vector<Flag>{Flag::Fail});
    EXPECT_TRUE(handler_->quiet.empty());
}

TEST_F(QuietListTest, TheListWithAWrongParameterCloses) {
    // An int is not the parameter this window takes, so it must close itself instead of staying up
    // without friends.
    Finish(Open(WinID::UIQuietMessageListPanel, {}, std::any(7)));
    Frames(3);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIQuietMessageListPanel));
}

}  // namespace
}  // namespace game::test

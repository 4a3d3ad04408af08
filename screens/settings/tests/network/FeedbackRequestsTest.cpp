// The gift-code, rating and e-mail windows against the devserver: what is checked on
// the device, what is sent, and what each reply leads to.

#include <gtest/gtest.h>

#include <string>

#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KeyboardMover.h"
#include "core/tests/CoreFakes.h"
#include "engine/Screen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Selectable.h"
#include "features/settings/ISubmitEmail.h"
#include "features/settings/RatingController.h"
#include "features/settings/SettingsWinParams.h"
#include "interface.pb.h"
#include "platform/SoftKeyboardHeadless.h"
#include "screens/settings/BonusExchangePanel.h"
#include "screens/settings/FeedbackWindows.h"
#include "screens/settings/tests/SettingsFixture.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/IStartSource.h"
#include "state/TaskManager.h"

namespace game::test {
namespace {

// The general logic's e-mail prompt as the windows reach it: every offer is taken and
// recorded, an address goes out through the real report.
class EmailPrompt final : public ISubmitEmail {
public:
    // The callback runs before this method returns, and an empty one is skipped.
    void ShowSubmitEmailPanel(int openType, std::function<void(bool)> callback) override {
        asked.push_back(openType);
        if (callback) callback(true);
    }
    engine::Routine OnSubmitEmailHandler(std::string email, int openType, std::function<void(bool)> callback) override {
        return PostSubmitEmail(std::move(email), openType, std::move(callback));
    }
    std::vector<int> asked;
};

// A test opens a window, types into its field, presses its button and lets time run. The outcome
// is then read from the requests recorded by api_, from the tips, and from the counts of opened
// and closed windows. The typed input picks the devserver's reply: ABCD is redeemed, codes
// beginning with USED are refused, and the address at fail.test fails. The start source and the
// e-mail prompt are provided in SetUp, before a window can ask for them.
class FeedbackRequestsTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        Services::Provide<IStartSource>(start_, this);
        Services::Provide<ISubmitEmail>(email_, this);
        // The rating's no-reward dialog is the plain confirm notice.
        test::CoreAnswers answers;
        // The message is stored and not shown, so the rating test can tell the dialog from the
        // reward.
        answers.ShowConfirmNotice = [this](const std::string& message) { confirmNotices_.push_back(message); };
        test::InstallCoreFakes(std::move(answers));
    }
    void TearDown() override {
        SettingsTest::TearDown();
    }
    std::vector<std::string> confirmNotices_;
    EmailPrompt email_;

    // Lists the codes sent so far in the order of the calls. A request without the field still
    // gives an entry, an empty one, so the count stays equal to the number of requests.
    std::vector<std::string> Codes() const {
        std::vector<std::string> out;
        for (const auto& call : api_->Calls("code/reward/")) out.emplace_back(call.Field("code").value_or(""));
        return out;
    }
    std::vector<int> Ratings() const {
        std::vector<int> out;
        for (const auto& call : api_->Calls("gateway/rpc")) {
            // Several commands share the gateway's path, so the command number is checked before
            // the body is parsed as a rating.
            if (call.cmd != pb::CMD_PLANET_EVALUATION_STAR_REWARD_REQ) continue;
            pb::EvaluationStarRewardReq req;
            req.ParseFromString(call.body);
            out.push_back(req.evaluationstarnum());
        }
        return out;
    }
    void Type(engine::ui::InputField& field, const std::string& text) { field.set_text(text); }

    SettingsStartSource start_;
};

TEST_F(FeedbackRequestsTest, OnlyCodesOfFourOrTenUnitsAreSentAndAsTyped) {
    texts_[BonusExchangePanel::InvalidCodeKey] = "invalid code";
    struct Case {
        const char* code;
        bool sent;
    };
    // The refused codes have three, five and eleven units. The blank in front of aB1 counts
    // towards its four, and the hyphen in Code-12345 towards its ten. The four umlaut characters
    // take eight bytes in UTF-8 and still pass, so the length is not counted in bytes.
    for (const Case& c : {Case{"abc", false}, Case{"abcde", false}, Case{"ABCDEFGHIJK", false},
                          Case{"USED", true}, Case{" aB1", true}, Case{"Code-12345", true}, Case{"äöüß", true}}) {
        // Requests and tips pile up over the whole loop, so each case compares with the counts
        // from before it.
        const std::size_t before = Codes().size();
        const std::size_t tipsBefore = tips_.size();
        // A redeemed code closes the window: each case has its own.
        BonusExchangePanel& panel = Open<BonusExchangePanel>("Settings/BonusExchangePanel");
        Type(*panel._bonusCodeInputField, c.code);
        panel.OnExchange();
        // The field is already empty before any time has run, so clearing it does not wait for a
        // reply and happens for refused codes too.
        EXPECT_EQ(panel._bonusCodeInputField->text(), "") << c.code;
        RunFor(0.5);
        EXPECT_EQ(Codes().size() - before, c.sent ? 1u : 0u) << c.code;
        if (c.sent) {
            EXPECT_EQ(Codes().back(), c.code) << "no trimming or case change";
        } else {
            // The last tip counts only if this case added one. Otherwise the empty text is
            // compared and the check fails, so a tip left from an earlier case cannot pass for
            // this one.
            EXPECT_EQ(tips_.size() > tipsBefore ? tips_.messages().back() : "", "invalid code") << c.code;
        }
    }
}

TEST_F(FeedbackRequestsTest, AConsoleCommandRunsAndNeverReachesTheServerButCgiWithoutItsBlankIsACode) {
    Console();
    BonusExchangePanel& panel = Open<BonusExchangePanel>("Settings/BonusExchangePanel");
    // At four units this command has the length of a sendable code, so the length check alone
    // would let it through; the console has to take it before anything is sent.
    Type(*panel._bonusCodeInputField, "@FPS");
    panel.OnExchange();
    RunFor(0.5);
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(GameDebuger::Instance()->fpsOpen());
    EXPECT_EQ(panel._bonusCodeInputField->text(), "");
    // Without its blank this is not a console command, and with four units it is long enough to go
    // out as a code.
    Type(*panel._bonusCodeInputField, "@CGI");
    panel.OnExchange();
    RunFor(0.5);
    EXPECT_EQ(Codes(), std::vector<std::string>{"@CGI"});
}

// A redeemed code sets off a chain: the tip with the reward, the closing of the code window
// itself, the closing of the settings and activity windows by their ids, and the question to the
// e-mail prompt.
TEST_F(FeedbackRequestsTest, ASuccessClosesTheSettingsAndShowsTheRewardBeforeTheEmailOffer) {
    BonusExchangePanel& panel = Open<BonusExchangePanel>("Settings/BonusExchangePanel");
    Type(*panel._bonusCodeInputField, "ABCD");
    panel.OnExchange();
    RunFor(1);
    ASSERT_EQ(Codes(), std::vector<std::string>{"ABCD"});
    EXPECT_EQ(tips_.messages().back(), "Gift code ABCD: 500 coins");
    EXPECT_EQ(windowCloses_, 1);
    EXPECT_EQ(Closed(WinID::SettingsPanel), 1);
    EXPECT_EQ(Closed(WinID::UIActionActivity), 1);
    EXPECT_EQ(email_.asked, std::vector<int>{SubmitEmailWinParams::ExchangeCode}) << "the prompt decides on the window";
}

TEST_F(FeedbackRequestsTest, OnlyARedeemedCodeAnnouncesItsRedemption) {
    struct Case {
        const char* code;
        std::vector<std::string> announced;
    } cases[] = {
        {"abc", {}},        // refused before it is sent
        {"USED", {}},       // refused by the server
        {"ABCD", {"ABCD"}},
    };
    std::vector<std::string> announced;
    // The listener is kept in a variable because the removal at the end needs the same one. It
    // refers to the local vector, so it must be gone before the test returns.
    EventCenter::TypedListener<std::string> listener = [&](const std::string& code) { announced.push_back(code); };
    EventCenter::AddListener(EventNames::GiftCodeRedeemed, listener, this);
    for (const Case& c : cases) {
        // Emptied for each case, so an announcement from one code is not credited to the next.
        announced.clear();
        BonusExchangePanel& panel = Open<BonusExchangePanel>("Settings/BonusExchangePanel");
        Type(*panel._bonusCodeInputField, c.code);
        panel.OnExchange();
        RunFor(1);
        EXPECT_EQ(announced, c.announced) << c.code;
    }
    EventCenter::RemoveListener(EventNames::GiftCodeRedeemed, listener);
}

// With logging switched on, one gift code and one e-mail address are sent, and the lines of both
// the log and the error list are searched for four values of the user. An empty value would be
// found in any line, so all four must be filled in for the check to hold.
TEST_F(FeedbackRequestsTest, WithEveryLogLevelOnTheRunsLogHoldsNoSecret) {
    Console().HandleDebugCMD("@LOG");
    ClearLogs();
    BonusExchangePanel& panel = Open<BonusExchangePanel>("Settings/BonusExchangePanel");
    Type(*panel._bonusCodeInputField, "ABCD");
    panel.OnExchange();
    RunFor(1);
    SubmitEmailPanel& email = Open<SubmitEmailPanel>("Settings/SubmitEmailPanel", SubmitEmailWinParams{1});
    email._emailInputField->set_text("me@mail.example.com");
    email._submitBtn->Press();
    RunFor(1);
    ASSERT_EQ(Codes().size(), 1u);
    // With no request in the log there would be nothing to search and the test would pass without
    // proving anything.
    ASSERT_GT(Logged("code/reward/"), 0) << "the requests are logged at all";
    std::vector<std::string> lines = logs_;
    lines.insert(lines.end(), errors_.begin(), errors_.end());
    for (const std::string& secret : {user_->mtkey, user_->skey, user_->cryptKey, user_->deviceToken})
        for (const std::string& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
}

TEST_F(FeedbackRequestsTest, TheCodeWindowRisesAboveTheSoftKeyboardLessItsOwnOffset) {
    auto keyboard = std::make_shared<platform::SoftKeyboardHeadless>();
    // The keyboard is installed before the window opens, so the window's mover works with this
    // one.
    platform::ISoftKeyboard::Install(keyboard);
    BonusExchangePanel& panel = Open<BonusExchangePanel>("Settings/BonusExchangePanel");
    ASSERT_NE(panel._mover, nullptr);
    auto* container = dynamic_cast<engine::ui::RectTransform*>(panel.transform().Find("Container"));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(panel._mover->_root.get(), container);
    EXPECT_EQ(panel._mover->_inputField.get(), panel._bonusCodeInputField.get());
    // Nine tenths of the screen is tall enough that the lift exceeds the window's offset, as the
    // assertion below confirms; with a smaller lift the subtraction would say nothing.
    const float keyboardHeight = engine::Screen::height() * 0.9f;
    // The same keyboard's lift for an owner that gives nothing up.
    engine::GameObject* probe = engine::GameObject::Create("Probe");
    // A mover on a bare object gives the full lift for this height. The window's expected rise is
    // that value less its own offset, so the test needs no fixed number of pixels.
    const float noOffset = probe->AddComponent<KeyboardMover>()->GetMoveHeight(keyboardHeight);
    engine::Destroy(probe);
    const float offset = panel.SetKeyboardMoverOffset();
    ASSERT_GT(noOffset, offset) << "the keyboard must cover more than the window gives up";

    keyboard->Open(panel._bonusCodeInputField.get());
    keyboard->SetHeight(keyboardHeight);
    // The position is read only after some frames and a quarter of a second, which gives the
    // container time to arrive. Dismissing the keyboard must bring it back to 0 in the same way.
    engine().RunFrames(2);
    RunFor(0.25);
    EXPECT_NEAR(container->anchoredPosition().y, noOffset - offset, 0.5f);
    keyboard->Dismiss();
    engine().RunFrames(1);
    RunFor(0.25);
    EXPECT_NEAR(container->anchoredPosition().y, 0, 1e-3f);
}

// The code has ten units, so it passes the check on the device and the refusal comes from the
// server. One request is therefore counted, while no window closes and no e-mail offer follows.
TEST_F(FeedbackRequestsTest, ARefusedCodeKeepsTheWindowOpenWithAnEmptyInput) {
    BonusExchangePanel& panel = Open<BonusExchangePanel>("Settings/BonusExchangePanel");
    Type(*panel._bonusCodeInputField, "USED000000");
    panel.OnExchange();
    RunFor(1);
    EXPECT_EQ(Codes().size(), 1u);
    EXPECT_EQ(windowCloses_, 0);
    EXPECT_EQ(Closed(WinID::SettingsPanel), 0);
    EXPECT_EQ(Opened(WinID::SubmitEmailPanel), 0);
    EXPECT_TRUE(email_.asked.empty());
    EXPECT_EQ(panel._bonusCodeInputField->text(), "");
}

// The callback runs once although no window opens, so a caller that waits for the close can go on.
TEST_F(FeedbackRequestsTest, InReviewModeShowOnlyCallsTheCloseCallback) {
    Global::IsAppVerify = true;
    int closes = 0;
    CoroutineProxy::Start(BonusExchangePanel::Show([&](const WinClosed<>&) { ++closes; }));
    engine().RunFrames(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Opened(WinID::BonusExchangePanel), 0);
    // The flag is global. Clearing it restores the state for later tests and shows that the same
    // call does open the window without it.
    Global::IsAppVerify = false;
    CoroutineProxy::Start(BonusExchangePanel::Show());
    engine().RunFrames(2);
    EXPECT_EQ(Opened(WinID::BonusExchangePanel), 1);
}

// ---- rating ----

TEST_F(FeedbackRequestsTest, GuestsNeverSeeTheRatingPromptAndOthersWaitForTheCamera) {
    // For a guest nothing is queued at all. For other players a task is queued, and it is still
    // there after five frames because its condition is not met.
    start_.guest = true;
    RatingController::Instance()->ShowRatePanel();
    EXPECT_EQ(TaskManager::Instance()->QueuedCount(), 0u);
    start_.guest = false;
    RatingController::Instance()->ShowRatePanel();
    engine().RunFrames(5);
    EXPECT_EQ(Opened(WinID::UIRatingPanel), 0) << "no camera at the play or island view yet";
    EXPECT_EQ(TaskManager::Instance()->QueuedCount(), 1u);
}

TEST_F(FeedbackRequestsTest, StarsLightUpToTheChosenOne) {
    UIRatingPanel& panel = Open<UIRatingPanel>("Rating/UI_RatingPanel");
    ASSERT_EQ(panel.StarBtns.size(), 5u);
    // Reads which star images are active at the time of the call, so the same helper serves before
    // and after a press.
    auto lit = [&] {
        std::vector<bool> out;
        for (auto& image : panel.StarImages) out.push_back(image->activeSelf());
        return out;
    };
    EXPECT_EQ(lit(), std::vector<bool>(5, false));
    EXPECT_TRUE(panel.sureGrey);
    // Buttons are counted from 0, so index 2 is the third star and lights the first three.
    // Choosing the first star afterwards puts the others out again, so a choice can also be
    // lowered.
    panel.StarBtns[2]->Press();
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(panel.sureGrey);
    panel.StarBtns[0]->Press();
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(panel.currentSelectStarNum(), 1);
}

// Before any is chosen each star still shows, dim, so the player sees what to tap.
TEST_F(FeedbackRequestsTest, EachStarShowsBeforeOneIsChosen) {
    UIRatingPanel& panel = Open<UIRatingPanel>("Rating/UI_RatingPanel");
    // Only faults whose text mentions a button are reported; others are left aside here.
    // ADD_FAILURE goes on after a report, so one run names every such fault.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&panel.gameObject(), {}))
        if (fault.what.find("button") != std::string::npos) ADD_FAILURE() << fault.path << " " << fault.what;
}

// Confirming without a star is refused on the device: a tip appears, no request goes out, and the
// window stays open for a choice.
TEST_F(FeedbackRequestsTest, NoStarsSendNothing) {
    texts_["UI.rating.tip4"] = "choose stars";
    UIRatingPanel& panel = Open<UIRatingPanel>("Rating/UI_RatingPanel");
    panel.SureBtn->Press();
    RunFor(0.5);
    EXPECT_TRUE(Ratings().empty());
    EXPECT_EQ(tips_.messages().back(), "choose stars");
    EXPECT_EQ(windowCloses_, 0);
}

TEST_F(FeedbackRequestsTest, TheRatingsReplyDecidesBetweenTheNoRewardDialogAndTheReward) {
    texts_["UI.rating.tip2"] = "thanks, no reward";
    struct Case {
        int stars;
        bool dialog;
    };
    // Two stars lead to the dialog without a reward and four stars to no dialog.
    for (const Case& c : {Case{2, true}, Case{4, false}}) {
        // The recorders keep their contents between cases, so both are reset before the next
        // window opens.
        confirmNotices_.clear();
        windowCloses_ = 0;
        UIRatingPanel& panel = Open<UIRatingPanel>("Rating/UI_RatingPanel");
        // Stars are counted from 1 and buttons from 0, so a rating of 4 presses the button at
        // index 3.
        panel.StarBtns[static_cast<std::size_t>(c.stars - 1)]->Press();
        panel.SureBtn->Press();
        RunFor(1);
        EXPECT_EQ(Ratings().back(), c.stars);
        EXPECT_EQ(confirmNotices_, c.dialog ? std::vector<std::string>{"thanks, no reward"} : std::vector<std::string>{})
            << c.stars;
        EXPECT_EQ(windowCloses_, 1) << "the window closes whatever the outcome";
    }
}

// ---- e-mail ----

TEST_F(FeedbackRequestsTest, TheAddressPatternTakesBlanksAroundItAndTwoToFiveLetterEnds) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Endings of one and six letters are refused, and five letters are still accepted. Blanks are
    // allowed around the address but not inside it, and the part before the at sign must not be
    // empty.
    for (const Case& c : {Case{"a@b.de", true}, Case{"  first.last@mail.example.com  ", true},
                          Case{"a_b-c@x.museum", false}, Case{"a@b.c", false}, Case{"a@b.abcdef", false},
                          Case{"a@b.abcde", true}, Case{"a b@c.de", false}, Case{"@c.de", false}}) {
        EXPECT_EQ(SubmitEmailPanel::IsEmail(c.text), c.valid) << c.text;
    }
}

TEST_F(FeedbackRequestsTest, AnAddressIsSubmittedAsTypedAndSuccessOpensTheConfirmation) {
    SubmitEmailPanel& panel = Open<SubmitEmailPanel>("Settings/SubmitEmailPanel", SubmitEmailWinParams{1});
    // The blanks pass the pattern and are sent along, so the server receives the text exactly as
    // it stands in the field.
    panel._emailInputField->set_text(" me@mail.example.com ");
    panel._submitBtn->Press();
    // The button is off while the request runs, which keeps a second press from sending the
    // address again. It must be on again once the reply is in.
    EXPECT_FALSE(panel._submitBtn->interactable());
    RunFor(1);
    const auto calls = api_->Calls("email/report");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Field("email").value_or(""), " me@mail.example.com ");
    EXPECT_EQ(calls[0].Field("type").value_or(""), "1");
    EXPECT_EQ(Opened(WinID::SubmitEmailSuccPanel), 1);
    EXPECT_TRUE(panel._submitBtn->interactable());
    // The last stored close callback belongs to the confirmation, the window opened most recently.
    // Calling it by hand plays the part of the player closing that window.
    onCloses_.back()({});
    EXPECT_EQ(windowCloses_, 1) << "closing the confirmation closes the e-mail window too";
}

// The inputs go through one window in turn: empty text, a malformed address, a console command and
// an address the server refuses. After each the window must still accept the next one.
TEST_F(FeedbackRequestsTest, RefusedInputsAndAFailureKeepTheWindowUsable) {
    texts_["SubmitEmail.inputErr1"] = "empty";
    texts_["SubmitEmail.inputErr2"] = "not an address";
    Console();
    SubmitEmailPanel& panel = Open<SubmitEmailPanel>("Settings/SubmitEmailPanel", SubmitEmailWinParams{2});
    panel._submitBtn->Press();
    EXPECT_EQ(tips_.messages().back(), "empty");
    panel._emailInputField->set_text("a@b.c");
    panel._submitBtn->Press();
    EXPECT_EQ(tips_.messages().back(), "not an address");
    // This text is not a valid address, so the address pattern must not keep it from reaching the
    // console.
    panel._emailInputField->set_text("@LANG");
    panel._submitBtn->Press();
    EXPECT_TRUE(GameDebuger::Instance()->langOpen());
    EXPECT_EQ(panel._emailInputField->text(), "");
    RunFor(0.5);
    EXPECT_TRUE(api_->Calls("email/report").empty()) << "a console command is not submitted";

    // The address fits the pattern, so it is sent and the failure comes from the server. There is
    // no confirmation and the window stays open, with both the button and the field usable for
    // another try.
    panel._emailInputField->set_text("me@fail.test");
    panel._submitBtn->Press();
    RunFor(1);
    EXPECT_EQ(api_->Calls("email/report").size(), 1u);
    EXPECT_EQ(Opened(WinID::SubmitEmailSuccPanel), 0);
    EXPECT_EQ(windowCloses_, 0);
    EXPECT_TRUE(panel._submitBtn->interactable());
    EXPECT_TRUE(panel._emailInputField->interactable());
}

}  // namespace
}  // namespace game::test

// The message centre's window and entries built from their asset on the virtual clock
// against the devserver: loading while a fetch is in flight, the pages, hints and red
// dots, the claim-all button's lock, the message entry's drop-down, the mail entries'
// reading and claims, the questionnaire link and the answer button.

#include <map>
#include <string>
#include <utility>

#include "cmd.pb.h"
#include "core/LanguageController.h"
#include "core/tests/TextPacks.h"
#include "engine/Application.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/message/tests/MessageFixture.h"
#include "screens/chat/MailItem.h"
#include "screens/chat/MessageItem.h"
#include "screens/chat/UIMessageCenter.h"
#include "state/NewDays.h"
#include "ui/RichText.h"
#include "ui/VirtualList.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {
namespace {

// Builds the message centre from its asset and checks it against the lists that the manager
// fetches. A test first prepares the server's answer, then runs RequestData on mgr_ to its end or
// leaves it in flight, and then opens the window or makes single entries from the template. Window
// and entries share the manager's state: its lists, its count of open mails and its set of read
// ids, so checks often act on an entry and read mgr_. Claims and reports are answered later, so
// time must run before their results are read.
class MessageWindowTest : public MessageTest {
protected:
    // The order matters: the prefabs are registered before a template is built from them, and the
    // curves are in place before a window can slide.
    void SetUp() override {
        MessageTest::SetUp();
        RegisterMessagePrefabs();
        // The panel slides in as shipped: straight curves.
        CurveRecord* curves = InstallPopupCurves();
        // Both curves span one second, showing from 0 to 1 and hiding from 1 to 0. This is why
        // tests run one second after Open before they look at the panel.
        curves->_curves = {{"sliderPanelShow", engine::anim::AnimationCurve::Linear(0, 0, 1, 1)},
                           {"sliderPanelHide", engine::anim::AnimationCurve::Linear(0, 1, 1, 0)}};
        // Kept for the whole test as the source of both the window and the single entries; neither
        // changes it, as they work on copies.
        template_ = engine::assets::PrefabRegistry::BuildTemplate(UIMessageCenter::AssetPath, "UIMessageCenter", {});
        ASSERT_NE(template_, nullptr);
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
        canvas_->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        // Windows and entries hang below the canvas, so they go with it. The base's TearDown comes
        // last, after the objects that use its manager.
        engine::Destroy(canvas_);
        engine::Destroy(template_);
        MessageTest::TearDown();
    }
    // The copy is activated before its Open is called. The pointer returned belongs to the
    // canvas's tree, and a second call would make window_ point to the newer window.
    UIMessageCenter* Open() {
        window_ = engine::Instantiate(*template_, &canvas_->transform())->GetComponent<UIMessageCenter>();
        window_->gameObject().SetActive(true);
        window_->Open({}, {});
        return window_;
    }
    // An entry made from the window's template, standing alone.
    engine::GameObject* Entry(const char* name) {
        // The name is looked up under Templates, so it must be one of that node's children, such
        // as "Message", "Mail" or "QuestionNaire". The copy is switched on explicitly and does not
        // depend on the template's own state.
        engine::Transform* t = template_->transform().Find(std::string("Templates/") + name);
        engine::GameObject* entry = engine::Instantiate(t->gameObject(), &canvas_->transform());
        entry->SetActive(true);
        return entry;
    }
    // Gives null for a path that does not exist, so a caller that is not sure of the path has to
    // check before using the result.
    static engine::GameObject* Path(engine::GameObject& root, const std::string& path) {
        engine::Transform* t = root.transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Goes through the wire message and MessageData::Create, as fetched data would. Each record
    // has id 1, and its sub-messages are all alike, so tests vary just the kind, the number of
    // lines and the kind's own data, which is passed as serialized bytes.
    static std::shared_ptr<MessageData> Record(std::uint32_t type, int subMessages, const std::string& spec = {}) {
        pb::MessageCenterMessageItem item;
        item.set_type(type);
        item.set_id(1);
        item.set_name("Sender");
        for (int i = 0; i < subMessages; ++i) {
            auto* sub = item.add_submessagelist();
            sub->set_subtype(1);
            sub->set_petid(1);
        }
        item.set_specdata(spec);
        return MessageData::Create(item);
    }
    // Calls the button's handler without a pointer, so it does not show whether a finger could
    // reach the button. A failed ASSERT here leaves this helper alone; the calling test goes on.
    void Click(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        auto* button = go->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr);
        button->onClick().Invoke();
    }

    engine::GameObject* template_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    // Set by Open and null until then, so tests that work on single entries must not use it.
    UIMessageCenter* window_ = nullptr;
};

TEST_F(MessageWindowTest, OpeningWhileAFetchIsInFlightShowsLoadingThenBothPages) {
    Fixture("all");
    // Started but not waited for, so that the window opens while the answer is still on its way.
    // Run would finish the fetch first and the loading sign would never be seen.
    auto fetch = mgr_->StartRoutine(mgr_->RequestData(false));
    Open();
    EXPECT_TRUE(mgr_->hasEverShow);
    EXPECT_TRUE(window_->Loading()->activeSelf());
    RunUntil([&] { return !fetch.IsRunning(); });
    engine().RunFor(1);  // past the panel's slide
    EXPECT_FALSE(window_->Loading()->activeSelf());
    EXPECT_EQ(window_->MessagePage()->List()->ItemCount(), 21);
    EXPECT_FALSE(window_->MessagePage()->Empty()->activeSelf());
    EXPECT_TRUE(window_->MessageRedPoint()->activeSelf());
    EXPECT_TRUE(window_->MailRedPoint()->activeSelf());
    EXPECT_TRUE(window_->MailPage()->GetAllButton()->gameObject().activeSelf());
    EXPECT_TRUE(window_->MailPage()->GetAllButton()->interactable());
    const auto* claimAll = window_->MailPage()->GetAllButton()->gameObject().GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(claimAll, nullptr) << "the claim-all button has a label";
    // The label is compared as a text and not as a key, so the served pack or the asset must
    // supply the words.
    EXPECT_EQ(claimAll->text(), "Claim all");
    // Switching to the mail tab rebuilds its list.
    window_->OnTabChanged(1);
    // Index 1 is the mail tab. The count is read straight after the switch, so the list has to be
    // rebuilt within the call.
    EXPECT_EQ(window_->MailPage()->List()->ItemCount(), 4);
}

// Every kind of entry as a player reads it in the served English pack: a line with no
// unfilled place, no key and no empty name in front.
TEST_F(MessageWindowTest, EveryEntryReadsAsTheServedEnglishPackWritesIt) {
    const std::map<std::string, std::string> served = ServedEnglishTexts();
    ASSERT_FALSE(served.empty());
    auto& texts = LanguageController::Instance()->LanguageDict();
    // The pack is copied into the dictionary before an entry is filled, since SetItem is what
    // turns keys into text.
    for (const auto& [key, text] : served) texts[key] = text;
    Fixture("all");
    Run(mgr_->RequestData(false));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(mgr_->messageDataList.empty());
    for (const std::shared_ptr<MessageData>& record : mgr_->messageDataList) {
        // Adds the record's kind to a failure, as the loop runs through many kinds with the same
        // checks.
        SCOPED_TRACE(static_cast<int>(record->Type));
        engine::GameObject* entry = Entry("Message");
        entry->GetComponent<MessageItem>()->SetItem(record);
        engine::GameObject* line = Path(*entry, "Container/LeftContent/Content/Msg");
        ASSERT_NE(line, nullptr);
        const std::string shown = line->GetComponent<engine::ui::Text>()->text();
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
        EXPECT_EQ(shown.find("UI."), std::string::npos) << shown;
        // A sentence that starts with a blank has lost the name that should stand before it, which
        // the check for an empty line would not notice.
        EXPECT_FALSE(shown.starts_with(" ")) << shown;
        engine::Destroy(entry);
    }
    engine().RunFrame();
}

// The two tabs name their pages, and an entry's press area shows its background.
TEST_F(MessageWindowTest, TheTabsNameTheirPagesAndAnEntryShowsItsBackground) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    for (const auto& [key, text] : ServedEnglishTexts()) texts[key] = text;
    Fixture("all");
    Open();
    for (const auto& [tab, caption] : {std::pair{"MessageTabButton", "Messages"}, std::pair{"MailTabButton", "Mail"}}) {
        engine::GameObject* label = Path(window_->gameObject(), std::string("Container/Title/Head/TabGroup/") + tab + "/Button/Text");
        ASSERT_NE(label, nullptr) << tab;
        EXPECT_EQ(label->GetComponent<engine::ui::Text>()->text(), caption);
    }
    engine::GameObject* entry = Entry("Message");
    engine::GameObject* background = Path(*entry, "Container/Background");
    ASSERT_NE(background, nullptr);
    // The sprite is set on the copy as override, so the check looks there and not at the sprite
    // built into the asset.
    EXPECT_NE(background->GetComponent<engine::ui::Image>()->overrideSprite(), nullptr);
    engine::Destroy(entry);
    engine().RunFrame();
}

TEST_F(MessageWindowTest, EmptyListsShowTheHintsAndNoClaimAllButton) {
    // No list is prepared, so the fetch ends with no messages and no mails.
    Run(mgr_->RequestData(false));
    Open();
    engine().RunFor(1);  // past the panel's slide
    EXPECT_TRUE(window_->MessagePage()->Empty()->activeSelf());
    EXPECT_TRUE(window_->MailPage()->Empty()->activeSelf());
    // Each hint reads as words, not a blank area.
    for (auto [page, hint] : {std::pair{"Message", window_->MessagePage()->Empty()}, {"Mail", window_->MailPage()->Empty()}}) {
        const auto* text = hint->GetComponentInChildren<engine::ui::Text>(true);
        ASSERT_NE(text, nullptr) << page;
        EXPECT_FALSE(text->text().empty()) << page;
    }
    // Without mails the button is gone altogether; with mails that are all done it stays and is
    // locked, as the next test shows.
    EXPECT_FALSE(window_->MailPage()->GetAllButton()->gameObject().activeSelf());
    EXPECT_FALSE(window_->MessageRedPoint()->activeSelf());
    EXPECT_FALSE(window_->MailRedPoint()->activeSelf());
}

TEST_F(MessageWindowTest, EveryMailDoneLocksTheClaimAllButton) {
    pb::MsgCenterListRsp rsp;
    // The first mail has a reward that is already claimed, the second has none and is read.
    // Neither leaves anything to do.
    AddMail(rsp, 1, 1, 1, 1);
    AddMail(rsp, 2, 0, 1);
    Lists(rsp);
    Run(mgr_->RequestData(false));
    Open();
    engine().RunFor(1);  // past the panel's slide
    // Visibility follows from there being mails, and the lock from none of them waiting, so the
    // two are checked apart.
    EXPECT_TRUE(window_->MailPage()->GetAllButton()->gameObject().activeSelf());
    EXPECT_FALSE(window_->MailPage()->GetAllButton()->interactable());
}

TEST_F(MessageWindowTest, AFailedFetchShowsTheBadNetworkTip) {
    Script(R"("cmd":3700501)", 5);
    // Left in flight, so that the failure reaches a window that is already open and showing its
    // loading sign.
    auto fetch = mgr_->StartRoutine(mgr_->RequestData(false));
    Open();
    RunUntil([&] { return !fetch.IsRunning(); });
    engine().RunFor(1);  // past the panel's slide
    // The loading sign must go away on failure too, or the window would appear to wait for ever.
    EXPECT_FALSE(window_->Loading()->activeSelf());
    ASSERT_FALSE(tips_.empty());
    EXPECT_EQ(window_->MessagePage()->List()->ItemCount(), 0);
}

TEST_F(MessageWindowTest, ClosingReportsTheMailsRead) {
    pb::MsgCenterListRsp rsp;
    AddMail(rsp, 8, 0);
    Lists(rsp);
    Run(mgr_->RequestData(false));
    Open();
    engine().RunFor(1);  // past the panel's slide
    // Read through the manager without expanding an entry; the unread mail gets into the set of
    // read ids that closing sends.
    mgr_->ReadMail(*mgr_->mailDataList[0]);
    Click(Path(window_->gameObject(), "Container/SliderPanel/Panel/Close"));
    // Closing just starts the report, so the test waits for the request before it looks at the
    // ids.
    RunUntil([&] { return !CallsOf(pb::CMD_MESSAGE_CENTER_MAIL_CHANGE_STATUS_REQ).empty(); });
    EXPECT_EQ(CallsOf(pb::CMD_MESSAGE_CENTER_MAIL_CHANGE_STATUS_REQ)[0]["ids"], nlohmann::json::array({8}));
}

TEST_F(MessageWindowTest, TheDropDownOpensToItsHeightAndOnlyOneStaysOpen) {
    struct Case {
        int subMessages;
        float openHeight;
        float closedY;
        int frames;  // 0.05 s per line at 60 frames a second, and one more
    };
    // Both heights fit 124 + 105 per line: 229 for one line, 439 for three. The start position
    // fits 10 + 110 per line: 120 and 340.
    for (const Case& c : std::vector<Case>{{1, 229, 120, 4}, {3, 439, 340, 10}}) {
        SCOPED_TRACE(c.subMessages);
        engine::GameObject* entry = Entry("Message");
        entry->set_name("1");
        auto* item = entry->GetComponent<MessageItem>();
        auto* clicker = entry->GetComponent<MessageItemClicker>();
        item->SetItem(Record(2, c.subMessages));
        // A closed entry is 114 high whatever number of sub-messages it has.
        EXPECT_FLOAT_EQ(clicker->Height(), 114);
        EXPECT_TRUE(Path(*entry, "Container/Arrow")->activeSelf());
        clicker->OnClickBackground();
        EXPECT_TRUE(clicker->IsShowingSubMsg());
        auto* rect = clicker->DropDown()->GetComponent<engine::ui::RectTransform>();
        // No time has run since the tap: the flag is already up while the panel still stands at
        // its closed position, from which it slides to 10.
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, c.closedY);
        // The slide takes 0.05 s per line and gets 0.05 s to spare: 0.1 s for one line, 0.2 s for
        // three.
        engine().RunFor(0.05 * c.subMessages + 0.05);
        EXPECT_FLOAT_EQ(clicker->Height(), c.openHeight);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 10);
        // The height worked out from the number of lines alone must agree with the one the
        // animation ends at.
        EXPECT_FLOAT_EQ(MessageItemClicker::GetMessageItemHeight(c.subMessages), c.openHeight);
        engine::Destroy(entry);
        engine().RunFrame();
    }
    // Opening a second entry's drop-down closes the first; an entry without sub-messages
    // ignores taps.
    engine::GameObject* first = Entry("Message");
    first->set_name("1");
    engine::GameObject* second = Entry("Message");
    second->set_name("2");
    engine::GameObject* plain = Entry("Message");
    first->GetComponent<MessageItem>()->SetItem(Record(2, 1));
    second->GetComponent<MessageItem>()->SetItem(Record(2, 2));
    plain->GetComponent<MessageItem>()->SetItem(Record(2, 0));
    first->GetComponent<MessageItemClicker>()->OnClickBackground();
    engine().RunFor(0.2);
    second->GetComponent<MessageItemClicker>()->OnClickBackground();
    // Long enough for the second entry's two lines, which need 0.1 s, and for the first entry to
    // close meanwhile.
    engine().RunFor(0.3);
    EXPECT_FALSE(first->GetComponent<MessageItemClicker>()->IsShowingSubMsg());
    EXPECT_FLOAT_EQ(first->GetComponent<MessageItemClicker>()->Height(), 114);
    EXPECT_TRUE(second->GetComponent<MessageItemClicker>()->IsShowingSubMsg());
    EXPECT_FALSE(Path(*plain, "Container/Arrow")->activeSelf());
    // The flag must stay down after this tap, since there is no line to show and no arrow to offer
    // it.
    plain->GetComponent<MessageItemClicker>()->OnClickBackground();
    EXPECT_FALSE(plain->GetComponent<MessageItemClicker>()->IsShowingSubMsg());
}

TEST_F(MessageWindowTest, TheEntryShowsItsKindsButtonsAndPets) {
    engine::GameObject* entry = Entry("Message");
    auto* item = entry->GetComponent<MessageItem>();
    // Kind 102 carries a claim button in place of the right-hand content. This test loads no
    // texts, so the label shows its key.
    item->SetItem(Record(102, 1));
    EXPECT_TRUE(Path(*entry, "Container/HandleButton")->activeSelf());
    EXPECT_FALSE(Path(*entry, "Container/RightContent")->activeSelf());
    EXPECT_EQ(Path(*entry, "Container/HandleButton/Btn/Text")->GetComponent<engine::ui::Text>()->text(), "UI.msg.get");
    // The single sub-message names one pet, which fills the first place; the two places left over
    // must be hidden.
    EXPECT_TRUE(Path(*entry, "Container/Pets/Pet0")->activeSelf());
    EXPECT_FALSE(Path(*entry, "Container/Pets/Pet1")->activeSelf());
    EXPECT_FALSE(Path(*entry, "Container/Pets/Pet2")->activeSelf());
    // The same entry is filled again with another kind, as a list does when it reuses rows. Parts
    // shown for the kind before must therefore be switched off and not just left alone.
    item->SetItem(Record(2, 0));
    EXPECT_FALSE(Path(*entry, "Container/HandleButton")->activeSelf());
    EXPECT_TRUE(Path(*entry, "Container/RightContent")->activeSelf());
    EXPECT_FALSE(Path(*entry, "Container/LeftContent/FamilyIcon")->activeSelf());
    // Kind 11 shows the family icon in place of the sender's icon; the two are never on together
    // here.
    item->SetItem(Record(11, 0));
    EXPECT_FALSE(Path(*entry, "Container/LeftContent/Icon")->activeSelf());
    EXPECT_TRUE(Path(*entry, "Container/LeftContent/FamilyIcon")->activeSelf());
}

TEST_F(MessageWindowTest, TheAnswerButtonReportsThenOpensTheAddress) {
    pb::MessageCenterMessageItemAsk ask;
    // The reports are a running total over the cases, since the calls of earlier cases stay
    // recorded, while opened counts just the addresses that this case adds.
    struct Case {
        std::string url;
        std::size_t reports;
        std::size_t opened;
    };
    // An empty address does nothing at all. The javascript one is reported but not opened, so the
    // total is 1; the https one is reported and opened, so the total is 2.
    for (const Case& c : std::vector<Case>{{"", 0, 0}, {"javascript:alert(1)", 1, 0}, {"https://a.example/x", 2, 1}}) {
        SCOPED_TRACE(c.url);
        ask.set_askurl(c.url);
        engine::GameObject* entry = Entry("Message");
        auto* item = entry->GetComponent<MessageItem>();
        item->SetItem(Record(1001, 0, ask.SerializeAsString()));
        EXPECT_TRUE(Path(*entry, "Container/AskButton")->activeSelf());
        const std::size_t before = engine::Application::OpenedURLs().size();
        item->OnAskButtonClick();
        // The report is sent first and the address opened after it, so the click needs some frames
        // before either can be counted.
        engine().RunFrames(30);
        EXPECT_EQ(FormCalls("msgcenter/report").size(), c.reports);
        EXPECT_EQ(engine::Application::OpenedURLs().size(), before + c.opened);
        engine::Destroy(entry);
        engine().RunFrame();
    }
}

TEST_F(MessageWindowTest, AMailEntryReadsOnItsFirstExpansionAndClaimsItsReward) {
    pb::MsgCenterListRsp rsp;
    AddMail(rsp, 1, 0);
    AddMail(rsp, 2, 1, 1);
    Lists(rsp);
    Run(mgr_->RequestData(false));
    // Both mails count as open: the first is unread, the second is read but its reward still
    // waits.
    ASSERT_EQ(mgr_->canHandleMailCount, 2);
    engine::GameObject* first = Entry("Mail");
    first->set_name("1");
    engine::GameObject* second = Entry("Mail");
    second->set_name("2");
    auto* plain = first->GetComponent<MailItem>();
    auto* rewarded = second->GetComponent<MailItem>();
    plain->SetItem(mgr_->mailDataList[0]);
    rewarded->SetItem(mgr_->mailDataList[1]);
    EXPECT_TRUE(Path(*first, "Cover/Head/NotRead")->activeSelf());
    EXPECT_FALSE(Path(*first, "Detail/RewardRoot")->activeSelf());
    // A read mail with an unclaimed reward is not done yet.
    EXPECT_TRUE(Path(*second, "Cover/Head/NotRead")->activeSelf());
    plain->OnClickBackground();
    engine().RunFor(0.2);
    EXPECT_TRUE(plain->IsShowingDetail());
    EXPECT_TRUE(Path(*first, "Cover/Head/Read")->activeSelf());
    // Reading is all that a mail without a reward needs, so the count drops from 2 to 1 on the
    // first expansion, and the id is kept for the report sent on closing.
    EXPECT_EQ(mgr_->canHandleMailCount, 1);
    EXPECT_EQ(mgr_->readMailIdSet, std::set<std::int32_t>({1}));
    // Expanding another collapses the first; expanding the same again collapses it.
    rewarded->OnClickBackground();
    engine().RunFor(0.2);
    EXPECT_FALSE(plain->IsShowingDetail());
    EXPECT_TRUE(rewarded->IsShowingDetail());
    EXPECT_EQ(mgr_->canHandleMailCount, 1);  // already read; its reward still waits
    rewarded->OnClickBackground();
    engine().RunFor(0.2);
    EXPECT_FALSE(rewarded->IsShowingDetail());

    // The entry is collapsed by now; the claim works all the same.
    rewarded->OnClickGetReward();
    // The flag turns with the server's answer, not with the click, so the test runs until then.
    RunUntil([&] { return mgr_->mailDataList[1]->hasGetReward; });
    EXPECT_EQ(CallsOf(pb::CMD_MESSAGE_CENTER_REWARD_REQ).at(0)["ids"], nlohmann::json::array({2}));
    // The claim settles the second mail, so nothing is left open. Its entry changes to the read
    // mark without being filled again.
    EXPECT_EQ(mgr_->canHandleMailCount, 0);
    EXPECT_TRUE(Path(*second, "Cover/Head/Read")->activeSelf());
    auto* button = Path(*second, "Detail/RewardRoot/GetReward")->GetComponent<engine::ui::Button>();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(Path(*second, "Detail/RewardRoot/GetReward/Text")->GetComponent<engine::ui::Text>()->text(), "UI.msg.got");
}

TEST_F(MessageWindowTest, AQuestionnaireOpensItsFilledWebLinkThenClaims) {
    // Puts the registration two days back, which is the 2 that the first link's {4} takes.
    user_->RegisterTimestamp = NewDays::LocalTimeStamp() - 2 * 86400;
    struct Case {
        std::string link;
        std::vector<std::string> opened;
    };
    // The first link becomes u=701 and d=2. An empty link, an address that is not a web one and a
    // place {7} that has no value open nothing, yet the reward is claimed in each case.
    const std::vector<Case> cases = {
        {"https://q.example/?u={0}&d={4}", {"https://q.example/?u=701&d=2"}},
        {"", {}},
        {"javascript:alert({0})", {}},
        {"https://q.example/?x={7}", {}},
    };
    std::uint32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        pb::MsgCenterListRsp rsp;
        // Each case uses a fresh id, so the last claim request can be matched to its own mail.
        pb::MessageCenterMailItem& mail = AddMail(rsp, id, 1);
        mail.set_subtype(2);
        pb::MessageCenterMailQuestionnaire questionnaire;
        questionnaire.set_questionnairelink(c.link);
        mail.set_specdata(questionnaire.SerializeAsString());
        Lists(rsp);
        // The manager still holds the list of the case before; the flag makes the next RequestData
        // fetch this case's list.
        mgr_->needFreshData = true;
        Run(mgr_->RequestData(false));
        engine::GameObject* entry = Entry("QuestionNaire");
        auto* item = entry->GetComponent<MailItem>();
        item->SetItem(mgr_->mailDataList.at(0));
        const std::vector<std::string> before = engine::Application::OpenedURLs();
        item->OnClickGetReward();
        RunUntil([&] { return mgr_->mailDataList.at(0)->hasGetReward; });
        std::vector<std::string> after = engine::Application::OpenedURLs();
        // The opened addresses pile up from earlier cases and tests, so the ones known before the
        // click are cut off and what remains is this case's own.
        after.erase(after.begin(), after.begin() + static_cast<long>(before.size()));
        EXPECT_EQ(after, c.opened);
        EXPECT_EQ(CallsOf(pb::CMD_MESSAGE_CENTER_REWARD_REQ).back()["ids"], nlohmann::json::array({id}));
        engine::Destroy(entry);
        engine().RunFrame();
        ++id;
    }
}

TEST_F(MessageWindowTest, ALinkInAQuestionnairesBodyOpensTheQuestionnaireAndClaims) {
    pb::MsgCenterListRsp rsp;
    pb::MessageCenterMailItem& mail = AddMail(rsp, 1, 1);
    mail.set_subtype(2);
    // The underlined part is a link tagged q; the words around it are plain, so exactly one event
    // area is expected.
    mail.set_content("Tell us: <material=underline n=q>answer here</material> please");
    pb::MessageCenterMailQuestionnaire questionnaire;
    questionnaire.set_questionnairelink("https://q.example/?u={0}");
    mail.set_specdata(questionnaire.SerializeAsString());
    Lists(rsp);
    Run(mgr_->RequestData(false));
    engine::GameObject* entry = Entry("QuestionNaire");
    auto* item = entry->GetComponent<MailItem>();
    item->SetItem(mgr_->mailDataList.at(0));
    // The detail is opened first and given time, so that the body has its final place when the
    // click point is worked out.
    item->OnClickBackground();
    engine().RunFor(0.5);  // the detail opens
    auto* body = dynamic_cast<RichText*>(item->_contentText.get());
    ASSERT_NE(body, nullptr);
    // Called for its effect and not its result: the text is laid out, and the link's area is then
    // in eventList.
    body->mesh();
    ASSERT_EQ(body->eventList().size(), 1u);
    const engine::Rect link = body->eventList()[0].rect;
    auto* rt = body->rectTransform();
    // The area is in the text's own coordinates, so its centre is carried over to world space. The
    // point is then used as the click position unchanged, which counts on world and screen units
    // being the same for this canvas.
    const engine::Vector3 world =
        rt->TransformPoint({link.x + link.width / 2, link.y + link.height / 2, 0});
    const std::vector<std::string> before = engine::Application::OpenedURLs();
    engine::ui::PointerEventData click;
    click.position = {world.x, world.y};
    // Given to the body directly, so this covers finding the link under the point but not whether
    // something lies over it.
    body->OnPointerClick(click);
    RunUntil([&] { return mgr_->mailDataList.at(0)->hasGetReward; });
    std::vector<std::string> after = engine::Application::OpenedURLs();
    after.erase(after.begin(), after.begin() + static_cast<long>(before.size()));
    EXPECT_EQ(after, std::vector<std::string>{"https://q.example/?u=701"});
    engine::Destroy(entry);
    engine().RunFrame();
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(MessageWindowTest, TheFirstEntrysButtonClaimsItsReward) {
    Fixture("all");
    Run(mgr_->RequestData(false));
    int shown = 0, handled = 0;
    struct Probe {
        int* count;
        void On() { ++*count; }
    } shownProbe{&shown}, handledProbe{&handled};
    // Registered before Open, so that the event cannot be missed. The probes and counters are
    // locals of this test, so the listeners are taken off again at its end.
    EventCenter::AddListener(UIMessageCenter::ContentShownEvent, EventCenter::SignalListener(&shownProbe, &Probe::On),
                             &shownProbe);
    EventCenter::AddListener(EventNames::OnHandleMessageData, EventCenter::SignalListener(&handledProbe, &Probe::On),
                             &handledProbe);
    Open();
    // Waits until the content is reported as shown, so that the button is at rest when its place
    // on the screen is read.
    RunUntil([&] { return shown == 1; });
    engine::GameObject* button =
        Path(window_->gameObject(), "Container/SliderPanel/Panel/Content/Message/Content/List/InnerList/1/Container/HandleButton/Btn");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    // A finger on the button reaches it, not a part drawn over it.
    const engine::Vector2 at = engine::ui::ScreenCenterOf(*button);
    engine::GameObject* hit = engine::ui::ObjectAt(at);
    ASSERT_NE(hit, nullptr);
    // Accepts the button or a direct child such as its label, as a press on the child goes up to
    // the button.
    EXPECT_TRUE(hit == button || hit->transform().parent() == &button->transform()) << hit->name();
    // A real tap in two steps with a frame between them, in contrast to Click, which calls the
    // handler and would pass even with the button covered.
    engine::ui::PointerDown(at);
    engine().RunFrame();
    engine::ui::PointerUp(at);
    // The entry is handled after the server's answer, and the event must have come exactly once.
    RunUntil([&] { return handled == 1; });
    // The fixture starts with 21 messages, so the claimed one has left the list.
    EXPECT_EQ(mgr_->messageDataList.size(), 20u);
    EXPECT_EQ(mgr_->systemRewardCount, 8);
    // The listener is built anew from the same probe and method, which is how the centre finds the
    // one to remove.
    EventCenter::RemoveListener(UIMessageCenter::ContentShownEvent, EventCenter::SignalListener(&shownProbe, &Probe::On));
    EventCenter::RemoveListener(EventNames::OnHandleMessageData, EventCenter::SignalListener(&handledProbe, &Probe::On));
}

}  // namespace
}  // namespace game::test

// The point card's windows (entry, retype, final check), the pay result window and the
// in-game web view: the face values against the price, the way back with the typed
// values kept, the schemes a payment page may use, and the failure overlay.

#include "assets/TopTip.h"
#include "engine/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "features/shop/PayResult.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/LocalPayRecords.h"
#include "features/shop/PayThirdParty.h"
#include "screens/shop/LocalPayWindows.h"
#include "screens/shop/PayChannelPickers.h"
#include "screens/shop/UIWebView.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ShownText.h"
#include "screens/shop/tests/ShopWindowFixture.h"

namespace game::shop::test {
namespace {

// Walks the local payment windows as a player would: card entry, retyping the amount, the final
// check, the result window, the web page and the channel pickers. One shared payment record
// travels through the card windows, and its callbacks note in the fixture how each step ended. The
// later fixtures build on this one, adding web-view settings, a channel catalogue or a running
// purchase. The chosen channel is static state that windows and pickers share, so a test sets it
// before it opens anything that depends on it.
class LocalPayWindows : public ShopWindowTest {
protected:
    void SetUp() override {
        ShopWindowTest::SetUp();
        local_ = controller_->AddComponent<LocalPayManager>();
        local_->ParseAmountConfig(json::parse(R"([
            {"ChannelID": "VNP", "PinDefault": "card number", "SerriDefault": "serial", "AmountArr": "20000,50000,100000"},
            {"ChannelID": "GATE", "PinDefault": "gate card", "SerriDefault": "gate serial", "AmountArr": ""}])"));
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key : {"UIUpayPointCardInputDefault", "UIUpayPointCardRechargePanel.UnCorrectPin",
                                "UIUpayPointCardRechargePanel.UnCorrectSerri", "UIUpayPointCardRechargePanel.UnCorrectAmount",
                                "UIUpayPointCardRechargePanel.AmountNotEnough",
                                "UIUpayPointCardRechargeConfirmPanel.Tips.InputEmpty",
                                "UIUpayPointCardRechargeConfirmPanel.Tips.InputInCorrect"})
            texts[key] = key;
        local_->ParseAmountConfig(json::parse(
            R"([{"ChannelID": "VNP", "PinDefault": "card number", "SerriDefault": "serial", "AmountArr": "20000,50000,100000"}])"));
        // The entry window takes its prompts and face values from the configuration of this
        // channel, so a test for another channel changes it before opening the window.
        ProductMgr::s_defaultChannel = "VNP";
        // The windows share this one record, so the amount that the entry writes can be read here
        // afterwards. The price of 50000 is what a face value has to cover.
        param_ = std::make_shared<VieLocalPayParam>();
        param_->Price = 50000;
        // Receives the player's final answer: true once the card is confirmed, false when the
        // entry is cancelled. Collecting the answers in a list also shows an answer given twice.
        param_->Callback = [this](bool ok) { confirmed_.push_back(ok); };
        // Notes for each closing of the entry whether it handed the record on. A null result is
        // noted as false.
        param_->PanelCloseCallback = [this](const WinClosed<std::shared_ptr<VieLocalPayParam>>& closed) {
            closes_.push_back(closed.result != nullptr);
        };
    }
    UIUpayPointCardRechargePanel* Entry() {
        // The std::any has to hold exactly this shared_ptr type, because any_cast does not convert
        // between types.
        return OpenNow<UIUpayPointCardRechargePanel>(WinID::UIUpayPointCardRechargePanel, std::any(param_),
                                                      param_->PanelCloseCallback);
    }
    // Gives null when the window does not exist, is not open or is of another type, so one null
    // check in a test covers all three. The five frames let a window that was just requested
    // appear.
    template <class W>
    W* Shown(WinID id) {
        Frames(5);
        UIWin* win = windows_->GetWinInstance(id);
        return win && win->IsOpened() ? dynamic_cast<W*>(win) : nullptr;
    }
    // Reads the result window's text and closes it, so the next case cannot pick up an old
    // message. The text is copied before the closing. An empty string means that no result window
    // was open.
    std::string Result() {
        auto* result = Shown<UIPayResultPanel>(WinID::UIPayResultPanel);
        if (!result) return "";
        const std::string desc = result->Desc();
        result->CloseWithoutParam();
        Frames(5);
        return desc;
    }
    // The pin belongs in CardNumInput and the serial in CardPasswordInput. The field names suggest
    // otherwise, so keep the pairing when adding a case.
    void Type(UIUpayPointCardRechargePanel* entry, const std::string& pin, const std::string& serial) {
        entry->CardNumInput()->set_text(pin);
        entry->CardPasswordInput()->set_text(serial);
    }

    // A screen-sized canvas for what a finger taps at a screen point.
    engine::Transform* Screen() {
        // Made at the first call only, so tests that never tap by screen position do without it.
        // Its size gives the tap positions a fixed 1080 by 1920 area.
        if (!screen_) {
            screen_ = engine::GameObject::Create("Screen");
            screen_->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
            screen_->AddComponent<engine::ui::Canvas>();
        }
        return &screen_->transform();
    }
    void TearDown() override {
        // The canvas belongs to this fixture and goes before the base class takes its environment
        // down.
        if (screen_) engine::Destroy(screen_);
        ShopWindowTest::TearDown();
    }

    engine::GameObject* screen_ = nullptr;
    LocalPayManager* local_ = nullptr;
    std::shared_ptr<VieLocalPayParam> param_;
    std::vector<bool> confirmed_;
    std::vector<bool> closes_;
};

TEST_F(LocalPayWindows, TheFaceValueMustBeChosenAndCoverThePrice) {
    UIUpayPointCardRechargePanel* entry = Entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->AmountRowShown());
    EXPECT_EQ(entry->PinDefault(), "card number");
    // The first option is the prompt and the amounts follow it, so option 1 is 20,000 and option 2
    // is 50,000.
    EXPECT_EQ(entry->DropDown()->options(),
              (std::vector<std::string>{"UIUpayPointCardInputDefault", "20,000VND", "50,000VND", "100,000VND"}));
    EXPECT_TRUE(entry->DropDown()->interactable());
    EXPECT_FLOAT_EQ(entry->DropDown()->preferredHeight(), 120);
    EXPECT_FLOAT_EQ(entry->DropDown()->listHeight(), 120);
    struct Case {
        const char* pin;
        const char* serial;
        int option;
        const char* failure;  // nullptr: passes on to the retype window
    };
    // Each case has one thing wrong and the rest in order, so the message names the cause. In the
    // last one the card is worth 20000 against a price of 50000.
    const Case cases[] = {
        {"", "S1", 2, "UIUpayPointCardRechargePanel.UnCorrectPin"},
        {"P1", "", 2, "UIUpayPointCardRechargePanel.UnCorrectSerri"},
        {"P1", "S1", 0, "UIUpayPointCardRechargePanel.UnCorrectAmount"},
        {"P1", "S1", 1, "UIUpayPointCardRechargePanel.AmountNotEnough"},
    };
    for (const Case& c : cases) {
        Type(entry, c.pin, c.serial);
        entry->DropDown()->set_value(c.option);
        entry->Confirm();
        EXPECT_EQ(Result(), c.failure);
        EXPECT_TRUE(entry->IsOpened()) << "the entry stays for another try";
    }
    Type(entry, "P1", "S1");
    // Option 2 is worth exactly the price, so an equal face value must pass.
    entry->DropDown()->set_value(2);
    entry->Confirm();
    auto* retype = Shown<UIUpayPointCardRechargeConfirmPanel>(WinID::UIUpayPointCardRechargeConfirmPanel);
    ASSERT_NE(retype, nullptr);
    EXPECT_EQ(param_->CardAmount, 50000);
    // The single entry also shows that none of the four failed tries closed the window.
    EXPECT_EQ(closes_, std::vector<bool>{true}) << "the entry closes with the record";
    EXPECT_TRUE(confirmed_.empty());

    // Retyping compares the text: an empty field and "050000" only tip.
    for (const char* typed : {"", "050000"}) {
        retype->AmountInput()->set_text(typed);
        retype->Confirm();
        Frames(3);
        EXPECT_TRUE(retype->IsOpened()) << typed;
    }
    std::vector<std::string> tips;
    for (const auto& tip : TopTip::Queue()) tips.push_back(tip->message);
    EXPECT_EQ(tips, (std::vector<std::string>{"UIUpayPointCardRechargeConfirmPanel.Tips.InputEmpty",
                                              "UIUpayPointCardRechargeConfirmPanel.Tips.InputInCorrect"}));
    // Empties the tip queue, so the two messages just checked do not linger.
    TopTip::Reset();
    retype->AmountInput()->set_text("50000");
    retype->Confirm();
    auto* check = Shown<UIUpayPointCardThirdConfirmPanel>(WinID::UIUpayPointCardThirdConfirmPanel);
    ASSERT_NE(check, nullptr);
    // Back to the entry: the typed values and the chosen face value are kept.
    check->Back();
    entry = Shown<UIUpayPointCardRechargePanel>(WinID::UIUpayPointCardRechargePanel);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->CardNumInput()->text(), "P1");
    EXPECT_EQ(entry->CardPasswordInput()->text(), "S1");
    EXPECT_EQ(entry->DropDown()->value(), 2);
    // Confirming at once, without typing anything, shows that the kept values pass the same checks
    // again.
    entry->Confirm();
    retype = Shown<UIUpayPointCardRechargeConfirmPanel>(WinID::UIUpayPointCardRechargeConfirmPanel);
    ASSERT_NE(retype, nullptr);
    retype->AmountInput()->set_text("50000");
    retype->Confirm();
    check = Shown<UIUpayPointCardThirdConfirmPanel>(WinID::UIUpayPointCardThirdConfirmPanel);
    ASSERT_NE(check, nullptr);
    check->Confirm();
    Frames(3);
    // One answer in all: neither the way back nor the second round through the windows may add
    // another.
    EXPECT_EQ(confirmed_, std::vector<bool>{true});
}

// A finger on an option's centre picks that option, not a neighbour or the button below.
TEST_F(LocalPayWindows, EachFaceValueIsTappedWhereItShows) {
    UIUpayPointCardRechargePanel* entry = Entry();
    ASSERT_NE(entry, nullptr);
    // On its scene's canvas, where the window manager put it.
    RunUntil([&] { return entry->transform().lossyScale().x == 1; });
    engine::Transform* list = entry->DropDown()->transform().Find("List");
    ASSERT_NE(list, nullptr);
    // The children of the list stand in option order, the prompt included, so the child's index is
    // also the value expected after the tap.
    for (int i = 0; i < list->childCount(); ++i) {
        engine::GameObject& option = list->GetChild(i)->gameObject();
        const engine::Vector2 at = engine::ui::ScreenCenterOf(option);
        const engine::GameObject* hit = engine::ui::ObjectAt(at);
        ASSERT_NE(hit, nullptr) << option.name();
        // The tap may land on a label or picture inside the option, so being a descendant of it
        // counts as a hit.
        EXPECT_TRUE(hit->transform().IsChildOf(option.transform())) << option.name() << " is covered by " << hit->name();
        EXPECT_TRUE(engine::ui::ClickAt(at));
        EXPECT_EQ(entry->DropDown()->value(), i);
    }
}

TEST_F(LocalPayWindows, GateSkipsTheFaceValueAndTheLaterWindows) {
    // The channel has no face values, so the entry hides its amount row and one confirmation must
    // go straight to the callback. The amount stays 0, since nothing was chosen.
    local_->ParseAmountConfig(json::parse(R"([{"ChannelID": "GATE", "PinDefault": "gate card", "AmountArr": ""}])"));
    ProductMgr::s_defaultChannel = "GATE";
    UIUpayPointCardRechargePanel* entry = Entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->AmountRowShown());
    EXPECT_EQ(entry->PinDefault(), "gate card");
    Type(entry, "P1", "S1");
    entry->Confirm();
    Frames(5);
    EXPECT_EQ(confirmed_, std::vector<bool>{true});
    EXPECT_EQ(param_->CardAmount, 0);
    EXPECT_EQ(Shown<UIUpayPointCardRechargeConfirmPanel>(WinID::UIUpayPointCardRechargeConfirmPanel), nullptr);
}

TEST_F(LocalPayWindows, WithoutFaceValuesTheSelectorStaysClosedAndTheCloseCancels) {
    // An empty amount list leaves just the prompt in the selector, which is why it cannot be
    // opened.
    local_->ParseAmountConfig(json::parse(R"([{"ChannelID": "VNP", "PinDefault": "p", "AmountArr": ""}])"));
    UIUpayPointCardRechargePanel* entry = Entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->DropDown()->interactable());
    // Longer lists scroll: the list is sized for four options at most.
    entry->DropDown()->SetOptions({"choose", "1", "2", "3", "4", "5"});
    EXPECT_TRUE(entry->DropDown()->interactable());
    EXPECT_FLOAT_EQ(entry->DropDown()->preferredHeight(), 120);
    EXPECT_FLOAT_EQ(entry->DropDown()->listHeight(), 180);
    // Closing the entry by hand has to answer the caller with false, exactly once, so that the
    // payment does not go on waiting.
    entry->CloseBtn();
    Frames(3);
    EXPECT_EQ(confirmed_, std::vector<bool>{false});
    EXPECT_FALSE(entry->IsOpened());
}

TEST_F(LocalPayWindows, TheResultWindowShowsItsIconAndText) {
    bool closed = false;
    // The close callback has the default result type here, because this window hands nothing back.
    auto* result = OpenNow<UIPayResultPanel>(WinID::UIPayResultPanel, std::any(UPayResultData(true, "done")),
                                             [&](const WinClosed<>&) { closed = true; });
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->ShowsSuccess());
    EXPECT_EQ(result->Desc(), "done");
    result->CloseWithoutParam();
    Frames(3);
    EXPECT_TRUE(closed);
}

class WebView : public LocalPayWindows {
protected:
    void SetUp() override {
        LocalPayWindows::SetUp();
        PayProviderSettings settings;
        local_->SetProviderSettings(settings);
    }
    // Counts lines and not occurrences: a line holding the text twice adds one. Plain logs and
    // errors are both searched, so a test for absent text covers the two.
    int Lines(std::string_view text) const {
        int n = 0;
        for (const auto* lines : {&logs_, &errors_})
            for (const std::string& line : *lines) n += line.find(text) != std::string::npos;
        return n;
    }
    // The callback keeps the pointer, so the caller's flag has to live until the window has
    // closed.
    UIWebView* Page(const std::string& url, bool* closed) {
        auto* view = OpenNow<UIWebView>(WinID::UIWebView, std::any(url), [closed](const WinClosed<>&) { *closed = true; });
        Frames(2);
        return view;
    }
};

// The page's back button shows its arrow: the screen check names no button of the page.
TEST_F(WebView, TheBackButtonShowsItsArrow) {
    bool closed = false;
    UIWebView* view = Page("https://pay.example/p", &closed);
    ASSERT_NE(view, nullptr);
    engine::Transform* back = view->transform().Find("BackBtn");
    ASSERT_NE(back, nullptr);
    // The arrow is set as an override sprite and not as the image's own, so that is the one to
    // look at.
    const auto* arrow = back->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(arrow->overrideSprite(), nullptr);
    EXPECT_EQ(arrow->overrideSprite()->name(), "btnBack");
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&view->gameObject(), {}))
        if (fault.what.find("button with") != std::string::npos) ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(WebView, SchemesAreCaughtFromTheFirstLoadAndOnlyWalletsReachTheSystem) {
    // The query carries a signature, which the log check at the end looks for.
    const std::string page = "https://pay.example/p?uid=700&orderid=LP-1&sig=abc";
    struct Case {
        const char* navigation;
        bool closes;
        const char* opened;  // what the system is asked to open; "" for nothing
    };
    // Three outcomes are covered. The game's own return address closes the page and opens nothing,
    // the two wallet addresses close it and go to the system unchanged, and the others leave the
    // page open with nothing passed on. A plain http address belongs to the last kind, and so does
    // an ordinary https step within the page.
    const Case cases[] = {
        {"vendrel://back?ok=1", true, ""},
        {"gojek://pay?order=1", true, "gojek://pay?order=1"},
        {"shopeeid://x", true, "shopeeid://x"},
        {"javascript:alert(1)", false, ""},
        {"intent://evil#Intent;end", false, ""},
        {"file:///data/x", false, ""},
        {"http://pay.example/plain", false, ""},
        {"https://pay.example/next", false, ""},
    };
    for (const Case& c : cases) {
        bool closed = false;
        UIWebView* view = Page(page, &closed);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->WebView().loads().front(), page);
        EXPECT_TRUE(view->WebView().visible());
        // Before the page has finished.
        const std::size_t openedBefore = engine::Application::OpenedURLs().size();
        view->WebView().Navigate(c.navigation);
        // Read before the frames run, because in the closing cases the window may be gone after
        // them.
        const bool handedToSystem = !view->WebView().handedToSystem().empty();
        Frames(3);
        EXPECT_EQ(closed, c.closes) << c.navigation;
        const auto opened = engine::Application::OpenedURLs();
        if (*c.opened) {
            ASSERT_EQ(opened.size(), openedBefore + 1) << c.navigation;
            EXPECT_EQ(opened.back(), c.opened);
        } else {
            EXPECT_EQ(opened.size(), openedBefore) << c.navigation;
        }
        // The web view must not pass an address on by itself in any case; wallet addresses reach
        // the system through the application's own call.
        EXPECT_FALSE(handedToSystem) << c.navigation;
        // The cases that leave the page open close it here. This gives the next case a new page
        // and keeps the window from outliving the flag that its callback writes to.
        if (!closed) view->BackToGame();
        Frames(3);
    }
    EXPECT_EQ(Lines("sig=abc"), 0) << "the page is logged without its query";
    // Finding the bare address in the log shows that the page was logged at all; without this the
    // zero above would prove nothing.
    EXPECT_GE(Lines("url = https://pay.example/p"), 1);
}

TEST_F(WebView, APageThatFailsShowsTheOverlayWhoseButtonOpensTheBrowser) {
    bool closed = false;
    UIWebView* view = Page("https://pay.example/p", &closed);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->FailedTipShown());
    // A failed load swaps the page for the overlay: the page is hidden, so that it cannot lie over
    // the button.
    view->WebView().FailPage(-2, "net::ERR_NAME_NOT_RESOLVED");
    EXPECT_TRUE(view->FailedTipShown());
    EXPECT_FALSE(view->WebView().visible());
    // This one call clears the web view's cache, opens the same address in the browser and closes
    // the window. The cache count is read first, while the window is still there.
    view->FaildLoadWeb();
    EXPECT_GE(view->WebView().cacheCleans(), 1);
    Frames(3);
    EXPECT_TRUE(closed);
    EXPECT_EQ(engine::Application::OpenedURLs().back(), "https://pay.example/p");
}

TEST_F(WebView, OnlyWebAddressesOpenTheWindow) {
    EXPECT_FALSE(WebPages::OpenUrl("gojek://pay", {}));
    EXPECT_FALSE(WebPages::OpenUrl("http://plain.example", {}));
    EXPECT_FALSE(WebPages::OpenUrl("javascript:alert(1)", {}));
    Frames(5);
    EXPECT_EQ(windows_->GetWinInstance(WinID::UIWebView), nullptr);
    // All three calls return false, yet the wallet address is still passed to the system. As it
    // remains the last one opened, the http and javascript addresses after it went nowhere.
    EXPECT_EQ(engine::Application::OpenedURLs().back(), "gojek://pay");
    EXPECT_TRUE(WebPages::OpenUrl("https://pay.example", {}));
    Frames(10);
    EXPECT_NE(windows_->GetWinInstance(WinID::UIWebView), nullptr);
}

}  // namespace
}  // namespace game::shop::test

namespace game::shop::test {
namespace {

class ChannelRow : public LocalPayWindows {
protected:
    void SetUp() override {
        LocalPayWindows::SetUp();
        json assets = json::array(
            {{{"name", "UIPayChannelGroup"}, {"kind", "Prefab"}, {"prefab", "LocalPay/Universal/UIPayChannelGroup"}}});
        // The channel rows below carry the same country, which lets them apply to this player.
        user_->SetCountry("vn");
        ProductMgr::s_defaultChannel = "OFFICIAL";
        parent_ = engine::GameObject::Create("Group");
    }
    // Feeds the catalogue the open channels and then an empty price table. The weight rises with
    // the position, so {"VNP", "VTT"} gives 1 and 2, and a picker that sorts by descending weight
    // puts VTT first. An empty list leaves no local channel at all.
    void Open(const std::vector<std::string>& channels) {
        json rows = json::array();
        int weight = 1;
        for (const std::string& id : channels)
            rows.push_back({{"channelID", id}, {"isOpen", 1}, {"country", "vn"}, {"weight", weight++}});
        catalogue_->OnChannelSwitchBack(
            Decode<pb::LocalPaymentSwitchNewConfigAry>("LocalPaymentSwitchNew.bytes", json{{"ary", rows}}.dump()));
        catalogue_->OnLocalPriceBack(Decode<pb::LocalPaymentItemConfigAry>("VnLocalPayment.bytes", R"({"ary": []})"));
    }
    // Runs the creation to its end and gives null unless its last status is Created. The row is
    // read as child 0, so it has to be placed in front of whatever the parent already holds. Tests
    // that add a row beside another row or a picker depend on that.
    UIPayChannelGroup* Row() {
        std::vector<LocalPayManager::CreateStatus> states;
        engine::RoutineHandle show = CoroutineProxy::Start(UIPayChannelGroup::Show(
            &parent_->transform(), 0, [&](LocalPayManager::CreateStatus s) { states.push_back(s); }));
        RunUntil([&] { return !show.IsRunning(); });
        if (states.empty() || states.back() != LocalPayManager::CreateStatus::Created) return nullptr;
        Frames(2);
        return parent_->transform().GetChild(0)->gameObject().GetComponent<UIPayChannelGroup>();
    }
    engine::GameObject* parent_ = nullptr;
};

TEST_F(ChannelRow, CellsAreWideForFewChannelsAndTheRowHoldsAtMostFive) {
    struct Case {
        std::vector<std::string> local;
        float cell;
        int shown;
    };
    // The store adds one button to the local channels. Four buttons make 4 * 110 + 3 * 10 + 20 =
    // 490, and three wide ones 3 * 150 + 2 * 10 + 20 = 490 as well. Seven are cut to five, 5 * 110
    // + 4 * 10 + 20 = 610, though the row still holds all seven items.
    const Case cases[] = {{{"VNP", "VTT", "GATE"}, 110, 4},
                          {{"VNP", "VTT"}, 150, 3},
                          {{"VNP", "VTT", "GATE", "ZING", "MOMOPAY", "MOL"}, 110, 5}};
    for (const Case& c : cases) {
        Open(c.local);
        UIPayChannelGroup* row = Row();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Items().size(), c.local.size() + 1);
        EXPECT_FLOAT_EQ(row->CellSize().x, c.cell);
        EXPECT_FLOAT_EQ(row->CellSize().y, 74);
        EXPECT_FLOAT_EQ(row->Width(), c.shown * c.cell + (c.shown - 1) * 10 + 20);
        EXPECT_EQ(row->SelectedChannel(), "OFFICIAL");
        // The old row has to be gone before the next case, and two frames let the destruction take
        // effect.
        engine::Destroy(&row->gameObject());
        Frames(2);
    }
}

TEST_F(ChannelRow, APickSelectsTheChannelInEveryRow) {
    Open({"VNP", "VTT"});
    UIPayChannelGroup* first = Row();
    UIPayChannelGroup* second = Row();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Makes sure that the second call returned a new row and not the first one again; otherwise
    // the check of both rows would look at one twice.
    ASSERT_NE(first, second);
    EXPECT_TRUE(engine::ui::Click(first->Items()[1]->gameObject()));
    EXPECT_EQ(ProductMgr::s_defaultChannel, first->Items()[1]->Channel());
    for (UIPayChannelGroup* row : {first, second}) {
        EXPECT_EQ(row->SelectedChannel(), ProductMgr::s_defaultChannel);
        // Compares every button in both directions: the picked channel is marked, and the one
        // selected before has lost its mark.
        for (UIPayWayItem* item : row->Items()) EXPECT_EQ(item->Selected(), item->Channel() == ProductMgr::s_defaultChannel);
    }
}

// The pictures on a channel button leave the finger to the button: a tap at its centre picks it.
TEST_F(ChannelRow, ATapOnAChannelButtonPicksIt) {
    Open({"VNP", "VTT", "GATE"});
    // Tapping by position needs a canvas above the row. Passing false keeps the parent's local
    // placement instead of its place in the world.
    parent_->transform().SetParent(Screen(), false);
    UIPayChannelGroup* row = Row();
    ASSERT_NE(row, nullptr);
    // The game lays its canvases out every frame; here the row is laid out once.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*dynamic_cast<engine::ui::RectTransform*>(&row->transform()));
    for (UIPayWayItem* item : row->Items()) {
        EXPECT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(item->gameObject()))) << item->Channel();
        EXPECT_EQ(ProductMgr::s_defaultChannel, item->Channel());
        EXPECT_TRUE(item->Selected());
    }
}

TEST_F(ChannelRow, NoLocalChannelPlacesNoRow) {
    Open({});
    EXPECT_EQ(Row(), nullptr);
}

// The pull-up picker of one product: its channels come by descending weight with the store last.
class PullUpPicker : public ChannelRow {
protected:
    // Like Row, but under a parent of the caller's choice. The statuses are copied out before the
    // null return, so a test can also read them when no picker was made.
    UIPayChannelPullUpGroup* PullUp(engine::GameObject* parent, int pid,
                                    std::vector<LocalPayManager::CreateStatus>* states = nullptr) {
        std::vector<LocalPayManager::CreateStatus> seen;
        engine::RoutineHandle show = CoroutineProxy::Start(UIPayChannelPullUpGroup::Show(
            &parent->transform(), pid, [&](LocalPayManager::CreateStatus s) { seen.push_back(s); }));
        RunUntil([&] { return !show.IsRunning(); });
        if (states) *states = seen;
        if (seen.empty() || seen.back() != LocalPayManager::CreateStatus::Created) return nullptr;
        Frames(2);
        return parent->transform().GetChild(0)->gameObject().GetComponent<UIPayChannelPullUpGroup>();
    }
    // Lists the channels that the open list would offer. The selected one keeps its item but has
    // it switched off, so it does not appear here.
    static std::vector<std::string> Visible(const UIPayChannelPullUpGroup& picker) {
        std::vector<std::string> ids;
        for (const auto& item : picker.Items())
            if (item.itemObject->activeSelf()) ids.push_back(item.channelID);
        return ids;
    }
};

TEST_F(PullUpPicker, MoreThanSixChannelsScrollAndTheSelectedOneSitsOnTheButton) {
    struct Case {
        std::vector<std::string> local;
        bool scrolls;
    };
    // Counting the store, the first case has six channels and just fits, while the second has
    // seven and must scroll.
    const Case cases[] = {{{"VNP", "VTT", "GATE", "ZING", "MOMOPAY"}, false},
                          {{"VNP", "VTT", "GATE", "ZING", "MOMOPAY", "MOL"}, true}};
    for (const Case& c : cases) {
        Open(c.local);
        UIPayChannelPullUpGroup* picker = PullUp(parent_, -1);
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->SupportChannels().size(), c.local.size() + 1);
        // The last channel given has the highest weight, so it comes first, with the store at the
        // end whatever the weights are.
        EXPECT_EQ(picker->SupportChannels().front(), c.local.back());
        EXPECT_EQ(picker->SupportChannels().back(), "OFFICIAL");
        EXPECT_EQ(picker->Scrolls(), c.scrolls);
        const char* holder = c.scrolls ? "ScrollView/Content" : "Container/Channels";
        // The items move to another holder when the list scrolls. The count includes the
        // switched-off item of the selected channel.
        EXPECT_EQ(picker->transform().Find(holder)->childCount(), static_cast<int>(c.local.size() + 1));
        EXPECT_EQ(picker->ShownChannel(), "OFFICIAL");
        std::vector<std::string> expected = picker->SupportChannels();
        // The store is selected and stands last, so taking off the last entry gives the channels
        // still on offer.
        expected.pop_back();
        EXPECT_EQ(Visible(*picker), expected);
        // Without an enclosing canvas the list opens on order 31.
        ASSERT_NE(picker->OwnCanvas(), nullptr);
        EXPECT_EQ(picker->OwnCanvas()->sortingOrder(), 31);
        engine::Destroy(&picker->gameObject());
        Frames(2);
    }
}

TEST_F(PullUpPicker, APickClosesTheListAndEveryPickerFollows) {
    Open({"VNP", "VTT"});
    // The second picker gets a parent of its own, because the helper reads child 0 of the parent
    // it is given.
    engine::GameObject* other = engine::GameObject::Create("Other");
    UIPayChannelPullUpGroup* first = PullUp(parent_, -1);
    UIPayChannelPullUpGroup* second = PullUp(other, -1);
    UIPayChannelGroup* row = Row();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(first->ListShown());
    EXPECT_TRUE(engine::ui::Click(first->transform().Find("Button")->gameObject()));
    EXPECT_TRUE(first->ListShown());
    const auto& vnp = *std::find_if(first->Items().begin(), first->Items().end(),
                                    [](const auto& item) { return item.channelID == "VNP"; });
    EXPECT_TRUE(engine::ui::Click(*vnp.itemObject));
    EXPECT_EQ(ProductMgr::s_defaultChannel, "VNP");
    EXPECT_FALSE(first->ListShown());
    for (UIPayChannelPullUpGroup* picker : {first, second}) {
        EXPECT_EQ(picker->ShownChannel(), "VNP");
        // VNP has left the list for the button, and the store, no longer selected, has come back
        // into it.
        EXPECT_EQ(Visible(*picker), (std::vector<std::string>{"VTT", "OFFICIAL"}));
    }
    EXPECT_EQ(row->SelectedChannel(), "VNP");
    engine::Destroy(other);
}

TEST_F(PullUpPicker, AProductWithoutLocalChannelsPlacesNoneAndSelectsTheStore) {
    Open({"VNP", "VTT"});
    // A local channel is selected first, and the assertion pins it down, so the store found at the
    // end must come from the reset.
    ProductMgr::Instance()->SetDefaultChannel("VNP");
    ASSERT_EQ(ProductMgr::s_defaultChannel, "VNP");
    Open({});
    std::vector<LocalPayManager::CreateStatus> states;
    EXPECT_EQ(PullUp(parent_, -1, &states), nullptr);
    // The caller is told exactly once that nothing was made.
    EXPECT_EQ(states, (std::vector<LocalPayManager::CreateStatus>{LocalPayManager::CreateStatus::NotCreated}));
    EXPECT_EQ(ProductMgr::s_defaultChannel, "OFFICIAL");
    EXPECT_EQ(parent_->transform().childCount(), 0);
}

TEST_F(PullUpPicker, ASetOfProductsKeepsItsPickerAndLosesItWithoutChannels) {
    Open({"VNP", "VTT"});
    UIPayChannelPullUpGroup* cached = nullptr;
    int handed = 0;
    // Passes in the picker held so far and takes a new one through the callback, as a screen that
    // keeps its picker would do. The handed count therefore tells a newly made picker from a
    // reused one.
    auto show = [&](std::vector<int> pids, pb::ReportMod1 module) {
        engine::RoutineHandle h = CoroutineProxy::Start(UIPayChannelPullUpGroup::Show(
            &parent_->transform(), engine::Ref<UIPayChannelPullUpGroup>(cached),
            [&](UIPayChannelPullUpGroup* g) {
                cached = g;
                ++handed;
            },
            std::move(pids), ReportModules(module)));
        RunUntil([&] { return !h.IsRunning(); });
        Frames(2);
    };
    show({-1}, pb::ReportMod1Pay);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->reportModules.module1, pb::ReportMod1Pay);
    // This reference turns false once the picker is destroyed, which the raw pointer cannot show.
    engine::Ref<UIPayChannelPullUpGroup> kept(cached);
    // The second call keeps the picker: nothing is handed over and the parent still has one child,
    // but the report modules must change to the new ones.
    show({-1}, pb::ReportMod1{});
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(parent_->transform().childCount(), 1);
    EXPECT_EQ(cached->reportModules.module1, pb::ReportMod1{});
    // With the channels gone the kept picker is destroyed, and the selection falls back to the
    // store.
    Open({});
    show({-1}, pb::ReportMod1Pay);
    EXPECT_FALSE(kept);
    EXPECT_EQ(ProductMgr::s_defaultChannel, "OFFICIAL");
}

}  // namespace
}  // namespace game::shop::test

namespace game::shop::test {
namespace {

// A page shown in the game holds the web payment's wait; closing it while the purchase
// runs starts the whole wait again.
class WebPageWait : public LocalPayWindows {
protected:
    // The order matters: the catalogue must hold product 101, then its channel and price are
    // added, and only then can VNP be selected and a purchase started. The useWebView flag makes
    // the payment page open inside the game.
    void SetUp() override {
        LocalPayWindows::SetUp();
        LoadCatalogue();
        user_->SetCountry("vn");
        catalogue_->OnChannelSwitchBack(Decode<pb::LocalPaymentSwitchNewConfigAry>(
            "LocalPaymentSwitchNew.bytes",
            R"({"ary": [{"channelID": "VNP", "isOpen": 1, "country": "vn", "weight": 1, "useWebView": 1}]})"));
        catalogue_->OnLocalPriceBack(Decode<pb::LocalPaymentItemConfigAry>(
            "VnLocalPayment.bytes", R"({"ary": [{"PID": 101, "channels": [{"channelID": "VNP", "price": "50,000 VND"}]}]})"));
        catalogue_->SetDefaultChannel("VNP");
        // Listening starts before the payment, so an early stop would be counted too.
        EventCenter::AddListener(EventNames::PaymentStoped, {this, &WebPageWait::OnStopped}, this);
        PayController::Init();
        PayController::Pay(Purchase{catalogue_->GetItemByPid(101)});
        Frames(5);
        // The cast gives null when the purchase runs over another kind of channel, so the test
        // asserts on it first.
        channel_ = dynamic_cast<PayThirdPartyBase*>(PayController::PayChannel());
    }
    void OnStopped(const PayResult&) { ++stops_; }
    PayThirdPartyBase* channel_ = nullptr;
    int stops_ = 0;
};

TEST_F(WebPageWait, AnOpenPageHoldsTheWaitAndItsCloseStartsItAgain) {
    ASSERT_NE(channel_, nullptr);
    ASSERT_TRUE(PayController::Paying());
    // Starts the wait by hand, so there is one running for the page to hold.
    ASSERT_TRUE(channel_->SetTimeCountDown());
    channel_->RequestUrl("https://pay.example/bank");
    auto* page = Shown<UIWebView>(WinID::UIWebView);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(channel_->IsWaiting());
    // The whole wait is 3 + 25 = 28 s, so a wait that went on behind the page would have ended
    // long before 120 s.
    Seconds(120);
    EXPECT_EQ(stops_, 0) << "no time-out while the page is shown";
    page->BackToGame();
    Frames(3);
    EXPECT_TRUE(channel_->IsWaiting());
    // One second beyond the full 28 s. The count of exactly one shows that the time-out stopped
    // the purchase once.
    Seconds(3 + 25 + 1);
    EXPECT_EQ(stops_, 1);
    EXPECT_FALSE(PayController::Paying());

    // A page closed after the purchase ended starts nothing.
    channel_->RequestUrl("https://pay.example/bank");
    page = Shown<UIWebView>(WinID::UIWebView);
    ASSERT_NE(page, nullptr);
    page->BackToGame();
    Frames(3);
    EXPECT_FALSE(channel_->IsWaiting());
    // An app address goes to the system and leaves the wait running.
}

}  // namespace
}  // namespace game::shop::test

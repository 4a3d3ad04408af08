// The withdrawal windows: the cash form's pages by the channels the country has, its tab
// switch, its empty-field tip and the request it fills; the confirmation's labels; the
// phone form's amount; the top-up card.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "core/Language.h"
#include "core/tests/TextPacks.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "interface.pb.h"
#include "screens/events/cashout/UIEarningOnlineWithdraw.h"
#include "screens/events/cashout/tests/CashoutWindowsFixture.h"
#include "engine/ui/Selectable.h"
#include "ui/TabGroup.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using namespace cashout;

// Adds the cash form's opening and the dropdown's label to what CashoutWindowsTest offers. It
// starts no event itself, so each test calls StartEvent before it opens a window.
class CashoutWithdrawWindowsTest : public CashoutWindowsTest {
protected:
    // The request travels as a shared_ptr inside the std::any, so a caller that passes a copy and
    // keeps its own sees what the form writes into it.
    UIEarningOnlineWithdrawCash* OpenCash(EarningOnlineApplyClientReqPtr req) {
        return OpenById<UIEarningOnlineWithdrawCash>(WinID::UIEarningOnlineWithdrawCash, std::any(std::move(req)));
    }
    // What the player reads on the dropdown: the option it holds.
    static std::string DropdownLabel(engine::Component& window) {
        // The label's path depends on the window's layout: under BankSelect where that node
        // exists, otherwise straight under Content. Probing for the node lets one helper serve
        // both the cash form and the phone form.
        engine::Transform* label = window.transform().Find(
            window.transform().Find("Content/BankSelect") ? "Content/BankSelect/Options/Label" : "Content/Options/Label");
        // A missing label yields a text that no expected option equals, so the comparison fails
        // with a readable message instead of a null access.
        return label ? label->gameObject().GetComponent<engine::ui::Text>()->text() : "(no label)";
    }
    // Apply type 0, num 5 and stage 1, in the order the phone form's cases name them. Each call
    // builds a new request, so nothing filled in during one opening reaches the next.
    static EarningOnlineApplyClientReqPtr QuotaRequest() { return std::make_shared<EarningOnlineApplyClientReq>(0, 5, 1, 0); }
};

TEST_F(CashoutWithdrawWindowsTest, TheCashFormShowsThePagesTheCountryHas) {
    // One row is one opening, and the order matters. The row with both channels expects the wallet
    // page only because the row before it left the form there; moved to the front, it would have
    // no wallet page to keep.
    struct Case {
        // The lists serve twice: as the country's channels before the opening and as the options
        // expected in the dropdown after it.
        std::vector<std::string> banks, wallets;
        bool tabs, wallet;
        EarningOnlineChannelType type;
    };
    StartEvent();
    // The window is kept between openings: with both channels it shows the tabs and keeps
    // the page it showed last.
    for (const Case& c : {Case{{"A", "B"}, {}, false, false, EarningOnlineChannelType::Bank},
                          Case{{}, {"W"}, false, true, EarningOnlineChannelType::EWallet},
                          Case{{"A"}, {"W"}, true, true, EarningOnlineChannelType::EWallet}}) {
        SCOPED_TRACE(testing::Message() << c.banks.size() << " banks, " << c.wallets.size() << " wallets");
        cashout_->listBank = c.banks;
        cashout_->listWallet = c.wallets;
        auto req = QuotaRequest();
        UIEarningOnlineWithdrawCash* window = OpenCash(req);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->_tabGroup->gameObject().activeSelf(), c.tabs);
        EXPECT_EQ(window->IsWalletPage(), c.wallet);
        EXPECT_EQ(window->_dropdown->options(), c.wallet ? c.wallets : c.banks);
        EXPECT_EQ(DropdownLabel(*window), window->_dropdown->ShownText());
        EXPECT_EQ(window->_cardPasswordText->text(),
                  Language::GetText(c.wallet ? "EarningOnline.Recharge.walletPassword" : "EarningOnline.Recharge.bankPassword"));
        // Both fields need a text, since Confirm with an empty one shows the tip and opens no
        // confirmation.
        window->_input0->set_text(kAccountName);
        window->_input1->set_text(kAccountNumber);
        window->OnConfirm();
        // Gives the confirmation time to open before it is looked up below.
        engine().RunFor(0.5);
        EXPECT_EQ(req->ChannelType(), c.type);
        // No option is picked here, so the request must take the first: A for the row with A and
        // B.
        EXPECT_EQ(req->webReq().channel(), c.wallet ? c.wallets[0] : c.banks[0]);
        EXPECT_EQ(req->webReq().name(), kAccountName);
        EXPECT_EQ(req->webReq().channelnum(), kAccountNumber);
        auto* confirm = ui_->GetWinInstance<UIEarningOnlineWithdrawCashConfirm>(WinID::UIEarningOnlineWithdrawCashConfirm);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->_txtAccount->text(), kAccountNumber);
        // Despite the field's name it shows the channel's caption, not the account name typed into
        // _input0.
        EXPECT_EQ(confirm->_txtAccountName->text(),
                  Language::GetText(c.wallet ? "EarningOnline.Recharge.walletPassword" : "EarningOnline.Recharge.bankPassword"));
        confirm->CloseWithoutParam();
        window->CloseWithoutParam();
        engine().RunFor(0.5);
    }
}

TEST_F(CashoutWithdrawWindowsTest, SwitchingTabsClearsTheAccountNumberAndKeepsTheName) {
    // A blank tip is never shown, so the empty field's tip needs a text.
    LanguageController::Instance()->LanguageDict()["EarningOnline.Recharge.tip"] = "fill in the fields";
    StartEvent();
    cashout_->listBank = {"A"};
    cashout_->listWallet = {"W"};
    UIEarningOnlineWithdrawCash* window = OpenCash(QuotaRequest());
    ASSERT_NE(window, nullptr);
    window->_input0->set_text(kAccountName);
    window->_input1->set_text(kAccountNumber);
    // Index 1 is the wallet page. The number typed for the bank must not carry over to a wallet,
    // while the name may.
    window->_tabGroup->set_SelectedIndex(1);
    EXPECT_TRUE(window->IsWalletPage());
    EXPECT_EQ(window->_input0->text(), kAccountName);
    EXPECT_EQ(window->_input1->text(), "");
    // An empty field: the tip, no confirmation.
    window->OnConfirm();
    engine().RunFor(0.5);
    // The switch emptied only the number, so one empty field is enough for the tip.
    EXPECT_TRUE(TipShown(Language::GetText("EarningOnline.Recharge.tip")));
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnlineWithdrawCashConfirm));
}

// The application is filed but its reply is lost: the form and its confirmation close on
// the state read back, and Confirm tapped again while it is read files nothing more.
TEST_F(CashoutWithdrawWindowsTest, AnApplicationWhoseReplyIsLostClosesTheFormAndIsFiledOnce) {
    StartEvent();
    cashout_->listBank = {"A"};
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        // Each fault starts from the same server state, not from what the application of the round
        // before left there.
        ASSERT_EQ(PostDev("/dev/cashout/state", CashoutState().dump()), 200);
        UIEarningOnlineWithdrawCash* window = OpenCash(QuotaRequest());
        ASSERT_NE(window, nullptr);
        window->_input0->set_text(kAccountName);
        window->_input1->set_text(kAccountNumber);
        window->OnConfirm();
        engine().RunFor(0.5);
        auto* confirm = ui_->GetWinInstance<UIEarningOnlineWithdrawCashConfirm>(WinID::UIEarningOnlineWithdrawCashConfirm);
        ASSERT_NE(confirm, nullptr);
        // Counted anew in each round, right before the taps, as the count may already hold earlier
        // rounds' applications.
        const int before = Calls(EarningOnlineMgr::ApplyCommand);
        // Armed only once the confirmation is open, so the lost reply is the application's and not
        // one from opening the windows.
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        confirm->_btnConfirm->Press();
        // One frame lets the first tap start its call; the second then falls into the time the
        // outcome is still open. If it filed too, the count would be before + 2.
        engine().RunFrame();
        confirm->_btnConfirm->Press();
        RunUntil([&] { return !ui_->IsWinOpened(WinID::UIEarningOnlineWithdrawCashConfirm); });
        EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnlineWithdrawCash));
        EXPECT_EQ(Calls(EarningOnlineMgr::ApplyCommand), before + 1) << "one application";
        // The reply was lost, so the client can have the new balance only from the state it read
        // back.
        EXPECT_EQ(EarningOnlineMgr::THBNum(), DevState()["coin"].get<std::int64_t>());
        api_->SetDeduplication(true);
        engine().RunFor(0.5);
    }
}

TEST_F(CashoutWithdrawWindowsTest, ThePhoneFormShowsThePrizeOrTheStageAmount) {
    StartEvent();
    // Type 2 shows the prize's own num, 7. Type 0 shows the amount of its stage: num is 0 there,
    // so the 10 can come only from stage 2.
    struct Case {
        int applyType;
        std::int64_t num;
        int stage;
        std::int64_t shown;
    };
    for (const Case& c : {Case{2, 7, 0, 7}, Case{0, 0, 2, 10}}) {
        SCOPED_TRACE(c.applyType);
        auto* window = OpenById<UIEarningOnlineWithdrawPhone>(
            WinID::UIEarningOnlineWithdrawPhone, std::any(std::make_shared<EarningOnlineApplyClientReq>(c.applyType, c.num, c.stage, 0)));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->_txtDenomination->text(), cashout_->FormatCurrency(c.shown));
        EXPECT_EQ(window->_dropdown->ShownText(), cashout_->listOperator.empty() ? "" : cashout_->listOperator[0]);
        EXPECT_EQ(DropdownLabel(*window), window->_dropdown->ShownText());
        window->CloseWithoutParam();
        engine().RunFor(0.5);
    }
}

TEST_F(CashoutWithdrawWindowsTest, TheCardWindowShowsTheCard) {
    StartEvent();
    auto card = std::make_shared<EarningOnlinePhoneInfo>();
    card->Serial = "SER-1";
    card->Pin = "PIN-2";
    card->Exp = "2027-01-01";
    card->Product = "X";
    card->Denomination = 10;
    // std::any matches on the exact type, so the card goes in as the shared_ptr itself.
    auto* window = OpenById<UIEarningOnlineWithdrawPhoneConfirm>(WinID::UIEarningOnlineWithdrawPhoneConfirm, std::any(card));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_txtSerial->text(), "SER-1");
    EXPECT_EQ(window->_txtPin->text(), "PIN-2");
    EXPECT_EQ(window->_txtDenomination->text(), cashout_->FormatCurrency(10));
    // Its buttons say what they do: confirm and the two copies.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window->gameObject(), {}))
        for (const char* part : {"Content/Confirm", "Content/CopySerial", "Content/CopyPin"})
            if (fault.path.ends_with(part) && fault.what.find("caption") != std::string::npos)
                ADD_FAILURE() << fault.path << " " << fault.what;
    // Looks at the captions directly as well, since the loop above reports only the faults that
    // ShownFaults finds.
    for (const char* path : {"Content/Confirm/Text", "Content/CopySerial/Text", "Content/CopyPin/Text"}) {
        engine::Transform* caption = window->transform().Find(path);
        ASSERT_NE(caption, nullptr) << path;
        EXPECT_FALSE(caption->gameObject().GetComponent<engine::ui::Text>()->text().empty()) << path;
    }
    // Each value reads its caption on its left, from the shipped pack.
    const auto texts = game::test::ServedEnglishTexts();
    // Row names and keys don't always match: the Product row reads the operator key.
    for (const auto& [row, key] : {std::pair{"Denomination", "EarningOnline.PhoneCard.denomination"},
                                   std::pair{"Product", "EarningOnline.PhoneCard.operator"},
                                   std::pair{"Serial", "EarningOnline.PhoneCard.serial"},
                                   std::pair{"Pin", "EarningOnline.PhoneCard.pin"},
                                   std::pair{"Exp", "EarningOnline.PhoneCard.exp"}}) {
        engine::Transform* caption = window->transform().Find(std::string("Content/") + row + "/text");
        ASSERT_NE(caption, nullptr) << row;
        auto* language = caption->gameObject().GetComponent<Language>();
        ASSERT_NE(language, nullptr) << row;
        EXPECT_EQ(language->key, key) << row;
        // Has to stop here for a missing key, because at() below would throw.
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts.at(key).empty()) << key;
    }
    window->_btnConfirm->Press();
    engine().RunFor(0.5);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnlineWithdrawPhoneConfirm));
}

// A bare open (no request, no card) stays up without filling anything in.
TEST_F(CashoutWithdrawWindowsTest, ABareOpenFillsNothingIn) {
    StartEvent();
    for (WinID id : {WinID::UIEarningOnlineWithdrawCash, WinID::UIEarningOnlineWithdrawCashConfirm,
                     WinID::UIEarningOnlineWithdrawPhone, WinID::UIEarningOnlineWithdrawPhoneConfirm}) {
        SCOPED_TRACE(static_cast<int>(id));
        // Opened as the base type because the loop covers four classes; the casts below pick the
        // fields to look at.
        UIWin* window = OpenById<UIWin>(id, {});
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(ui_->IsWinOpened(id));
        if (auto* card = dynamic_cast<UIEarningOnlineWithdrawPhoneConfirm*>(window)) {
            EXPECT_EQ(card->_txtSerial->text(), "");
            EXPECT_EQ(card->_txtPin->text(), "");
        } else if (auto* cash = dynamic_cast<UIEarningOnlineWithdrawCash*>(window)) {
            EXPECT_EQ(cash->_req, nullptr);
        } else if (auto* confirm = dynamic_cast<UIEarningOnlineWithdrawCashConfirm*>(window)) {
            EXPECT_EQ(confirm->_req, nullptr);
        } else if (auto* phone = dynamic_cast<UIEarningOnlineWithdrawPhone*>(window)) {
            EXPECT_EQ(phone->_req, nullptr);
        }
        window->CloseWithoutParam();
        engine().RunFor(0.5);
    }
}

}  // namespace
}  // namespace game::test

/*
 * Runs the withdrawal windows from a shared request to the manager's answer. A form finds its
 * widgets in OnAwake, takes the request in OnOpen and writes the player's choices into it on
 * confirm. The bank or e-wallet form then hands that request to a confirmation window, which sends
 * it, while the phone form sends it directly. The top-up card window only shows and copies what it
 * is given. Button and answer callbacks that use a window hold a Ref to it and test it first,
 * because the window may be gone by then.
 */
#include "screens/events/cashout/UIEarningOnlineWithdraw.h"

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/Utils.Platform.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "screens/events/common/EventWindows.h"
#include "ui/PrivateText.h"
#include "engine/ui/Selectable.h"
#include "interface.pb.h"
#include "screens/events/cashout/CashoutUi.h"
#include "ui/TabGroup.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::cashout {

namespace {

using ui::Mgr;
using namespace widgets;

// Passes a valid request through. A missing one is logged and comes back null, which the windows
// keep in _req and test before they use it.
EarningOnlineApplyClientReqPtr RequestOf(const UIWin& window, const EarningOnlineApplyClientReqPtr& req) {
    if (req) return req;
    window.LogWrongOpenParams();
    return nullptr;
}

// The text keys for one kind of channel: the caption of the channel's name, of the holder typed in
// the first input and of the number typed in the second.
struct ChannelKeys {
    const char* name;
    const char* account;
    const char* number;
};
constexpr ChannelKeys BankKeys{"EarningOnline.Recharge.bankName", "EarningOnline.Recharge.bankAccount",
                               "EarningOnline.Recharge.bankPassword"};
constexpr ChannelKeys WalletKeys{"EarningOnline.Recharge.walletName", "EarningOnline.Recharge.walletAccount",
                                 "EarningOnline.Recharge.walletPassword"};

// What the player typed or must copy (an account, a holder, a PIN) shows on the screen
// but stays out of every log.
void MarkPrivate(engine::ui::Text* text) {
    // The lookup keeps a text that is marked twice from getting a second component.
    if (text && !text->gameObject().GetComponent<PrivateText>()) text->gameObject().AddComponent<PrivateText>();
}

}  // namespace

// ---- options ----

void UIEarningOnlineOptions::Awake() {
    _label = Find<engine::ui::Text>(*this, "Label");
    // Its window fills the options as it wakes, before this does.
    SetText(_label.get(), ShownText());
}

void UIEarningOnlineOptions::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // A new list starts at its first entry, because the old index may not exist in it.
    Select(0);
}

void UIEarningOnlineOptions::Select(int index) {
    // An index outside the list goes to the nearest end: with 3 options, 5 becomes 2 and -1
    // becomes 0. The empty list is handled apart because std::clamp needs a lower bound no greater
    // than the upper one, and here the upper one would be -1.
    _value = _options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
    SetText(_label.get(), ShownText());
}

std::string UIEarningOnlineOptions::ShownText() const {
    // With no options _value is still 0, so the list has to be tested before it is indexed.
    return _options.empty() ? std::string() : _options[static_cast<std::size_t>(_value)];
}

// ---- bank or e-wallet form ----

void UIEarningOnlineWithdrawCash::OnAwake() {
    _btnClose = Find<engine::ui::Button>(*this, "Content/Close");
    _btnConfirm = Find<engine::ui::Button>(*this, "Content/Confirm");
    _tabGroup = Find<TabGroup>(*this, "Content/Tabs");
    if (engine::Transform* select = transform().Find("Content/BankSelect")) _goBankSelect = &select->gameObject();
    _dropdown = Find<UIEarningOnlineOptions>(*this, "Content/BankSelect/Options");
    _cardNameText = Find<engine::ui::Text>(*this, "Content/BankSelect/Options/Label/text");
    _input0 = Find<engine::ui::InputField>(*this, "Content/Input0");
    _input1 = Find<engine::ui::InputField>(*this, "Content/Input1");
    _cardNumText = Find<engine::ui::Text>(*this, "Content/Input0/text");
    _cardPasswordText = Find<engine::ui::Text>(*this, "Content/Input1/text");
    // Both inputs take personal details, so the text component that draws each of them is marked.
    for (engine::ui::InputField* input : {_input0.get(), _input1.get()})
        if (input) MarkPrivate(input->textComponent());
    OnClick(_btnClose.get(), CloseOf(this));
    engine::Ref<UIEarningOnlineWithdrawCash> self(this);
    OnClick(_btnConfirm.get(), [self] {
        if (self) self->OnConfirm();
    });
    // Tabs stay hidden until OnOpen finds both banks and wallets to choose from. A page is filled
    // already here, so the form has captions and options before its request arrives.
    if (_tabGroup) _tabGroup->gameObject().SetActive(false);
    SetContent(false);
}

void UIEarningOnlineWithdrawCash::OnOpen(const EarningOnlineApplyClientReqPtr& req) {
    _req = RequestOf(*this, req);
    SetContent(true);
}

// Picks the page from the channel lists. With both kinds on offer and initTab set, it only hooks
// up and reveals the tabs and leaves the page as it is, which is the bank page OnAwake chose when
// banks were listed by then. Otherwise it shows wallets if there are no banks, else banks.
void UIEarningOnlineWithdrawCash::SetContent(bool initTab) {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr) return;
    if (initTab && !mgr->listBank.empty() && !mgr->listWallet.empty()) {
        engine::Ref<UIEarningOnlineWithdrawCash> self(this);
        if (_tabGroup) {
            // The handler lives in the tab group and so captures a Ref, not a bare this, and does
            // nothing once the form is gone.
            _tabGroup->onChanged = [self](int index) {
                if (!self) return;
                if (index == 1)
                    self->ShowWalletPage();
                else
                    self->ShowBankPage();
            };
            _tabGroup->gameObject().SetActive(true);
        }
        return;
    }
    if (mgr->listBank.empty()) {
        ShowWalletPage();
        // The index is set even while the tabs are hidden, because OnConfirm reads the channel
        // type from it and not from _walletPage.
        if (_tabGroup) _tabGroup->set_SelectedIndex(1);
    } else {
        ShowBankPage();
        if (_tabGroup) _tabGroup->set_SelectedIndex(0);
    }
}

void UIEarningOnlineWithdrawCash::ShowBankPage() {
    _walletPage = false;
    // A number typed for a wallet does not belong to a bank, so switching clears it; the holder in
    // _input0 is kept.
    if (_input1) _input1->set_text("");
    SetText(_cardNameText.get(), Language::GetText(BankKeys.name));
    SetText(_cardNumText.get(), Language::GetText(BankKeys.account));
    SetText(_cardPasswordText.get(), Language::GetText(BankKeys.number));
    if (_dropdown && Mgr()) _dropdown->SetOptions(Mgr()->listBank);
}

void UIEarningOnlineWithdrawCash::ShowWalletPage() {
    _walletPage = true;
    if (_input1) _input1->set_text("");
    SetText(_cardNameText.get(), Language::GetText(WalletKeys.name));
    SetText(_cardNumText.get(), Language::GetText(WalletKeys.account));
    SetText(_cardPasswordText.get(), Language::GetText(WalletKeys.number));
    if (_dropdown && Mgr()) _dropdown->SetOptions(Mgr()->listWallet);
}

void UIEarningOnlineWithdrawCash::OnConfirm() {
    const std::string name = _input0 ? _input0->text() : std::string();
    const std::string number = _input1 ? _input1->text() : std::string();
    // Both fields must be filled before the request is touched; otherwise a tip shows and the form
    // stays open for the player to finish. Only emptiness is checked here, not the format.
    if (name.empty() || number.empty()) {
        TopTip::ShowTopTip(Language::GetText("EarningOnline.Recharge.tip"), EarningOnlineMgr::TipSeconds);
        return;
    }
    if (!_req) return;
    const bool bank = !_tabGroup || _tabGroup->SelectedIndex() == 0;
    _req->SetChannel(_dropdown ? _dropdown->ShownText() : std::string(),
                     bank ? EarningOnlineChannelType::Bank : EarningOnlineChannelType::EWallet);
    // The number goes first and the holder second, the reverse of the order of the inputs.
    _req->SetAccount(number, name);
    // The form stays open beneath the confirmation, so closing that one returns the player to what
    // was typed. It is closed only after the withdrawal is answered.
    OpenWinAsync(WindowIds::UIEarningOnlineWithdrawCashConfirm, _req);
}

// ---- its confirmation ----

void UIEarningOnlineWithdrawCashConfirm::OnAwake() {
    _btnClose = Find<engine::ui::Button>(*this, "Content/Close");
    _btnConfirm = Find<engine::ui::Button>(*this, "Content/Confirm");
    _txtName = Find<engine::ui::Text>(*this, "Content/Name");
    _txtBank = Find<engine::ui::Text>(*this, "Content/Bank");
    _txtAccount = Find<engine::ui::Text>(*this, "Content/Account");
    _cardNameText = Find<engine::ui::Text>(*this, "Content/Name/text");
    _cardNumText = Find<engine::ui::Text>(*this, "Content/Bank/text");
    _txtAccountName = Find<engine::ui::Text>(*this, "Content/Account/text");
    // These two show the holder and the account number. _txtName shows only the channel, so it is
    // not marked.
    MarkPrivate(_txtBank.get());
    MarkPrivate(_txtAccount.get());
    OnClick(_btnClose.get(), CloseOf(this));
    engine::Ref<UIEarningOnlineWithdrawCashConfirm> self(this);
    OnClick(_btnConfirm.get(), [self] {
        if (self) self->OnConfirm();
    });
}

void UIEarningOnlineWithdrawCashConfirm::OnOpen(const EarningOnlineApplyClientReqPtr& req) {
    _req = RequestOf(*this, req);
    if (!_req) return;
    const pb::EarningOnlineApplyRpcReq& web = _req->webReq();
    // The widget names do not match their contents: _txtName gets the channel, _txtBank the holder
    // and _txtAccount the number. The captions below follow the same order.
    SetText(_txtName.get(), web.channel());
    SetText(_txtBank.get(), web.name());
    SetText(_txtAccount.get(), web.channelnum());
    const ChannelKeys& keys = _req->ChannelType() == EarningOnlineChannelType::EWallet ? WalletKeys : BankKeys;
    SetText(_cardNameText.get(), Language::GetText(keys.name));
    SetText(_cardNumText.get(), Language::GetText(keys.account));
    SetText(_txtAccountName.get(), Language::GetText(keys.number));
}

void UIEarningOnlineWithdrawCashConfirm::OnConfirm() {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr || !_req) return;
    engine::Ref<UIEarningOnlineWithdrawCashConfirm> self(this);
    // Without an answer both windows stay open, and the player can confirm again. With one, the
    // form is closed through the manager by its id, even if this confirmation has gone in the
    // meantime.
    mgr->RequestWithdraw(*_req, [self](bool answered) {
        if (!answered) return;
        if (UIManager* manager = UIManager::Instance()) manager->CloseWin(WinID::UIEarningOnlineWithdrawCash);
        if (self) self->CloseWithoutParam();
    });
}

// ---- phone top-up ----

void UIEarningOnlineWithdrawPhone::OnAwake() {
    _btnClose = Find<engine::ui::Button>(*this, "Content/Close");
    _btnConfirm = Find<engine::ui::Button>(*this, "Content/Confirm");
    _txtDenomination = Find<engine::ui::Text>(*this, "Content/Denomination");
    _dropdown = Find<UIEarningOnlineOptions>(*this, "Content/Options");
    OnClick(_btnClose.get(), CloseOf(this));
    engine::Ref<UIEarningOnlineWithdrawPhone> self(this);
    OnClick(_btnConfirm.get(), [self] {
        if (self) self->OnConfirm();
    });
    // Operators do not depend on the request, so they are filled once here and not at each
    // opening.
    if (_dropdown && Mgr()) _dropdown->SetOptions(Mgr()->listOperator);
}

void UIEarningOnlineWithdrawPhone::OnOpen(const EarningOnlineApplyClientReqPtr& req) {
    _req = RequestOf(*this, req);
    EarningOnlineMgr* mgr = Mgr();
    if (!_req || !mgr) return;
    std::int64_t amount = _req->applyNum;
    // Apply type 2 carries its own amount in applyNum. Any other type takes the amount from the
    // reward of the quota at the request's stage, so a stage whose reward is 50 shows 50 as
    // currency; a missing quota or reward shows 0.
    if (_req->ApplyType() != 2) {
        const EarningOnlineQuotaPtr quota = mgr->GetQuotaDataByStage(_req->Stage());
        amount = quota && quota->Reward ? quota->Reward->Num() : 0;
    }
    SetText(_txtDenomination.get(), mgr->FormatCurrency(amount));
}

void UIEarningOnlineWithdrawPhone::OnConfirm() {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr || !_req) return;
    // Only the operator and the channel type are added; this form has no account to enter and no
    // second window to confirm in.
    _req->SetChannel(_dropdown ? _dropdown->ShownText() : std::string(), EarningOnlineChannelType::Phone);
    engine::Ref<UIEarningOnlineWithdrawPhone> self(this);
    mgr->RequestWithdraw(*_req, [self](bool answered) {
        if (answered && self) self->CloseWithoutParam();
    });
}

// ---- the top-up card ----

void UIEarningOnlineWithdrawPhoneConfirm::OnAwake() {
    _btnClose = Find<engine::ui::Button>(*this, "Content/Close");
    _btnConfirm = Find<engine::ui::Button>(*this, "Content/Confirm");
    _txtDenomination = Find<engine::ui::Text>(*this, "Content/Denomination");
    _txtExp = Find<engine::ui::Text>(*this, "Content/Exp");
    _txtPin = Find<engine::ui::Text>(*this, "Content/Pin");
    _txtProduct = Find<engine::ui::Text>(*this, "Content/Product");
    _txtSerial = Find<engine::ui::Text>(*this, "Content/Serial");
    _btnCopySerial = Find<engine::ui::Button>(*this, "Content/CopySerial");
    _btnCopyPin = Find<engine::ui::Button>(*this, "Content/CopyPin");
    MarkPrivate(_txtPin.get());
    MarkPrivate(_txtSerial.get());
    OnClick(_btnClose.get(), CloseOf(this));
    // Nothing is left to send at this point, so confirming just closes the card, like the close
    // button.
    OnClick(_btnConfirm.get(), CloseOf(this));
    engine::Ref<engine::ui::Text> serial = _txtSerial;
    engine::Ref<engine::ui::Text> pin = _txtPin;
    // The text is read when the button is pressed, so it is the serial OnOpen wrote later that
    // gets copied. The handler needs only the text, not the window.
    OnClick(_btnCopySerial.get(), [serial] {
        if (serial) Utils::CopyStrToClipboard(serial->text());
    });
    OnClick(_btnCopyPin.get(), [pin] {
        if (pin) Utils::CopyStrToClipboard(pin->text());
    });
}

void UIEarningOnlineWithdrawPhoneConfirm::OnOpen(const std::shared_ptr<EarningOnlinePhoneInfo>& card) {
    if (!card) {
        LogWrongOpenParams();
        return;
    }
    const EarningOnlinePhoneInfo& info = *card;
    // Only the amount needs the manager, for its currency format; the other fields are shown even
    // without one.
    if (EarningOnlineMgr* mgr = Mgr()) SetText(_txtDenomination.get(), mgr->FormatCurrency(info.Denomination));
    SetText(_txtExp.get(), info.Exp);
    SetText(_txtPin.get(), info.Pin);
    SetText(_txtProduct.get(), info.Product);
    SetText(_txtSerial.get(), info.Serial);
}

}  // namespace game::cashout

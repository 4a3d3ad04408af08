/*
 * Runs the local payment windows: a card entry, a retyped face value, a final check and a result
 * message. One shared payment record travels through the three card steps; the entry writes the
 * amount, pin and serial into it, and the later steps read them back. Each step opens the next
 * window with that record and then closes itself, and going back reopens the entry with the same
 * record. The record's Callback ends the flow: true from the final check, or straight from the
 * entry on a gate channel, and false from the entry's close button. Opening a card window without
 * a record logs the error and closes it again.
 */
#include "screens/shop/LocalPayWindows.h"

#include <algorithm>
#include <charconv>

#include "assets/PrefabBuilder.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "core/Utils.Money.h"
#include "core/Utils.Text.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/shop/LocalChannelNames.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/LocalPayRecords.h"
#include "features/shop/ProductMgr.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr float CardTipSeconds = 2;
using ParamPtr = std::shared_ptr<VieLocalPayParam>;

// A path with no Button is skipped silently, so an asset lacking that child still opens, only
// without that action.
void Bind(engine::Transform& root, const char* path, std::function<void()> action) {
    if (auto* button = engine::ComponentAt<engine::ui::Button>(root, path)) button->onClick().AddListener(std::move(action));
}

std::string FaceValueText(std::int32_t amount) { return Utils::FormatMoneyString(std::to_string(amount)) + "VND"; }

// Succeeds only when the whole text is one number that fits in 32 bits. "50000" gives 50000, while
// "50,000" stops at the comma, "50000 " leaves a space over and "3000000000" overflows, so each of
// these gives nullopt, as does an empty text.
std::optional<std::int32_t> WholeNumber(const std::string& text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void Report(ReportAction action, const VieLocalPayParam& param) {
    if (LocalPayManager* local = LocalPayManager::Instance()) local->ReportLocalPayData(action, param.Modules, "");
}

// Does nothing when there is no UIManager. The open is started on CoroutineProxy and not on the
// calling window, which in the card steps closes itself right afterwards.
void OpenLocalWin(WinID id) {
    if (UIManager* windows = UIManager::Instance()) CoroutineProxy::Start(windows->OpenWin(id));
}
// The type_identity_t wrappers keep the callback and the parameter out of template deduction, so
// Params and Result come from the window id alone. That is what lets callers pass {} for no
// callback, or a plain UPayResultData where the window takes an optional one.
template <class Params, class Result>
void OpenLocalWin(WindowId<Params, Result> id, std::type_identity_t<WinCloseCallback<Result>> onClose,
                  std::type_identity_t<Params> param) {
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(id, std::move(onClose), std::move(param)));
}

// The card entry again, with the same record (and its close callback).
void ReopenEntry(const ParamPtr& param) {
    OpenLocalWin(WindowIds::UIUpayPointCardRechargePanel, param->PanelCloseCallback, param);
}

void ShowResult(bool success, const std::string& text) {
    OpenLocalWin(WindowIds::UIPayResultPanel, {}, UPayResultData(success, text));
}

// Holds the title icon's request: the last one is released when the next comes and
// when the window goes.
LocalPayManager::KeepRequest Keeper(UIWin* win, std::shared_ptr<IAssetLoadRequest>& slot) {
    engine::Ref<UIWin> alive(win);
    // The slot is a reference to a member of the window, so it may be touched only while the
    // window lives; the alive test has to come first. A request that arrives after the window has
    // gone is released at once, since no OnWinDestroy is left to do it.
    return [alive, &slot](std::shared_ptr<IAssetLoadRequest> request) {
        if (!alive) {
            Utils::UnloadDynamicSpriteRequest(request);
            return;
        }
        Utils::UnloadDynamicSpriteRequest(slot);
        slot = std::move(request);
    };
}

// The card record a card window opens with, reported as its step; null (logged, the
// window closed) without one.
ParamPtr CardRecordOf(UIWin& win, const ParamPtr& param, ReportAction step) {
    // The step is reported only when there is a record, so a wrongly opened window leaves no entry
    // in the payment reports. Callers must stop on null, because the window has already been told
    // to close.
    if (!param) {
        win.LogWrongOpenParams();
        win.CloseWithoutParam();
        return nullptr;
    }
    Report(step, *param);
    return param;
}

// The slot is emptied after the release so that it doesn't go on holding a request that was
// already given back.
void ReleaseIcon(std::shared_ptr<IAssetLoadRequest>& request) {
    Utils::UnloadDynamicSpriteRequest(request);
    request.reset();
}

}  // namespace

// ---- FaceValueSelector ----

void FaceValueSelector::SetOptions(std::vector<std::string> options) {
    // The selection goes back to the first option each time, so a caller that wants another one
    // must call set_value afterwards. Both fields are set before the list is looked up, so the
    // selector still holds its options and value when the asset has no "List"; only the buttons
    // are left out.
    _options = std::move(options);
    _value = 0;
    // One button per option in the list ("Option<i>"); the old ones go.
    engine::Transform* list = transform().Find("List");
    if (!list) return;
    for (const auto& old : _optionObjects) {
        if (!old) continue;
        // Renamed before it is destroyed, so that a lookup of "Option0" can't find the old button
        // should it still exist next to the new one.
        old->set_name("Removed");
        engine::Destroy(old.get());
    }
    _optionObjects.clear();
    // The options stack down from the list's top edge, each a finger can reach on its own.
    const auto* listRect = dynamic_cast<const engine::ui::RectTransform*>(list);
    // Positions are measured from the list's centre, so half its height is the top edge. With a
    // list 120 high, top is 60 and the options, 30 high each, get their centres at 45, 15, -15 and
    // -45.
    const float top = listRect ? listRect->sizeDelta().y / 2 : 0;
    for (std::size_t i = 0; i < _options.size(); ++i) {
        engine::GameObject& option = PrefabBuilder::LabelledButton(list->gameObject(), "Option" + std::to_string(i),
                                                                   _options[i], {600, OptionHeight});
        PrefabBuilder::At(option, {0, top - OptionHeight * (static_cast<float>(i) + 0.5f)});
        const int index = static_cast<int>(i);
        PrefabBuilder::ButtonOf(option).onClick().AddListener([this, index] { set_value(index); });
        _optionObjects.emplace_back(&option);
    }
}

// An index outside the options is ignored and the current choice stays. With no options every
// index is refused, so the value remains 0.
void FaceValueSelector::set_value(int index) {
    if (index >= 0 && index < static_cast<int>(_options.size())) _value = index;
}

// Height of the visible part, which stops growing at four options: two options give 60, while four
// and six both give 120.
float FaceValueSelector::preferredHeight() const {
    return OptionHeight * static_cast<float>(std::min<std::size_t>(_options.size(), MaxShownOptions));
}

// ---- card entry ----

void UIUpayPointCardRechargePanel::OnAwake() {
    // Every child is optional: a missing one leaves its pointer null, and the methods below test
    // each pointer before using it.
    engine::Transform& root = transform();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "CloseBtn");
    _confirmBtn = engine::ComponentAt<engine::ui::Button>(root, "ConfirmBtn");
    _titleIcon = engine::ComponentAt<engine::ui::Image>(root, "TitleIcon");
    _cardNumInput = engine::ComponentAt<engine::ui::InputField>(root, "CardNum");
    _cardPasswordInput = engine::ComponentAt<engine::ui::InputField>(root, "CardPassword");
    _dropDown = engine::ComponentAt<FaceValueSelector>(root, "AmountSelect/DropDown");
    if (engine::Transform* row = root.Find("AmountSelect")) _cardAmountSelectGo = &row->gameObject();
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseBtn(); });
    if (_confirmBtn) _confirmBtn->onClick().AddListener([this] { Confirm(); });
    const std::string linkColour = "#3583cc";
    if (auto* notes = engine::ComponentAt<engine::ui::Text>(root, "Notes/Text"))
        notes->set_text(Utils::AddHyperLinks("Button", Language::GetText("UIUpayPointCardRechargePanel.RuleBtnText"),
                                             linkColour, linkColour));
    if (auto* guide = engine::ComponentAt<engine::ui::Text>(root, "Guide/Text"))
        guide->set_text(Utils::AddHyperLinks("Button", Language::GetText("UIUpayPointCardRechargePanel.GuideBtnText"),
                                             linkColour, linkColour));
    Bind(root, "Notes", [] { OpenLocalWin(WinID::UIUpayPurchaseNotesPanel); });
    Bind(root, "Guide", [] { OpenLocalWin(WinID::UIUpayGuidePanel); });
    // The icon arrives later through the keeper, which stores its request in _iconAssetRequest;
    // OnWinDestroy releases whatever is held there by then.
    StartRoutine(LocalPayManager::SetTitleIconSpite(_titleIcon, Keeper(this, _iconAssetRequest)));
}

void UIUpayPointCardRechargePanel::OnWinDestroy() {
    ReleaseIcon(_iconAssetRequest);
}

// Runs for a first visit and again when a later step leads back here; the record, not the window,
// carries what was typed between the two.
void UIUpayPointCardRechargePanel::OnOpen(const ParamPtr& param) {
    _param = CardRecordOf(*this, param, ReportAction::FirstPopUp);
    if (!_param) return;
    FillContent();
}

void UIUpayPointCardRechargePanel::FillContent() {
    if (_cardNumInput) _cardNumInput->set_text(_param->PinNum);
    if (_cardPasswordInput) _cardPasswordInput->set_text(_param->SerriNum);
    const LocalPayManager* local = LocalPayManager::Instance();
    // May be null, when there is no manager or it has no entry for the channel. The placeholders
    // are then blank and the amount list is empty, which makes Confirm refuse the amount on
    // channels that ask for one.
    const PointCardConfigData* config = local ? local->GetSupportAmountByChannel(ProductMgr::s_defaultChannel) : nullptr;
    _pinDefault = config ? config->PinDefault : std::string();
    _serriDefault = config ? config->SerriDefault : std::string();
    for (auto [input, text] : {std::pair{_cardNumInput, &_pinDefault}, std::pair{_cardPasswordInput, &_serriDefault}})
        if (input)
            if (auto* placeholder = dynamic_cast<engine::ui::Text*>(input->placeholder())) placeholder->set_text(*text);
    // A gate channel takes no face value here, so the row is hidden and the options are left
    // alone.
    const bool gate = LocalPayManager::IsGateChannel();
    if (_cardAmountSelectGo) _cardAmountSelectGo->SetActive(!gate);
    if (gate || !_dropDown) return;
    std::vector<std::string> options;
    const std::vector<std::string> amounts = config ? config->SupportAmounts : std::vector<std::string>{};
    // The first entry is shown exactly as configured, and the others are formatted as money with
    // "VND" added. The options keep the order and count of SupportAmounts, because Confirm uses
    // the selected index to read the raw amount back from that list.
    for (std::size_t i = 0; i < amounts.size(); ++i)
        options.push_back(i == 0 ? amounts[i] : Utils::FormatMoneyString(amounts[i]) + "VND");
    _dropDown->SetOptions(std::move(options));
    int selected = _selectIndex;
    // A nonzero amount means the player has already chosen one, so that choice is found again by
    // its text: 50000 selects the entry "50000". If no entry matches, the first one is selected.
    if (_param->CardAmount != 0) {
        selected = 0;
        for (std::size_t i = 0; i < amounts.size(); ++i)
            if (amounts[i] == std::to_string(_param->CardAmount)) selected = static_cast<int>(i);
    }
    // Must follow SetOptions, which resets the selection and supplies the range that set_value
    // checks against.
    _dropDown->set_value(selected);
}

void UIUpayPointCardRechargePanel::ShowFailure(const char* key) { ShowResult(false, Language::GetText(key)); }

// Checks the pin, then the serial, then the amount, and shows only the first failure. On a failure
// the window stays open and the record is unchanged, so the player can correct the field and try
// again.
void UIUpayPointCardRechargePanel::Confirm() {
    if (!_param) return;
    const std::string pin = _cardNumInput ? _cardNumInput->text() : std::string();
    const std::string serial = _cardPasswordInput ? _cardPasswordInput->text() : std::string();
    if (pin.empty()) return ShowFailure("UIUpayPointCardRechargePanel.UnCorrectPin");
    if (serial.empty()) return ShowFailure("UIUpayPointCardRechargePanel.UnCorrectSerri");
    const bool gate = LocalPayManager::IsGateChannel();
    // Gate channels skip the amount checks and pass on "0".
    std::string amount = "0";
    if (!gate) {
        const LocalPayManager* local = LocalPayManager::Instance();
        const PointCardConfigData* config = local ? local->GetSupportAmountByChannel(ProductMgr::s_defaultChannel) : nullptr;
        const int index = _dropDown ? _dropDown->value() : 0;
        // The raw configured text is read, not the option's label, since a label with "VND" would
        // not parse. An index past the end or a missing config gives an empty text, which fails as
        // an incorrect amount just like an entry that is not a whole number.
        const std::string text = config && index < static_cast<int>(config->SupportAmounts.size())
                                     ? config->SupportAmounts[static_cast<std::size_t>(index)]
                                     : std::string();
        const std::optional<std::int32_t> value = WholeNumber(text);
        if (!value) return ShowFailure("UIUpayPointCardRechargePanel.UnCorrectAmount");
        // The card must cover the price: for a price of 50000, a card of 20000 is refused and one
        // of exactly 50000 is accepted.
        if (*value < _param->Price) return ShowFailure("UIUpayPointCardRechargePanel.AmountNotEnough");
        amount = text;
    }
    // Written only once all checks have passed, and before the next window opens, because that
    // window reads its amount from this same record.
    _param->SetPayDetailInfo(amount, pin, serial);
    const ParamPtr param = _param;
    if (!gate) {
        OpenLocalWin(WindowIds::UIUpayPointCardRechargeConfirmPanel, {}, param);
    } else if (param->Callback) {
        param->Callback(true);
    }
    // Hands the record to the entry's close callback, unlike the close button, which closes
    // without a result.
    Close(param);
}

// Tells the record's owner that the payment was given up, then closes. The local copy keeps the
// record alive throughout, even if the callback causes the window to drop its own.
void UIUpayPointCardRechargePanel::CloseBtn() {
    const ParamPtr param = _param;
    if (param && param->Callback) param->Callback(false);
    CloseWithoutParam();
}

// Reads the row's own active flag, so the answer doesn't depend on whether its parents are active.
bool UIUpayPointCardRechargePanel::AmountRowShown() const {
    return _cardAmountSelectGo && _cardAmountSelectGo->activeSelf();
}

// ---- retype ----

void UIUpayPointCardRechargeConfirmPanel::OnAwake() {
    engine::Transform& root = transform();
    _titleIcon = engine::ComponentAt<engine::ui::Image>(root, "TitleIcon");
    _description = engine::ComponentAt<engine::ui::Text>(root, "Description");
    _amountInput = engine::ComponentAt<engine::ui::InputField>(root, "AmountInput");
    Bind(root, "ConfirmBtn", [this] { Confirm(); });
    Bind(root, "CancelBtn", [this] { Back(); });
    Bind(root, "CloseBtn", [this] { Back(); });
    StartRoutine(LocalPayManager::SetTitleIconSpite(_titleIcon, Keeper(this, _iconAssetRequest)));
}

void UIUpayPointCardRechargeConfirmPanel::OnWinDestroy() {
    ReleaseIcon(_iconAssetRequest);
}

// The input is cleared on each open, so an amount typed on an earlier visit can't pass for a fresh
// confirmation.
void UIUpayPointCardRechargeConfirmPanel::OnOpen(const ParamPtr& param) {
    _param = CardRecordOf(*this, param, ReportAction::SecondPopUp);
    if (!_param) return;
    if (_amountInput) _amountInput->set_text("");
    if (_description)
        _description->set_text(
            StringUtils::Format(Language::GetText("UIUpayPointCardRechargeConfirmPanel.Description"), _param->CardAmount));
}

// An empty or different amount only shows a tip, and the window stays open for another try. On a
// match the record goes on unchanged; the typed text is used for the comparison and not stored.
void UIUpayPointCardRechargeConfirmPanel::Confirm() {
    if (!_param) return;
    const std::string typed = _amountInput ? _amountInput->text() : std::string();
    if (typed.empty()) {
        TopTip::ShowTopTip(Language::GetText("UIUpayPointCardRechargeConfirmPanel.Tips.InputEmpty"), CardTipSeconds);
        return;
    }
    // Compared as text: "050000" is not the card's 50000.
    if (typed != std::to_string(_param->CardAmount)) {
        TopTip::ShowTopTip(Language::GetText("UIUpayPointCardRechargeConfirmPanel.Tips.InputInCorrect"), CardTipSeconds);
        return;
    }
    OpenLocalWin(WindowIds::UIUpayPointCardThirdConfirmPanel, {}, _param);
    CloseWithoutParam();
}

// Shared by the cancel and close buttons. The record's Callback is not called here, since the
// payment is still undecided while the entry is open again.
void UIUpayPointCardRechargeConfirmPanel::Back() {
    if (_param) ReopenEntry(_param);
    CloseWithoutParam();
}

// ---- final check ----

void UIUpayPointCardThirdConfirmPanel::OnAwake() {
    engine::Transform& root = transform();
    _amountNumText = engine::ComponentAt<engine::ui::Text>(root, "AmountNum");
    _pinNumText = engine::ComponentAt<engine::ui::Text>(root, "PinNum");
    _serriNumText = engine::ComponentAt<engine::ui::Text>(root, "SerriNum");
    Bind(root, "ConfirmBtn", [this] { Confirm(); });
    Bind(root, "CancelBtn", [this] { Back(); });
    Bind(root, "CloseBtn", [this] { Back(); });
}

// Shows the record's values for a last look; there is nothing to edit here, so a correction means
// going back to the entry.
void UIUpayPointCardThirdConfirmPanel::OnOpen(const ParamPtr& param) {
    _param = CardRecordOf(*this, param, ReportAction::ThirdPopUp);
    if (!_param) return;
    if (_amountNumText) _amountNumText->set_text(FaceValueText(_param->CardAmount));
    if (_pinNumText) _pinNumText->set_text(_param->PinNum);
    if (_serriNumText) _serriNumText->set_text(_param->SerriNum);
}

// The only step that reports acceptance for a channel with a face value. The local copy keeps the
// record, and with it the callback being run, alive until the method ends.
void UIUpayPointCardThirdConfirmPanel::Confirm() {
    const ParamPtr param = _param;
    if (param && param->Callback) param->Callback(true);
    CloseWithoutParam();
}

void UIUpayPointCardThirdConfirmPanel::Back() {
    if (_param) ReopenEntry(_param);
    CloseWithoutParam();
}

// ---- result ----

void UIPayResultPanel::OnAwake() {
    engine::Transform& root = transform();
    // The order matters: OnOpen takes index 1 as the success icon, so "Fail" has to be added
    // before "Success".
    for (const char* name : {"StatusIcon/Fail", "StatusIcon/Success"})
        if (engine::Transform* icon = root.Find(name)) _statusIcons.push_back(&icon->gameObject());
    _resultDesc = engine::ComponentAt<engine::ui::Text>(root, "Desc");
    Bind(root, "CloseBtn", [this] { CloseWithoutParam(); });
    Bind(root, "ConfirmBtn", [this] { CloseWithoutParam(); });
}

// The result travels as an optional, and an empty one is treated as a wrong open: logged and
// closed, with nothing shown.
void UIPayResultPanel::OnOpen(const std::optional<UPayResultData>& data) {
    if (!data) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _success = data->ResultStatus;
    // Exactly one of the two icons ends up active. On success, index 0 gives false == true and is
    // hidden, while index 1 gives true == true and is shown; on failure the two swap.
    for (std::size_t i = 0; i < _statusIcons.size(); ++i) _statusIcons[i]->SetActive((i == 1) == _success);
    if (_resultDesc) _resultDesc->set_text(data->ResultDesc);
}

std::string UIPayResultPanel::Desc() const { return _resultDesc ? _resultDesc->text() : std::string(); }

}  // namespace game

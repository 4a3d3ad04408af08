/*
 * Declares the windows and the option picker they use. Each window finds its widgets in OnAwake
 * and gets its data in OnOpen, so the Ref members are empty before the first and the request or
 * card is not there before the second. The forms and the confirmation keep the request in _req and
 * fill or send that same object, which is how the player's entries get from one window to the
 * next.
 */
#pragma once
// The cash-out withdrawal windows: the bank or e-wallet form (186) and its confirmation
// (187), the phone top-up form (188) and the top-up card received (189). The typed name
// and account number travel only in the request; they are never logged.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/events/cashout/EarningOnlineData.h"
#include "ui/WindowBase.h"

namespace game {
class TabGroup;
}

namespace game::cashout {

// A one-of-many choice of names with its label: what the forms' channel and operator
// pickers hold.
class UIEarningOnlineOptions : public engine::Component {
public:
    // Empty until Awake; options set earlier are kept and their text is written then.
    engine::Ref<engine::ui::Text> _label;

    void Awake() override;
    void SetOptions(std::vector<std::string> options);
    // Clamps the index to the list and updates the label; it tells no listener.
    void Select(int index);
    int value() const { return _value; }
    const std::vector<std::string>& options() const { return _options; }
    // The shown option's text; empty without options.
    std::string ShownText() const;

private:
    std::vector<std::string> _options;
    // An index into _options, or 0 when there are none, so 0 alone does not prove that something
    // is chosen.
    int _value = 0;
};

// One form serves both kinds of channel: switching pages changes the captions and options and
// clears the number, while the widgets stay the same.
class UIEarningOnlineWithdrawCash : public UIWinOf<EarningOnlineApplyClientReqPtr> {
public:
    static constexpr const char* AssetPath = "DynamicModules/earningOnline/UI_EarningOnlineWithdrawCash";

    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::ui::Button> _btnConfirm;
    engine::Ref<TabGroup> _tabGroup;
    engine::Ref<engine::GameObject> _goBankSelect;
    // The holder's name, kept when the page changes.
    engine::Ref<engine::ui::InputField> _input0;
    // The account number, cleared when the page changes.
    engine::Ref<engine::ui::InputField> _input1;
    engine::Ref<UIEarningOnlineOptions> _dropdown;
    engine::Ref<engine::ui::Text> _cardNameText;
    engine::Ref<engine::ui::Text> _cardNumText;
    // Caption of the number in _input1, despite its name.
    engine::Ref<engine::ui::Text> _cardPasswordText;
    EarningOnlineApplyClientReqPtr _req;

    void OnAwake() override;
    void OnOpen(const EarningOnlineApplyClientReqPtr& req) override;
    // Pass true once the window opens, to offer the tabs when both banks and wallets exist; false
    // just fills a page.
    void SetContent(bool initTab);
    void OnConfirm();
    bool IsWalletPage() const { return _walletPage; }

private:
    void ShowBankPage();
    void ShowWalletPage();
    // Set by the two page methods and read through IsWalletPage; the request's channel type comes
    // from the tab index instead.
    bool _walletPage = false;
};

// Shows the filled request for a last look and sends it. Once answered, it closes the form as well
// as itself.
class UIEarningOnlineWithdrawCashConfirm : public UIWinOf<EarningOnlineApplyClientReqPtr> {
public:
    static constexpr const char* AssetPath = "DynamicModules/earningOnline/UI_EarningOnlineWithdrawCashConfirm";

    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::ui::Button> _btnConfirm;
    engine::Ref<engine::ui::Text> _txtName;
    // Shows the holder's name, not the bank; the channel is in _txtName.
    engine::Ref<engine::ui::Text> _txtBank;
    engine::Ref<engine::ui::Text> _txtAccount;
    engine::Ref<engine::ui::Text> _cardNameText;
    engine::Ref<engine::ui::Text> _cardNumText;
    engine::Ref<engine::ui::Text> _txtAccountName;
    EarningOnlineApplyClientReqPtr _req;

    void OnAwake() override;
    void OnOpen(const EarningOnlineApplyClientReqPtr& req) override;
    void OnConfirm();
};

// Asks only for an operator and sends the request itself, with no confirmation window between.
class UIEarningOnlineWithdrawPhone : public UIWinOf<EarningOnlineApplyClientReqPtr> {
public:
    static constexpr const char* AssetPath = "DynamicModules/earningOnline/UI_EarningOnlineWithdrawPhone";

    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::ui::Button> _btnConfirm;
    // The amount to top up, worked out in OnOpen from the request or its stage's quota.
    engine::Ref<engine::ui::Text> _txtDenomination;
    engine::Ref<UIEarningOnlineOptions> _dropdown;
    EarningOnlineApplyClientReqPtr _req;

    void OnAwake() override;
    void OnOpen(const EarningOnlineApplyClientReqPtr& req) override;
    void OnConfirm();
};

// Takes a card instead of a request and keeps no copy of it: the values live in the text widgets,
// and the copy buttons read them from there.
class UIEarningOnlineWithdrawPhoneConfirm : public UIWinOf<std::shared_ptr<EarningOnlinePhoneInfo>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/earningOnline/UI_EarningOnlineWithdrawPhoneConfirm";

    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::ui::Button> _btnConfirm;
    engine::Ref<engine::ui::Text> _txtDenomination;
    engine::Ref<engine::ui::Text> _txtExp;
    engine::Ref<engine::ui::Text> _txtPin;
    engine::Ref<engine::ui::Text> _txtProduct;
    engine::Ref<engine::ui::Text> _txtSerial;
    engine::Ref<engine::ui::Button> _btnCopySerial;
    engine::Ref<engine::ui::Button> _btnCopyPin;

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<EarningOnlinePhoneInfo>& card) override;
};

}  // namespace game::cashout

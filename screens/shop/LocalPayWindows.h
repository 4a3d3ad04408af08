#pragma once
// The local payments' windows. The point card's three steps share one VieLocalPayParam:
// the card entry (179) with the face value selector, the retyped face value (180) and
// the final check (181); the later two lead back to the entry with the typed values
// kept, only the entry's close cancels. The pay result window (182) shows any local
// step's outcome; 183 and 184 are the purchase notes and the how-to guide.
//
// Assets ("LocalPay/Vie/..." and "LocalPay/Universal/UIPayResultPanel"):
// 179: "CloseBtn", "ConfirmBtn", "TitleIcon", "CardNum", "CardPassword" (input fields
//   with "Placeholder" texts), "Notes", "Guide" (link buttons with "Text"),
//   "AmountSelect" with "DropDown" (FaceValueSelector) and "DropDown/List".
// 180: "TitleIcon", "Description", "AmountInput", "ConfirmBtn", "CancelBtn", "CloseBtn".
// 181: "CloseBtn", "CancelBtn", "ConfirmBtn", "AmountNum", "PinNum", "SerriNum".
// 182: "CloseBtn", "ConfirmBtn", "StatusIcon/Fail", "StatusIcon/Success", "Desc". 183, 184: "CloseBtn".

#include <any>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/shop/LocalPayRecords.h"
#include "ui/WindowBase.h"

namespace game {

class IAssetLoadRequest;
struct VieLocalPayParam;

// A drop-down of texts: the options (buttons "List/Option<i>"), the selected one, and the
// list's height (30 units per option, at most 4 shown; longer lists scroll). It opens
// only with more than one option.
class FaceValueSelector : public engine::Component {
public:
    static constexpr float OptionHeight = 30;
    static constexpr int MaxShownOptions = 4;
    FaceValueSelector() = default;
    FaceValueSelector(const FaceValueSelector& o) : engine::Component(o) {}

    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& options() const { return _options; }
    int value() const { return _value; }
    void set_value(int index);
    bool interactable() const { return _options.size() > 1; }
    float listHeight() const { return OptionHeight * static_cast<float>(_options.size()); }
    float preferredHeight() const;

private:
    std::vector<std::string> _options;
    std::vector<engine::Ref<engine::GameObject>> _optionObjects;
    int _value = 0;
};

class UIUpayPointCardRechargePanel : public UIWinOf<std::shared_ptr<VieLocalPayParam>, std::shared_ptr<VieLocalPayParam>> {
public:
    UIUpayPointCardRechargePanel() = default;
    UIUpayPointCardRechargePanel(const UIUpayPointCardRechargePanel& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<VieLocalPayParam>& param) override;
    void OnWinDestroy() override;
    void Confirm();
    void CloseBtn();
    FaceValueSelector* DropDown() const { return _dropDown; }
    engine::ui::InputField* CardNumInput() const { return _cardNumInput; }
    engine::ui::InputField* CardPasswordInput() const { return _cardPasswordInput; }
    bool AmountRowShown() const;
    const std::string& PinDefault() const { return _pinDefault; }
    const std::string& SerriDefault() const { return _serriDefault; }

private:
    void FillContent();
    void ShowFailure(const char* key);

    engine::ui::Button* _closeBtn = nullptr;
    engine::ui::Button* _confirmBtn = nullptr;
    engine::ui::Image* _titleIcon = nullptr;
    engine::ui::InputField* _cardNumInput = nullptr;
    engine::ui::InputField* _cardPasswordInput = nullptr;
    std::string _pinDefault;
    std::string _serriDefault;
    FaceValueSelector* _dropDown = nullptr;
    engine::GameObject* _cardAmountSelectGo = nullptr;
    std::shared_ptr<IAssetLoadRequest> _iconAssetRequest;
    std::shared_ptr<VieLocalPayParam> _param;
    int _selectIndex = 0;
};

class UIUpayPointCardRechargeConfirmPanel : public UIWinOf<std::shared_ptr<VieLocalPayParam>> {
public:
    UIUpayPointCardRechargeConfirmPanel() = default;
    UIUpayPointCardRechargeConfirmPanel(const UIUpayPointCardRechargeConfirmPanel& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<VieLocalPayParam>& param) override;
    void OnWinDestroy() override;
    void Confirm();
    void Back();
    engine::ui::InputField* AmountInput() const { return _amountInput; }

private:
    engine::ui::Image* _titleIcon = nullptr;
    engine::ui::Text* _description = nullptr;
    engine::ui::InputField* _amountInput = nullptr;
    std::shared_ptr<IAssetLoadRequest> _iconAssetRequest;
    std::shared_ptr<VieLocalPayParam> _param;
};

class UIUpayPointCardThirdConfirmPanel : public UIWinOf<std::shared_ptr<VieLocalPayParam>> {
public:
    UIUpayPointCardThirdConfirmPanel() = default;
    UIUpayPointCardThirdConfirmPanel(const UIUpayPointCardThirdConfirmPanel& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<VieLocalPayParam>& param) override;
    void Confirm();
    void Back();

private:
    engine::ui::Text* _amountNumText = nullptr;
    engine::ui::Text* _pinNumText = nullptr;
    engine::ui::Text* _serriNumText = nullptr;
    std::shared_ptr<VieLocalPayParam> _param;
};

class UIPayResultPanel : public UIWinOf<std::optional<UPayResultData>> {
public:
    UIPayResultPanel() = default;
    UIPayResultPanel(const UIPayResultPanel& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::optional<UPayResultData>& data) override;
    bool ShowsSuccess() const { return _success; }
    std::string Desc() const;

private:
    // Index 0 the failure icon, 1 the success icon.
    std::vector<engine::GameObject*> _statusIcons;
    engine::ui::Text* _resultDesc = nullptr;
    bool _success = false;
};

}  // namespace game

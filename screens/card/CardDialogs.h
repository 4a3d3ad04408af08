#pragma once
// The card's small windows: the detail (100) with the send rules, the send confirmation
// (101), the yes-no dialog with a card or the universal-card picture (102) and the rules
// (98).
//
// Read first: UIGuardCardDetail::SendBlockTip.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/card/GuardCardData.h"
#include "ui/WindowBase.h"

namespace game {

class GuardCardCardItem;
class PlayerInfoUI;
class UISmallWin;

// Makes a card widget from its template under `parent`.
GuardCardCardItem* MakeCardItem(engine::Transform& parent);

// The open parameter of UIGuardCardDetail.
struct GuardCardDetailOpenParam {
    GuardCardCardPtr Data;
    bool IsForceShowContent = false;
};

class UIGuardCardDetail : public UIWinOf<std::optional<game::GuardCardDetailOpenParam>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardDetail";
    static constexpr const char* LogTag = "UIGuardCardDetail";
    using GuardCardDetailOpenParam = game::GuardCardDetailOpenParam;

    UIGuardCardDetail() = default;
    UIGuardCardDetail(const UIGuardCardDetail& o) : UIWinOf(o) {}

    static engine::Routine Show(GuardCardCardPtr cardData, bool isForceShowContent);
    // The tip of the first send rule the card breaks, in the rules' order; empty when it may go.
    static std::string SendBlockTip(const GuardCardCardData& card);

    void OnAwake() override;
    void OnOpen(const std::optional<GuardCardDetailOpenParam>& param) override;
    void OnClickSend();
    GuardCardCardItem* CardItem() const { return _cardItem; }
    int TriggerTradeTimes() const { return _triggerTradeTimes; }

private:
    void SetContent();
    void OnCloseClick() { CloseWithoutParam(); }

    engine::ui::Button* _sendButton = nullptr;
    GuardCardCardItem* _cardItem = nullptr;
    GuardCardCardPtr _cardData;
    bool _isForceShowContent = false;
    int _triggerTradeTimes = 0;
};

class UIGuardCardSendConfirm : public UIWinOf<std::optional<GuardCardSendInfo>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardSendConfirm";

    UIGuardCardSendConfirm() = default;
    UIGuardCardSendConfirm(const UIGuardCardSendConfirm& o) : UIWinOf(o) {}

    static engine::Routine Show(GuardCardSendInfo sendInfo);

    void OnAwake() override;
    void OnOpen(const std::optional<GuardCardSendInfo>& info) override;
    void OnConfirm();

private:
    void OnCloseClick() { CloseWithoutParam(); }

    PlayerInfoUI* _selfInfo = nullptr;
    PlayerInfoUI* _friendInfo = nullptr;
    GuardCardCardItem* _cardItem = nullptr;
    GuardCardSendInfo _sendInfo;
};

class UIGuardCardTipsConfirm : public UIWinOf<std::shared_ptr<GuardCardTipsConfirmParam>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardTipsConfirm";

    UIGuardCardTipsConfirm() = default;
    UIGuardCardTipsConfirm(const UIGuardCardTipsConfirm& o) : UIWinOf(o) {}

    static engine::Routine Show(std::shared_ptr<GuardCardTipsConfirmParam> param);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<GuardCardTipsConfirmParam>& param) override;
    void OnWinEnable() override;
    void Answer(bool yes);
    bool CardShown() const;
    bool UniversalCardPictureShown() const;
    GuardCardCardItem* CardItem() const { return _cardItem; }

private:
    void OnCloseClick() { CloseWithoutParam(); }
    void OnNo() { Answer(false); }
    void OnYes() { Answer(true); }
    void OnUniversalCardNumChange(const std::int64_t&);

    std::shared_ptr<GuardCardTipsConfirmParam> _param;
    engine::ui::Text* _contentText = nullptr;
    std::function<void(bool)> _handler;
    engine::GameObject* _cardViewPort = nullptr;
    engine::GameObject* _uCardImage = nullptr;
    GuardCardCardItem* _cardItem = nullptr;
    UISmallWin* _uiSmallWin = nullptr;
};

class UIGuardCardRule : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardRule";

    UIGuardCardRule() = default;
    UIGuardCardRule(const UIGuardCardRule& o) : UIWin(o), _insertPrefabs(o._insertPrefabs) {}

    // The objects placed after the pages' lines, one per page in order; set by the asset.
    std::vector<engine::Ref<engine::GameObject>> _insertPrefabs;

    void OnAwake() override;
    // Fills the pages of a language key's titles and lines, placing the inserted objects.
    static void BuildPages(const std::string& key, engine::Transform& content, engine::GameObject& titleTemplate,
                           std::vector<engine::Ref<engine::GameObject>>& inserts, bool insertBeforeLines);

private:
    void OnCloseClick() { CloseWithoutParam(); }
};

}  // namespace game

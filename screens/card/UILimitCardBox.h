#pragma once
// The limited card box window (197): one slot per box of the shop's limited-box group,
// each with its reward, cards per box, purchases left, price or island lock, buy and
// preview buttons; and the preview bubble of the card groups a box can yield.
//
// Read first: UILimitCardBox::BindItems, UILimitCardBoxItem::Refresh, OnBuyClick,
// LimitCardPreviewTip::Place.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "assets/IGuardCard.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "features/card/LimitCardBoxMgr.h"
#include "ui/WindowBase.h"

namespace game {

class GameAssetRequest;
class Popup;
class RichText;
class TapShowItem;
class UIProductPrice;

class UILimitCardBoxItem : public engine::Component {
public:
    static constexpr const char* LockImageTag =
        "<quadType=image id=lock assetId=lock assetType=objCache scale=1.2/>";

    void Awake() override;
    void InitContent(ShopListItemPtr item, LimitCardBoxItemPtr data);
    void Refresh();
    // What the buy button does; public for the window's tests.
    void OnBuyClick();
    void OnInfoClick();

    engine::ui::Text* _title = nullptr;
    engine::ui::Button* _infoBtn = nullptr;
    engine::ui::Button* _exchangeBtn = nullptr;
    engine::ui::Image* _iconImage = nullptr;
    engine::ui::Text* _availbleText = nullptr;
    engine::ui::Text* _cardNumText = nullptr;
    UIProductPrice* _priceUI = nullptr;
    RichText* _lockedText = nullptr;
    LimitCardBoxItemPtr _cardData;
    ShopListItemPtr _shopItem;
    bool ExchangeGrey() const { return _exchangeGrey; }

private:
    bool _exchangeGrey = false;
};

class UILimitCardBox : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/LimitCardBox/UILimitCardBox";
    static constexpr int SlotCount = 3;

    UILimitCardBox() = default;
    UILimitCardBox(const UILimitCardBox& o) : UIWin(o) {}

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;

    const std::vector<UILimitCardBoxItem*>& Items() const { return _items; }
    engine::ui::Text* TimeText() const { return _timeText; }

private:
    void BindItems();
    void RefreshItems();
    engine::Routine RunTimeLabel();
    void OnRuleClick();
    void OnCloseClick() { CloseWithoutParam(); }

    engine::ui::Button* _ruleBtn = nullptr;
    engine::ui::Button* _closeBtn = nullptr;
    std::vector<UILimitCardBoxItem*> _items;
    engine::ui::Text* _timeText = nullptr;
};

class LimitCardPreviewTip : public ComponentSingleton<LimitCardPreviewTip> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/LimitCardPreviewTip";
    static constexpr float EdgeMargin = 30;

    struct ShowParam {
        engine::Transform* PreviewAnchorTrans = nullptr;
        int SeaCardStart = 0, SeaCardEnd = 0;
        int ActionCardStart = 0, ActionCardEnd = 0;
    };
    // Where the bubble goes for an anchor: below it with the top arrow when the anchor's
    // parent is high on the screen (viewport y above 0.4), else above it with the bottom
    // arrow; 30 units from either screen edge, else centred on the anchor.
    struct Placement {
        bool above = false;  // the anchor is high: the bubble hangs below it
        engine::Vector2 position;
        engine::Vector2 pivot;
        float arrowX = 0;
    };
    static Placement Place(float viewportY, engine::Vector2 anchorLocal, engine::Vector2 anchorSize,
                           engine::Vector2 anchorPivot, float bubbleWidth, float canvasWidth, float anchorCanvasX);

    static engine::Routine Create(std::function<void()> onCreate);
    // Show when the bubble exists, else make it and show.
    static void Open(const ShowParam& param);

    void OnAwake() override;
    void Show(const ShowParam& param);
    bool IsShowing() const;
    // The groups the sections show (guard, action); a hidden section shows none.
    std::vector<int> ShownGroups(CardType type) const;
    bool SectionShown(CardType type) const;
    const Placement& LastPlacement() const { return _placement; }

private:
    engine::Routine SetUpPivotAndShow();
    void FillSection(CardType type, int start, int end);
    void Hide();

    static inline std::shared_ptr<GameAssetRequest> s_request;

    ShowParam _param;
    TapShowItem* _tapShowItem = nullptr;
    engine::GameObject* _seaItemPrefab = nullptr;
    engine::GameObject* _actionItemPrefab = nullptr;
    engine::GameObject* _topArrowGO = nullptr;
    engine::GameObject* _bottomArrowGO = nullptr;
    engine::GameObject* _seaCardGroups = nullptr;
    engine::GameObject* _actionCardGroups = nullptr;
    engine::Transform* _seaCardGroupParent = nullptr;
    engine::Transform* _actionCardGroupParent = nullptr;
    engine::ui::Button* _backAreaBtn = nullptr;
    Popup* _popup = nullptr;
    engine::ui::RectTransform* _rectTransform = nullptr;
    std::vector<engine::GameObject*> _seaCradGroupList;
    std::vector<engine::GameObject*> _actionCardGroupLit;
    std::vector<int> _seaGroups, _actionGroups;
    Placement _placement;
    float _alpha = 0;
};

}  // namespace game

#pragma once
// The shop window's groups and items. UIShopGroupBase and UIShopItemBase carry the
// order of operations every group and item follows, so specialised groups only fill in
// what differs; UIShopGroupNormal and UIShopItemNormal show the coin, energy, prop and
// diamond products and start a real-money purchase or a trade on a tap. UIShopItemDesc
// is the description bubble several pack windows share.
//
// Assets: a group's direct children are its item rows (row k gets the products of
// `BgType` k); the item templates "Common/Shop/ShopItem{k}" carry a UIShopItemNormal
// with "Bg", "Tag"/"Text", "Reward", "Num", "OrginNum", "BuyBtn"/"Price" and
// "BuyBtn"/"OrginPrice"; the titles "Common/Shop/Title{n}" carry a UIShopTitle.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ReportDataBase.h"
#include "core/ComponentSingleton.h"
#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/TradeController.h"

namespace game {

class GameAssetRequest;
class RewardPreviewItem;
class UIProductPrice;
class UIShopItemBase;
class UIShopTitle;

class UIShopGroupBase : public GameComponent {
public:
    static constexpr const char* TitlePath = "Common/Shop/Title{0}";
    static constexpr const char* FallbackTitlePath = "Common/Shop/Title0";

    UIShopGroupBase() = default;
    UIShopGroupBase(const UIShopGroupBase& o) : GameComponent(o) {}

    std::vector<ShopListItemPtr> ShopItems;
    ShopGroupType Type = ShopGroupType::Other;
    float LocalY = 0;

    // In slot order.
    virtual void OnAwake();
    // Its listeners are gone by then.
    virtual void OnObjectDestroy() {}
    virtual void SetContent(std::vector<ShopListItemPtr> items, int headType, ShopGroupType type);
    virtual void PlayDropAinm() {}
    virtual void FreshItems() {}
    virtual void OnFreshItems();

    void CreateItems(engine::Transform& parent, const std::vector<ShopListItemPtr>& items,
                     const engine::GameObject& shopGo);
    void HideChilds();
    void HideGroup(bool hide);
    void PlayFade();
    // On the shared routine runner, so an inactive group still gets its title.
    engine::Routine LoadTitle(int headType);
    engine::Routine InitLocalPositionY();
    void InitLocalPosition();
    bool ContainsProduct(int pid) const;

    const std::vector<UIShopItemBase*>& UIItems() const { return _uiItems; }
    const std::vector<engine::Transform*>& ItemRows() const { return _shopItemParentList; }
    UIShopTitle* Title() const { return _title.get(); }

    void Awake() final;
    void OnComponentDestroy() final;

protected:
    std::vector<engine::Transform*> _shopItemParentList;
    engine::Ref<UIShopTitle> _title;
    std::vector<UIShopItemBase*> _uiItems;
    std::shared_ptr<GameAssetRequest> _titleRequest;
    bool _itemParentTranInited = false;
    bool _titleRequested = false;
    bool _titleLoaded = false;

private:
    void InitGridParent();
};

class UIShopItemBase : public GameComponent {
public:
    static constexpr engine::Color32 TagGreenColor{7, 111, 53, 255};
    static constexpr engine::Color32 TagRedColor{214, 1, 1, 255};

    UIShopItemBase() = default;
    UIShopItemBase(const UIShopItemBase& o)
        : GameComponent(o), _bgTypeList(o._bgTypeList), _tagList(o._tagList) {}

    // Set on the asset: backgrounds by `BgQuality`; tags 0 promotion, 1 hot, 2 best value.
    std::vector<std::shared_ptr<engine::assets::Sprite>> _bgTypeList;
    std::vector<std::shared_ptr<engine::assets::Sprite>> _tagList;
    ShopListItemPtr Item;

    // In slot order.
    virtual void OnItemAwake() {}
    virtual void OnItemDestory() {}
    virtual void OnItemEnable() {}
    virtual void OnItemDisable() {}
    virtual void OnShopBtnClicked() {}
    virtual void FirstSet() {}
    virtual void SetBg();
    virtual void SetTags();
    virtual void SetReward() {}
    virtual void SetNum() {}
    virtual void SetPrice() {}
    virtual void SetContent() {}
    virtual void PlayFadeAnim();
    virtual void PlayDropAnim() {}
    virtual void FreshContent() { SetItem(Item); }
    virtual bool TryJump(pb::BuyType costType);

    void SetItem(ShopListItemPtr item);
    void SetTextTag();
    engine::Routine RandomSetIdelAnim();

    engine::ui::Button* ShopButton() const { return _shopBtn; }
    engine::ui::Image* TagImage() const { return _tagImg; }
    engine::ui::Text* TagText() const { return _tagText; }
    // The outline the tag's text was given last.
    engine::Color32 TagOutline() const { return _tagOutline; }

    void Awake() final;
    void OnEnable() final { OnItemEnable(); }
    void OnDisable() final { OnItemDisable(); }
    void OnComponentDestroy() final { OnItemDestory(); }

protected:
    engine::ui::Button* _shopBtn = nullptr;
    engine::anim::Animator* _btnAnim = nullptr;
    engine::ui::Image* _bgImg = nullptr;
    engine::anim::SkeletonGraphic* _idelAnim = nullptr;
    engine::ui::Image* _tagImg = nullptr;
    engine::ui::Text* _tagText = nullptr;
    engine::ui::LayoutElement* _layout = nullptr;
    engine::Color32 _tagOutline{};
    engine::RoutineHandle _idleLoop;
};

class UIShopGroupNormal : public UIShopGroupBase {
public:
    static constexpr const char* ItemTemplatePath = "Common/Shop/ShopItem{0}";
    // The payment-channel picker's state (it comes with the local channels).
    enum class CreateStatus : std::int32_t { NotCreated = 0, Creating = 1, Created = 2 };

    UIShopGroupNormal() = default;
    UIShopGroupNormal(const UIShopGroupNormal& o) : UIShopGroupBase(o) {}

    void OnAwake() override;
    void OnObjectDestroy() override;
    void SetContent(std::vector<ShopListItemPtr> items, int headType, ShopGroupType type) override;
    void FreshItems() override;

    void ShowLocalPayChannel();
    engine::Routine LoadAsset();
    engine::Routine FreshContent();
    bool LoadFinished() const { return _loadFinished; }
    std::size_t TemplateCount() const { return _assetRequestList.size(); }

private:
    std::vector<std::shared_ptr<GameAssetRequest>> _assetRequestList;
    CreateStatus _createStatus = CreateStatus::NotCreated;
    bool _loadFinished = false;
    bool _loading = false;
};

class UIShopItemNormal : public UIShopItemBase {
public:
    // Reports name the pay module (6, ReportMod1Pay) first.
    static constexpr auto PayModule = static_cast<pb::ReportMod1>(6);

    UIShopItemNormal() : _module(PayModule) {}
    UIShopItemNormal(const UIShopItemNormal& o) : UIShopItemBase(o), _module(PayModule) {}

    void OnItemAwake() override;
    void OnItemEnable() override;
    void OnShopBtnClicked() override;
    void FirstSet() override {}
    void SetBg() override;
    void SetReward() override;
    void SetNum() override;
    void SetPrice() override;
    virtual void OnTransactionSuccess(const TradeController::Param&) {}
    virtual void OnPaySuccess() {}

    void Pay();
    void Trade();
    void ChangeChannel();
    void ClickCacheReport();
    engine::Routine WaitForPay();

    engine::ui::Text* NumText() const { return _numText; }
    engine::ui::Text* OrginNumText() const { return _orginNumText; }
    UIProductPrice* PriceUI() const { return _priceUI; }

protected:
    RewardPreviewItem* _rewardItem = nullptr;
    UIProductPrice* _priceUI = nullptr;
    UIProductPrice* _orginPriceUI = nullptr;
    engine::ui::Text* _numText = nullptr;
    engine::ui::Text* _orginNumText = nullptr;
    UserActionModules _module;
};

// The description bubble: one shared instance on the main canvas. It pops in, closes
// on the next press once fully shown, or by itself after its show time.
class UIShopItemDesc : public ComponentSingleton<UIShopItemDesc> {
public:
    static inline float _showTime = 0;

    UIShopItemDesc() = default;
    UIShopItemDesc(const UIShopItemDesc& o) : ComponentSingleton(o) {}

    static void Show(engine::Vector3 pos, const std::string& txt, float showTime);
    static void Hide();

    void OnAwake() override;
    void Start() override;
    void Update() override;

private:
    void Shrink();
    engine::Routine AutoClose(float seconds);
    engine::Routine FitBackground();

    engine::ui::Text* _textMain = nullptr;
    engine::ui::Image* _bg0 = nullptr;
    engine::ui::Image* _bg1 = nullptr;
    engine::RoutineHandle _autoClose;
};

}  // namespace game

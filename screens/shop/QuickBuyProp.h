#pragma once
// The quick-buy popup: features that consume a prop (pet hearts, guns, snowballs...)
// call QuickBuyProp::Buy when the player has too little of it. It offers the
// catalogue's quick-buy product for the prop with a count stepper, the price in coins
// beside the undiscounted one, an optional detailed reward and the discount's time
// left, and buys by a trade. One popup, made on first use from its asset and kept
// until logout; not a window of the window manager, but on the back-key stack while
// shown.
//
// Asset "Common/Shop/QuickBuyProp": "Content", "Count", "OriginalPrice", "Price",
// "Reward", "CloseBtn", "BuyBtn", "Loading", "TradeTimes" ("Minus", "Plus", "Num"),
// "Inner" (a layout element), "Package" (holding "PackageBtn"), "CountDown", "BgTop",
// "BgMiddle", "BgBottom", "BgNum", "RewardArt" (a button), "Detail" (a bubble holding
// "List" of reward previews).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ReportDataBase.h"
#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/ShopListItem.h"

namespace game {

class GameAssetRequest;
class IAssetLoadRequest;
class Popup;
class RewardData;
class RewardPreviewItem;
class TradeTimes;
class UIShopGroupCountDown;

// The popup's package panel; the popup offers no package, so it stays hidden.
class QuickBuyPropPackage : public engine::Component {
public:
    QuickBuyPropPackage() = default;
    QuickBuyPropPackage(const QuickBuyPropPackage& o) : engine::Component(o) {}
    void Hide();
};

class QuickBuyProp : public ComponentSingleton<QuickBuyProp> {
public:
    static constexpr const char* AssetPath = "Common/Shop/QuickBuyProp";
    static constexpr float InnerHeight = 555;

    enum class SkinType : std::int32_t { Orange = 0, Red = 1 };

    struct OpenParam {
        std::string PropertyName;
        SkinType Skin = SkinType::Orange;
        ReportModules ReportModule{static_cast<pb::ReportMod1>(0)};
        std::shared_ptr<const RewardData> DetailedReward;
        std::function<void()> Callback;
    };

    QuickBuyProp() = default;
    QuickBuyProp(const QuickBuyProp& o) : ComponentSingleton(o) {}

    static void Buy(const std::string& propertyName, ReportModules modules, SkinType skin = SkinType::Orange,
                    std::shared_ptr<const RewardData> detailedReward = nullptr, std::function<void()> callback = {});
    static engine::Routine Show(OpenParam openParam);
    static void Hide();
    static bool Active();
    // Forgets the popup and its asset (tests; the process reset forgets them too).
    static void Reset();

    engine::Routine ShowInternal(OpenParam openParam);
    void SetCost(std::int64_t cost);
    void OnBuyItem();
    void CheckShowDetailedReward(bool forceShow);
    void SetLoadingActive(bool on);

    const ShopListItemPtr& Item() const { return _item; }
    TradeTimes* Times() const { return _tradeTimes; }
    engine::ui::Text* PriceText() const { return _price; }
    engine::ui::Text* OriginalPriceText() const { return _originalPrice; }
    engine::ui::Text* CountText() const { return _count; }
    engine::ui::Button* RewardArtButton() const { return _animBtn; }

    void OnAwake() override;
    void Start() override;
    void OnDestroyed() override;

private:
    engine::Routine Wait4ShowItem(std::string propertyName);
    void SetupBackground(SkinType skin);
    void HideInternal();

    engine::ui::Text* _content = nullptr;
    engine::ui::Text* _count = nullptr;
    engine::ui::Text* _originalPrice = nullptr;
    engine::ui::Text* _price = nullptr;
    RewardPreviewItem* _rewardItem = nullptr;
    engine::ui::Button* _closeButton = nullptr;
    engine::ui::Button* _buyButton = nullptr;
    engine::ui::Button* _btnBuyPackage = nullptr;
    engine::GameObject* _loading = nullptr;
    Popup* _popup = nullptr;
    ShopListItemPtr _item;
    ShopListItemPtr _packageItem;
    TradeTimes* _tradeTimes = nullptr;
    engine::ui::LayoutElement* _innerLE = nullptr;
    QuickBuyPropPackage* _package = nullptr;
    UIShopGroupCountDown* _countDown = nullptr;
    std::vector<engine::ui::Image*> _backgrounds;                       // bottom, middle, top, number
    std::vector<std::shared_ptr<IAssetLoadRequest>> _backgroundRequests;  // the same order
    engine::ui::Button* _animBtn = nullptr;
    engine::GameObject* _detailedRewardItem = nullptr;
    std::vector<RewardPreviewItem*> _detailedRewardList;
    OpenParam _openParam;
    bool _shown = false;

    static inline std::shared_ptr<GameAssetRequest> s_request;
};

}  // namespace game

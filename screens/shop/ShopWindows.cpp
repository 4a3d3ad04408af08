/*
 * Puts the shop's interfaces in front of its concrete windows, so logic that knows only the
 * interfaces can steer them. The adapters hold no state: each call is passed on to the window
 * classes.
 */
#include "screens/shop/ShopWindows.h"

#include <memory>

#include "core/Services.h"
#include "features/shop/IPayChannelPicker.h"
#include "features/shop/IShopWindows.h"
#include "screens/shop/PayChannelPickers.h"
#include "screens/shop/QuickBuyProp.h"
#include "screens/shop/UIShop.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

class ShopWindows final : public IShopWindows {
public:
    void ReLocateGroupUI() override {
        // Does nothing when there is no window manager yet or the shop window has no instance; it
        // never opens the shop.
        UIManager* windows = UIManager::Instance();
        if (auto* shop = windows ? windows->GetWinInstance<UIShop>(WinID::UIShop) : nullptr) shop->ReLocateGroupUI();
    }
    void HideQuickBuy() override { QuickBuyProp::Hide(); }
    void ShowQuickBuy(const std::string& propertyName, const ReportModules& modules) override {
        // Callers cannot choose the skin: a popup opened this way is orange.
        QuickBuyProp::Buy(propertyName, modules, QuickBuyProp::SkinType::Orange);
    }
};

class PayChannelPicker final : public IPayChannelPicker {
public:
    engine::Routine ShowPullUp(engine::Transform* parent, int pid, StatusCallback onStatus,
                               std::optional<ReportModules> modules) override {
        return UIPayChannelPullUpGroup::Show(parent, pid, std::move(onStatus), std::move(modules));
    }
};

}  // namespace

// Both services are registered under the one owner, so they belong to the same lifetime.
void ProvideShopWindows(Owner owner) {
    Services::Provide<IShopWindows>(std::make_shared<ShopWindows>(), owner);
    Services::Provide<IPayChannelPicker>(std::make_shared<PayChannelPicker>(), owner);
}

}  // namespace game

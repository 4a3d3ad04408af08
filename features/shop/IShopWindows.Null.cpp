/*
 * Answers for the shop's windows while no screen provides them: each call hands its own name to
 * Missing and shows nothing, so callers need no null check.
 */
#include "features/shop/IShopWindows.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullShopWindows final : public NullService<IShopWindows> {
public:
    void ReLocateGroupUI() override { Missing("ReLocateGroupUI"); }
    void HideQuickBuy() override { Missing("HideQuickBuy"); }
    void ShowQuickBuy(const std::string&, const ReportModules&) override { Missing("ShowQuickBuy"); }
};

}  // namespace

IShopWindows& IShopWindows::Null() { return NullInstance<NullShopWindows>(); }
ISLAND_SERVICE(IShopWindows);

}  // namespace game

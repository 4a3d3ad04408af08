/*
 * Stands in for the shop's purchase and opens no window: Buy runs onHidden before it returns, so a
 * caller must be ready for its callback inside its own call.
 */
#include "features/pet/PetQuickBuy.h"

#include "core/NullService.h"

namespace game::pet {

namespace {

class NullPetQuickBuy final : public NullService<IPetQuickBuy> {
public:
    void Buy(const std::string&, int, const std::string&, std::function<void()> onHidden) override {
        Missing("Buy");
        // Nothing opens, so nothing will hide later.
        if (onHidden) onHidden();
    }
    bool IsQuickBuyOf(const std::shared_ptr<ShopListItem>&, const std::string&) override { return false; }
};

}  // namespace

IPetQuickBuy& IPetQuickBuy::Null() { return NullInstance<NullPetQuickBuy>(); }

ISLAND_SERVICE(IPetQuickBuy);

}  // namespace game::pet

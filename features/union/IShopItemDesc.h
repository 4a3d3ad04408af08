#pragma once
// What the union page asks of the shop: hiding the shop's item bubble, which a tab change
// leaves behind otherwise. The shop sits beside the union, so it is handed in at
// start-up; until then there is no bubble to hide.

#include <string_view>

namespace game {

class IShopItemDesc {
public:
    static constexpr std::string_view ServiceName = "IShopItemDesc";
    static IShopItemDesc& Null();
    virtual ~IShopItemDesc() = default;

    // UIShopItemDesc.Hide: the bubble shrinks away when it shows.
    virtual void Hide() = 0;
};

}  // namespace game

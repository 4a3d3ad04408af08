#pragma once
// The windows that fill the navigation pages which do not show the 3D scene. Each page's
// feature provides its own; the pager asks for them once, when it builds its pages.

#include <string_view>

#include "features/main/ShopGroupType.h"

namespace game {

// Page 0.
class IShopPage {
public:
    static constexpr std::string_view ServiceName = "IShopPage";
    static IShopPage& Null();
    virtual ~IShopPage() = default;
    virtual void ShowShopPage() = 0;
    // Selects the group (not for Other) and brings the shop page, or the open shop's list, to it.
    virtual void JumpToShop(ShopGroupType type) = 0;
};

// Page 1.
class ICardPage {
public:
    static constexpr std::string_view ServiceName = "ICardPage";
    static ICardPage& Null();
    virtual ~ICardPage() = default;
    virtual void ShowCardPage() = 0;
};

// Page 4.
class IUnionPage {
public:
    static constexpr std::string_view ServiceName = "IUnionPage";
    static IUnionPage& Null();
    virtual ~IUnionPage() = default;
    virtual void ShowUnionPage() = 0;
};

}  // namespace game

#pragma once
// What the union page and the events' windows ask of the shop's item bubble: hiding it,
// which a tab change leaves behind otherwise, and showing a text in it. The shop sits
// beside the union, so it is handed in at start-up; until then there is no bubble.

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace game {

class IShopItemDesc {
public:
    static constexpr std::string_view ServiceName = "IShopItemDesc";
    static IShopItemDesc& Null();
    virtual ~IShopItemDesc() = default;

    // UIShopItemDesc.Hide: the bubble shrinks away when it shows.
    virtual void Hide() = 0;
    // UIShopItemDesc.Show: the bubble with `text` at a world position, closing by itself
    // after `showTime` seconds (0: at the next tap).
    virtual void Show(engine::Vector3 worldPos, const std::string& text, float showTime) = 0;
};

}  // namespace game

#pragma once
// What "SetUIMainPropVisible" carries: the HUD parts to force hidden, or to release.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace game {

enum class UIMainVisibleType : std::int32_t { None = 0, Star = 1, Money = 2, Menu = 3 };

struct UIMainVisibleParam {
    UIMainVisibleParam() = default;
    UIMainVisibleParam(bool visible, std::initializer_list<UIMainVisibleType> types)
        : listType(types), visible(visible) {}
    std::vector<UIMainVisibleType> listType;
    bool visible = true;
};

}  // namespace game

#pragma once
// The union information window (window 61), which the union-life feature builds above
// the profile windows: a card's union block opens it. Unprovided: nothing opens.

#include <cstdint>
#include <memory>
#include <string_view>

namespace game {

class UnionInfoData;

class IUnionInfoPanel {
public:
    static constexpr std::string_view ServiceName = "IUnionInfoPanel";
    static IUnionInfoPanel& Null();
    virtual ~IUnionInfoPanel() = default;

    // UIUnionInfoPanel.ShowUnionInfo: a negative id shows the player's own union; no data
    // asks for fresh data.
    virtual void ShowUnionInfo(std::int32_t unionID, std::shared_ptr<UnionInfoData> unionData, bool needFreshInfo) = 0;
};

}  // namespace game

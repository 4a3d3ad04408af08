#pragma once
// The advert SDK's test screen, which the debug console's "@TESTAD" opens. The adverts
// sit above the settings and provide it; until then the command only logs.

#include <string_view>

namespace game {

class IAdvertTestScreen {
public:
    static constexpr std::string_view ServiceName = "IAdvertTestScreen";
    static IAdvertTestScreen& Null();
    virtual ~IAdvertTestScreen() = default;

    // AdvertisingMgr.ShowTestUI.
    virtual void ShowTestUI() = 0;
};

}  // namespace game

#pragma once
// The interstitial advert the world map asks for when it closes after a normal opening
// (placement "ScreenMap"). Until the advertising feature provides it, nothing shows.

#include <string>
#include <string_view>

namespace game::map {

class IMapInterstitial {
public:
    static constexpr std::string_view ServiceName = "IMapInterstitial";
    static constexpr const char* Placement = "ScreenMap";
    static IMapInterstitial& Null();
    virtual ~IMapInterstitial() = default;

    virtual void ShowInterstitial(const std::string& placement) = 0;
};

}  // namespace game::map

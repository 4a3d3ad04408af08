#pragma once
// The interstitial advert the seabed offers one second after the player left it (scene
// "ScreenPet"). The adverts sit beside the pets and provide it at start-up; until then
// no advert shows.

#include <string>
#include <string_view>

namespace game::pet {

class IPetInterstitial {
public:
    static constexpr std::string_view ServiceName = "IPetInterstitial";
    static IPetInterstitial& Null();
    virtual ~IPetInterstitial() = default;

    virtual void ShowInterstitialAd(const std::string& scene) = 0;
};

}  // namespace game::pet

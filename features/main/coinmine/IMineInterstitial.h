#pragma once
// The interstitial advert the coin mine asks for when the player leaves it (scene
// "ScreenMine"). The adverts sit above the mine and provide it; until then none shows.

#include <string>
#include <string_view>

namespace game {

class IMineInterstitial {
public:
    static constexpr std::string_view ServiceName = "IMineInterstitial";
    static constexpr const char* Scene = "ScreenMine";
    static IMineInterstitial& Null();
    virtual ~IMineInterstitial() = default;

    virtual void ShowInterstitialAd(const std::string& scene) = 0;
};

}  // namespace game

/*
 * Stands in for the interstitial service while nobody provides one, passing the name of the called
 * method to Missing instead of showing an advert.
 */
#include "features/main/coinmine/IMineInterstitial.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullMineInterstitial final : public NullService<IMineInterstitial> {
public:
    void ShowInterstitialAd(const std::string&) override { Missing("ShowInterstitialAd"); }
};

}  // namespace

IMineInterstitial& IMineInterstitial::Null() { return NullInstance<NullMineInterstitial>(); }
ISLAND_SERVICE(IMineInterstitial);

}  // namespace game

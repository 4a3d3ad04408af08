/*
 * A fallback for the seabed's interstitial advert service: it shows nothing and hands each call's
 * name to Missing, so callers need no check.
 */
#include "features/pet/PetInterstitial.h"

#include "core/NullService.h"

namespace game::pet {

namespace {

class NullPetInterstitial final : public NullService<IPetInterstitial> {
public:
    void ShowInterstitialAd(const std::string&) override { Missing("ShowInterstitialAd"); }
};

}  // namespace

IPetInterstitial& IPetInterstitial::Null() { return NullInstance<NullPetInterstitial>(); }

ISLAND_SERVICE(IPetInterstitial);

}  // namespace game::pet

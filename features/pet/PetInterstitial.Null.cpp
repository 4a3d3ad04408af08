#include "features/pet/PetInterstitial.h"

#include "core/Services.h"

namespace game::pet {

namespace {

class NullPetInterstitial final : public IPetInterstitial {
public:
    void ShowInterstitialAd(const std::string&) override { Services::LogMissing(ServiceName, "ShowInterstitialAd"); }
};

}  // namespace

IPetInterstitial& IPetInterstitial::Null() {
    static NullPetInterstitial instance;
    return instance;
}

ISLAND_SERVICE(IPetInterstitial);

}  // namespace game::pet

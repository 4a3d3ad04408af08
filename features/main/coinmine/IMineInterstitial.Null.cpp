#include "features/main/coinmine/IMineInterstitial.h"

#include "core/Services.h"

namespace game {

namespace {

class NullMineInterstitial final : public IMineInterstitial {
public:
    void ShowInterstitialAd(const std::string&) override { Services::LogMissing(ServiceName, "ShowInterstitialAd"); }
};

}  // namespace

IMineInterstitial& IMineInterstitial::Null() {
    static NullMineInterstitial null;
    return null;
}
ISLAND_SERVICE(IMineInterstitial);

}  // namespace game

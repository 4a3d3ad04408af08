#include "features/map/IMapInterstitial.h"

#include "core/Services.h"

namespace game::map {

namespace {

class NullMapInterstitial final : public IMapInterstitial {
public:
    void ShowInterstitial(const std::string&) override { Services::LogMissing(ServiceName, "ShowInterstitial"); }
};

}  // namespace

IMapInterstitial& IMapInterstitial::Null() {
    static NullMapInterstitial null;
    return null;
}

ISLAND_SERVICE(IMapInterstitial);

}  // namespace game::map

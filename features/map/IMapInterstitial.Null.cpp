/*
 * Fallback for the map's interstitial: a request shows nothing and is only passed to Missing under
 * the method's name.
 */
#include "features/map/IMapInterstitial.h"

#include "core/NullService.h"

namespace game::map {

namespace {

class NullMapInterstitial final : public NullService<IMapInterstitial> {
public:
    void ShowInterstitial(const std::string&) override { Missing("ShowInterstitial"); }
};

}  // namespace

IMapInterstitial& IMapInterstitial::Null() { return NullInstance<NullMapInterstitial>(); }

ISLAND_SERVICE(IMapInterstitial);

}  // namespace game::map

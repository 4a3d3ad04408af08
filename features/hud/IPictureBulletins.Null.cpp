/*
 * Stands in for the picture bulletins when nothing provides them, so the request shows none and is
 * reported as missing.
 */
#include "features/hud/IPictureBulletins.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPictureBulletins final : public NullService<IPictureBulletins> {
public:
    void ShowAllBulletins() override { Missing("ShowAllBulletins"); }
};

}  // namespace

IPictureBulletins& IPictureBulletins::Null() { return NullInstance<NullPictureBulletins>(); }
ISLAND_SERVICE(IPictureBulletins);

}  // namespace game

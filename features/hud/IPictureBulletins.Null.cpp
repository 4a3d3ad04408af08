#include "features/hud/IPictureBulletins.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPictureBulletins final : public IPictureBulletins {
public:
    void ShowAllBulletins() override { Services::LogMissing(ServiceName, "ShowAllBulletins"); }
};

}  // namespace

IPictureBulletins& IPictureBulletins::Null() {
    static NullPictureBulletins null;
    return null;
}
ISLAND_SERVICE(IPictureBulletins);

}  // namespace game

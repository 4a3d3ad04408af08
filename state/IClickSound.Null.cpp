#include "state/IClickSound.h"

#include "core/Services.h"

namespace game {

namespace {

class NullClickSound final : public IClickSound {
public:
    void PlayClickSound() override { Services::LogMissing(ServiceName, "PlayClickSound"); }
};

}  // namespace

IClickSound& IClickSound::Null() {
    static NullClickSound null;
    return null;
}
ISLAND_SERVICE(IClickSound);

}  // namespace game

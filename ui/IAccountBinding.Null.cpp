#include "ui/IAccountBinding.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullAccountBinding final : public NullService<IAccountBinding> {
public:
    engine::Routine ShowGuestAccountBinding() override { return MissingRoutine("ShowGuestAccountBinding"); }
};

}  // namespace

IAccountBinding& IAccountBinding::Null() { return NullInstance<NullAccountBinding>(); }
ISLAND_SERVICE(IAccountBinding);

}  // namespace game

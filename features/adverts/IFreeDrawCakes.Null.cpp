#include "features/adverts/IFreeDrawCakes.h"

#include "core/Services.h"

namespace game {

namespace {
class NullFreeDrawCakes final : public IFreeDrawCakes {
public:
    std::int32_t CakeNum() override {
        Services::LogMissing(ServiceName, "CakeNum");
        return 0;
    }
    void UpdateCakeNum(std::int32_t) override { Services::LogMissing(ServiceName, "UpdateCakeNum"); }
};
}  // namespace

IFreeDrawCakes& IFreeDrawCakes::Null() {
    static NullFreeDrawCakes instance;
    return instance;
}

ISLAND_SERVICE(IFreeDrawCakes);

}  // namespace game

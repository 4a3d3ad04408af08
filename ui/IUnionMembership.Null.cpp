#include "ui/IUnionMembership.h"

#include "core/Services.h"

namespace game {

namespace {

class NullUnionMembership final : public IUnionMembership {
public:
    bool IsHaveUnion() override {
        Services::LogMissing(ServiceName, "IsHaveUnion");
        return false;
    }
};

}  // namespace

IUnionMembership& IUnionMembership::Null() {
    static NullUnionMembership null;
    return null;
}
ISLAND_SERVICE(IUnionMembership);

}  // namespace game

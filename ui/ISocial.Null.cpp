#include "ui/ISocial.h"

#include "core/Services.h"

namespace game {

namespace {

class NullSocial final : public ISocial {
public:
    bool HasFriendExceptUnion(std::int64_t) override {
        Services::LogMissing(ServiceName, "HasFriendExceptUnion");
        return false;
    }
};

}  // namespace

ISocial& ISocial::Null() {
    static NullSocial null;
    return null;
}
ISLAND_SERVICE(ISocial);

}  // namespace game

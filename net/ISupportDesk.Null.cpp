#include "net/ISupportDesk.h"

#include "core/Services.h"

namespace game {

namespace {
class NullSupportDesk final : public ISupportDesk {
public:
    void OnGamePlayerLogin(std::shared_ptr<UserData>) override { Services::LogMissing(ServiceName, "OnGamePlayerLogin"); }
    void OnGamePlayerLogout() override { Services::LogMissing(ServiceName, "OnGamePlayerLogout"); }
};
}  // namespace

ISupportDesk& ISupportDesk::Null() {
    static NullSupportDesk null;
    return null;
}
ISLAND_SERVICE(ISupportDesk);

}  // namespace game

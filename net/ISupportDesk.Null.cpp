/*
 * Stands in for the support service when none is provided: login keeps no reference to the
 * profile, so logout has nothing to undo.
 */
#include "net/ISupportDesk.h"

#include "core/NullService.h"

namespace game {

namespace {
class NullSupportDesk final : public NullService<ISupportDesk> {
public:
    void OnGamePlayerLogin(std::shared_ptr<UserData>) override { Missing("OnGamePlayerLogin"); }
    void OnGamePlayerLogout() override { Missing("OnGamePlayerLogout"); }
};
}  // namespace

ISupportDesk& ISupportDesk::Null() { return NullInstance<NullSupportDesk>(); }
ISLAND_SERVICE(ISupportDesk);

}  // namespace game

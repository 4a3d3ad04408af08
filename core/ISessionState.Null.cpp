/*
 * Stands in for the session with two records that live in the null object, plus fixed or
 * engine-supplied answers; the overridden methods log through Services::LogMissing before they
 * answer. All callers of Null() share the one object in Instance(), so a change made to its user
 * or island record is seen by the next caller. RenewNullRecords and the reset joined to
 * ProcessState both put new records in place, while a shared_ptr fetched earlier keeps its old
 * record alive.
 */
#include "core/ISessionState.h"

#include "core/IslandData.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"

namespace game {

namespace {

class NullSessionState final : public ISessionState {
public:
    std::shared_ptr<UserData> userData() override {
        Services::LogMissing(ServiceName, "userData");
        return user;
    }
    std::shared_ptr<IslandData> islandData() override {
        Services::LogMissing(ServiceName, "islandData");
        return island;
    }
    std::string Version() override {
        Services::LogMissing(ServiceName, "Version");
        return engine::Application::version();
    }
    std::string FullVersion() override {
        Services::LogMissing(ServiceName, "FullVersion");
        return engine::Application::version();
    }
    std::string ConfigCdnUrl() override { return Nothing("ConfigCdnUrl"); }
    std::string CgiBaseUrl() override { return Nothing("CgiBaseUrl"); }
    std::string CdnUrl() override { return Nothing("CdnUrl"); }
    std::string UpdateUrl() override { return Nothing("UpdateUrl"); }
    std::string CommentUrl() override { return Nothing("CommentUrl"); }
    std::string HeadUrlFormat() override { return Nothing("HeadUrlFormat"); }
    bool IsGuest() override {
        Services::LogMissing(ServiceName, "IsGuest");
        return false;
    }
    int LoginType() override {
        Services::LogMissing(ServiceName, "LoginType");
        return 999;
    }
    std::string Channel() override {
        Services::LogMissing(ServiceName, "Channel");
        return std::string(UserData::DefaultChannel);
    }
    std::int64_t GameStartLocalTimeStamp() override {
        Services::LogMissing(ServiceName, "GameStartLocalTimeStamp");
        return 0;
    }
    engine::Transform* MainScene() override {
        Services::LogMissing(ServiceName, "MainScene");
        engine::GameObject* root = engine::GameObject::Find("Main Scene");
        // The root is tested before its transform is taken, so callers get null while no such
        // object is found.
        return root ? &root->transform() : nullptr;
    }

    // Public so that RenewNullRecords can replace both records from outside the class.
    std::shared_ptr<UserData> user = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island = std::make_shared<IslandData>();

private:
    std::string Nothing(std::string_view method) {
        Services::LogMissing(ServiceName, method);
        return {};
    }
};

NullSessionState& Instance() {
    static NullSessionState null;
    // Joined once, on the first call; the reset assigns a fresh object in place, so references
    // handed out by Null() stay valid while both records change.
    [[maybe_unused]] static const bool joined = ProcessState::Join("ISessionState Instance", [] { null = {}; });
    return null;
}

}  // namespace

ISessionState& ISessionState::Null() { return Instance(); }

void ISessionState::RenewNullRecords() {
    Instance().user = std::make_shared<UserData>();
    Instance().island = std::make_shared<IslandData>();
}

ISLAND_SERVICE(ISessionState);

}  // namespace game

// The social windows' run controls: the guides the next logins report finished, so a run
// reaches entrances that a guide unlocks (the friend help gift on the island screen).
//
// "POST /dev/socialwindows/guides" with a JSON array of guide ids: every later login's
// reply marks them finished (bit id - 1 of "guideMark", joined to what the login sets);
// the reply is how many are marked. "GET /dev/socialwindows/guides" lists them.

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

struct GuideState {
    std::mutex mutex;
    std::set<int> finished;
};

}  // namespace

void RegisterFeature_socialwindows(FeatureServers& servers) {
    auto state = servers.Keep<GuideState>();
    if (servers.login)
        servers.login->OnLogin([state](std::int32_t, pb::AccountLoginRsp& reply) {
            std::lock_guard lock(state->mutex);
            std::uint64_t mark = reply.guide().guidemark();
            for (int id : state->finished) mark |= std::uint64_t{1} << (id - 1);
            reply.mutable_guide()->set_guidemark(mark);
        });
    servers.server.Handle("POST", "/dev/socialwindows/guides", [state](const Request& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_array()) return Response::Text(400, "want an array of guide ids");
        std::set<int> ids;
        for (const auto& id : body) {
            if (!id.is_number_integer() || id.get<std::int64_t>() < 1 || id.get<std::int64_t>() > 64)
                return Response::Text(400, "a guide id is 1 to 64");
            ids.insert(id.get<int>());
        }
        std::lock_guard lock(state->mutex);
        state->finished.insert(ids.begin(), ids.end());
        return Response::Text(200, std::to_string(state->finished.size()));
    });
    servers.server.Handle("GET", "/dev/socialwindows/guides", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, nlohmann::json(state->finished).dump());
    });
}

}  // namespace devserver

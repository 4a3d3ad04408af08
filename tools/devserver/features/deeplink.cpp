// The game links' requests:
// - "code/check/" (form fields "code", "sign"): a shared bonus link's claim. Without a
//   code or a sign "ret" 1; a code starting with "OLD" has expired (147903); a code the
//   player has claimed before, or one starting with "USED", is a repeat (147901); any
//   other answers "ret" 0 and 300 coins in "data", and counts as claimed by the caller.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "error.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

struct BonusClaims {
    std::mutex mutex;
    std::map<std::int64_t, std::vector<std::string>> claims;  // by player
};

}  // namespace

void RegisterFeature_deeplink(FeatureServers& servers) {
    auto claims = servers.Keep<BonusClaims>();
    servers.gameApi.HandleForm("code/check/", [claims](const GameCall& call) {
        const std::string code(call.Field("code").value_or(""));
        const std::string sign(call.Field("sign").value_or(""));
        if (code.empty() || sign.empty()) return ordered_json{{"ret", 1}, {"msg", "missing code or sign"}};
        if (code.rfind("OLD", 0) == 0) return ordered_json{{"ret", pb::E_FBLINK_CODE_EXPIRED}, {"msg", "code expired"}};
        std::lock_guard lock(claims->mutex);
        std::vector<std::string>& mine = claims->claims[call.CallerUid()];
        if (code.rfind("USED", 0) == 0 || std::find(mine.begin(), mine.end(), code) != mine.end())
            return ordered_json{{"ret", pb::E_FBLINK_REPEAT_REWARD}, {"msg", "already claimed"}};
        mine.push_back(code);
        return ordered_json{{"ret", 0}, {"data", {{"money", 300}, {"reward", {{{"type", "money"}, {"num", 300}}}}}}};
    });
}

}  // namespace devserver

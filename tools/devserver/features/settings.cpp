// The settings' requests:
// - "code/reward/" (form field "code"): a code starting with "USED" is refused with
//   "ret" 1; any other answers "ret" 0, the tip "rewardDesc" and 500 coins in "data".
// - 370010 (EvaluationStarRewardReq): 1 or 2 stars answer 127802 (no reward for this
//   rating); 3 to 5 a reward of 1000 coins; anything else code 1.
// - "email/report" (form fields "email", "type"): "ret" 0, or 1 for an address at
//   "fail.test".
// - 700002 (the client's log upload stored): code 0, counted per player;
//   "GET /dev/settings/logUploads": {"<uid>": reports}.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kStarLess = 127802;

}  // namespace

void RegisterFeature_settings(FeatureServers& servers) {
    servers.gameApi.HandleForm("code/reward/", [](const GameCall& call) {
        const std::string code(call.Field("code").value_or(""));
        if (code.rfind("USED", 0) == 0) return ordered_json{{"ret", 1}, {"msg", "code used"}};
        return ordered_json{{"ret", 0},
                            {"rewardDesc", "Gift code " + code + ": 500 coins"},
                            {"data", {{"money", 500}, {"reward", {{{"type", "money"}, {"num", 500}}}}}}};
    });
    servers.gameApi.HandleRpc(pb::CMD_PLANET_EVALUATION_STAR_REWARD_REQ, [](const GameCall& call) {
        pb::EvaluationStarRewardReq req;
        req.ParseFromString(call.body);
        pb::EvaluationStarRewardRsp rsp;
        const int stars = req.evaluationstarnum();
        if (stars == 1 || stars == 2) {
            rsp.mutable_head()->set_code(kStarLess);
        } else if (stars >= 3 && stars <= 5) {
            rsp.mutable_head()->set_code(0);
            auto* amount = rsp.add_rewards()->add_amount();
            amount->set_type("money");
            amount->set_num(1000);
        } else {
            rsp.mutable_head()->set_code(1);
        }
        return rsp.SerializeAsString();
    });
    // The client's log stored in the bucket: each report is counted with its player.
    struct LogUploads {
        std::mutex mutex;
        std::map<std::int64_t, int> reports;  // by player
    };
    auto uploads = servers.Keep<LogUploads>();
    servers.gameApi.HandleRpc(pb::CMD_GM_COS_TMP_STATUS_REPORT_REQ, [uploads](const GameCall& call) {
        std::lock_guard lock(uploads->mutex);
        ++uploads->reports[call.CallerUid()];
        pb::CosTmpSecretStatusReportRsp rsp;
        rsp.mutable_head()->set_code(0);
        return rsp.SerializeAsString();
    });
    HandlePerPlayerGet(servers.server, "/dev/settings/logUploads", uploads, &LogUploads::reports);
    servers.gameApi.HandleForm("email/report", [](const GameCall& call) {
        const std::string email(call.Field("email").value_or(""));
        const bool fail = email.find("@fail.test") != std::string::npos;
        return ordered_json{{"ret", fail ? 1 : 0}};
    });
}

}  // namespace devserver

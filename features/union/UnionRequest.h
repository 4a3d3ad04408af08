#pragma once
// The union's form requests. Every JSON reply passes one rule: "ret" 0 or 120017 (an
// application already accepted) reaches the caller; any other code, a missing "ret" and
// a failed transfer are shown by the error-code helper and the caller gets null.
// "family/infoNew" and "family/secondInfo" answer bare protobuf with their own rules, as
// do the rankings ("family/rank", "family/lastSeasonRank"): only "ret" 0 passes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "engine/Routine.h"
#include "features/union/UnionTypes.h"

namespace pb {
class FamilyInfoRsp;
class FamilyRankRsp;
class FamilySecondInfoRsp;
class FamilyTreeInfoRpcRsp;
class FamilyTreeRankRpcRsp;
class FamilyTreeRewardRpcReq;
class FamilyTreeRewardRpcRsp;
}  // namespace pb

namespace game {

class WWWForm;

class UnionRequest {
public:
    static constexpr std::int32_t AgreeJoinCode = 120017;
    static constexpr const char* ErrorPrefix = "UnionRequest";

    using JsonCallback = std::function<void(const std::shared_ptr<Json>& reply)>;
    using InfoCallback = std::function<void(const std::shared_ptr<const pb::FamilyInfoRsp>& reply)>;
    using SendInfoCallback = std::function<void(const std::shared_ptr<const pb::FamilySecondInfoRsp>& reply)>;
    using RankCallback = std::function<void(const std::shared_ptr<const pb::FamilyRankRsp>& reply)>;

    struct DotationParam {
        std::string propName;
        std::int32_t subKey = 0;
        std::int32_t showIndex = 0;
        std::int32_t msgID = 0;
        std::int64_t expireTimestamp = 0;
    };

    // The reply rule, applied to a reply (null for a failed transfer).
    static std::shared_ptr<Json> ApplyReplyRule(const std::shared_ptr<Json>& reply);
    // No reply, and the request layer has taken the call over as lost: it showed the one
    // tip and reads the union back, so the caller shows and undoes nothing.
    static bool ReadingBackLostReply(const Json* reply);
    static void Request(const std::string& url, std::shared_ptr<WWWForm> form, JsonCallback callBack,
                        bool isLockRequest);

    static void UnionDefaultConfigRequest(JsonCallback callBack);
    static void GetUnionInfoRequest(std::int32_t unionId, InfoCallback callBack, bool needLoading);
    static void GetUnionSendInfoRequest(std::int32_t unionId, SendInfoCallback callBack);
    static void UnionAppointRequest(UserId fuid, UnionMemberType memberType, JsonCallback callBack);
    static void UnionKickingRequest(UserId fuid, std::int32_t unionId, JsonCallback callBack);
    static void UnionMessageRequest(std::int32_t unionId, JsonCallback callBack);
    // Dropped (no request, no callback) while an earlier agree-join waits for its reply.
    static void UnionAgreeJoinRequest(std::int32_t unionId, UserId uid, JsonCallback callBack);
    static void UnionCancelJoinRequest(std::int32_t unionId, UserId uid, JsonCallback callBack);
    static void UnionQuitRequest(std::int32_t unionId, JsonCallback callBack);
    static void RequestApplyJoinUnion(std::int32_t unionId, JsonCallback callBack);
    // The season rankings ("star" or "ctb"), and last season's; null after a failure. The
    // routines end after the callback ran.
    static engine::Routine GetUnionRankRequest(std::int32_t unionId, std::string type, RankCallback callBack);
    static engine::Routine GetUnionSeasonRankRequest(RankCallback callBack);
    // Claims last season's reward under the loading cover and shows it; told whether
    // "ret" was 0.
    static engine::Routine UnionSeasonRankReward(std::function<void(bool ok)> callBack);
    // Last season's places of the own union, under the reply rule.
    static void UnionpastRankRequest(std::int32_t familyId, JsonCallback callBack);
    // The callback gets the request the server issued, or null when the reply was lost
    // (the request layer reads the union's donations back); nothing after a refusal.
    static void RequestDotation(std::shared_ptr<DotationParam> param, std::function<void(std::shared_ptr<DotationParam>)> callback);

    // The union tree's remote calls (301000, 301002, 301004) on the host that survives a
    // stop of requests: the callback gets the reply, or null without one; its head's code
    // is the caller's to read. The info call shows no error tip, the other two do.
    template <class T>
    using ProtoCallback = std::function<void(const std::shared_ptr<const T>& reply)>;
    static void TargetInfo(ProtoCallback<pb::FamilyTreeInfoRpcRsp> callBack);
    static void TargetClaimReward(const pb::FamilyTreeRewardRpcReq& req, ProtoCallback<pb::FamilyTreeRewardRpcRsp> callBack,
                                  bool isLoading);
    static void TargetRankingList(ProtoCallback<pb::FamilyTreeRankRpcRsp> callBack, bool isLoading);

    // An agree-join waits for its reply. Only that request's own completion clears it.
    static bool IsRequesting() { return s_agreeJoinInFlight; }
    // The union of the latest join application: a lost reply reads that union back.
    static std::int32_t LastApplyUnionId() { return s_lastApplyUnionId; }
    // The name of the latest union the player asked to found (the create window's own
    // request): a lost reply finds that union by its name, which no other union holds.
    static void NoteUnionCreation(std::string name) { s_lastCreateName = std::move(name); }
    static const std::string& LastCreateName() { return s_lastCreateName; }
    static void ResetForTests() {
        s_agreeJoinInFlight = false;
        s_lastApplyUnionId = 0;
        s_lastCreateName.clear();
    }

private:
    static inline bool s_agreeJoinInFlight = false;
    static inline std::int32_t s_lastApplyUnionId = 0;
    static inline std::string s_lastCreateName;
};

}  // namespace game

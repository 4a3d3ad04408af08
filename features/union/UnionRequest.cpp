/*
 * Builds the form for each union call, sends it and hands the reply to the caller's callback.
 * Plain calls go through Request, which raises the loading cover, filters the reply through
 * ApplyReplyRule and passes on null for a failure. Calls with typed replies check the message
 * themselves, the rank and season reward calls are routines that wait for the reply before they
 * run the callback, and the union tree calls go through TreeCall. The state kept between calls is
 * static: the in-flight mark of an agreement and the last union applied to.
 */
#include "features/union/UnionRequest.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/ProcessState.h"
#include "core/FormOf.h"
#include "core/WWWForm.h"
#include "features/union/UnionData.h"
#include "features/union/UnionGroup.h"
#include "features/union/UnionUtils.h"
#include "features/reward/RewardMgr.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/ReadBacks.h"
#include "state/GameStateUtils.h"

ISLAND_PROCESS_STATE("UnionRequest.agreeJoin", &game::UnionRequest::ResetForTests);

namespace game {

namespace {

std::string Int(std::int64_t v) { return std::to_string(v); }

// Keeps the loading cover up until `done` is set.
std::shared_ptr<bool> CoverUntilDone(bool lock) {
    // The flag lives on the heap because the reply arrives after the caller has returned; the
    // cover polls it and the reply handler sets it. It is returned without a lock too, so handlers
    // can set it unconditionally.
    auto done = std::make_shared<bool>(false);
    if (lock) GameStateUtils::ActiveLoadingUntil([done] { return *done; });
    return done;
}

}  // namespace

// Lets a reply through only for code 0 or AgreeJoinCode. A missing reply gets the smallest int32
// as its code, which is neither, so it takes the same path as a server error: the code is reported
// with the prefix and the caller gets null.
std::shared_ptr<Json> UnionRequest::ApplyReplyRule(const std::shared_ptr<Json>& reply) {
    const std::int32_t code = reply ? JsonUtils::GetRequestRet(*reply) : std::numeric_limits<std::int32_t>::min();
    if (code == 0 || code == AgreeJoinCode) return reply;
    ErrorCodeHelper::ProcessErrorCodeGenerally(code, ErrorPrefix);
    return nullptr;
}

// Both parts must hold: a reply that did arrive with an error code is still reported, even while
// read-backs run.
bool UnionRequest::ReadingBackLostReply(const Json* reply) { return !reply && ReadBacks::Running(); }

void UnionRequest::Request(const std::string& url, std::shared_ptr<WWWForm> form, JsonCallback callBack,
                           bool isLockRequest) {
    if (!form) form = std::make_shared<WWWForm>();
    auto done = CoverUntilDone(isLockRequest);
    HTTP::SubmitWithoutStop(url, std::move(form),
                            [done, callBack = std::move(callBack)](const std::shared_ptr<Json>& json,
                                                                  const std::shared_ptr<google::protobuf::Message>&) {
                                *done = true;
                                // During a read-back a lost reply becomes a plain null with no
                                // error shown. The callback runs in either case, so every caller
                                // of Request must be ready for null.
                                auto reply = ReadingBackLostReply(json.get()) ? nullptr : ApplyReplyRule(json);
                                if (callBack) callBack(reply);
                            });
}

void UnionRequest::UnionDefaultConfigRequest(JsonCallback callBack) {
    Request("family/getConfig", nullptr, std::move(callBack), false);
}

void UnionRequest::GetUnionInfoRequest(std::int32_t unionId, InfoCallback callBack, bool needLoading) {
    auto form = FormOf({{"familyId", Int(unionId)}, {"openid", ""}, {"zone_id", "1"}, {"accessToken", ""}});
    auto done = CoverUntilDone(needLoading);
    HTTP::SubmitWithoutStop("family/infoNew", std::move(form),
                            [done, callBack = std::move(callBack)](const std::shared_ptr<Json>&,
                                                                  const std::shared_ptr<google::protobuf::Message>& msg) {
                                *done = true;
                                auto rsp = std::dynamic_pointer_cast<const pb::FamilyInfoRsp>(msg);
                                // The cast gives null for a missing message as well as for one of
                                // another type, and then the callback does not run at all. An
                                // error code is different: it is reported and the callback runs
                                // with null.
                                if (!rsp) return;
                                // AgreeJoinCode counts as success here, as it does in
                                // ApplyReplyRule, so the record still reaches the callback.
                                if (rsp->ret() != 0 && rsp->ret() != AgreeJoinCode) {
                                    ErrorCodeHelper::ProcessErrorCodeGenerally(rsp->ret(), ErrorPrefix);
                                    rsp = nullptr;
                                }
                                if (callBack) callBack(rsp);
                            });
}

void UnionRequest::GetUnionSendInfoRequest(std::int32_t unionId, SendInfoCallback callBack) {
    // This call shows the cover each time; it has no parameter to switch it off.
    auto done = CoverUntilDone(true);
    HTTP::SubmitWithoutStop("family/secondInfo", FormOf({{"familyId", Int(unionId)}}),
                            [done, callBack = std::move(callBack)](const std::shared_ptr<Json>&,
                                                                  const std::shared_ptr<google::protobuf::Message>& msg) {
                                *done = true;
                                auto rsp = std::dynamic_pointer_cast<const pb::FamilySecondInfoRsp>(msg);
                                if (!rsp) return;
                                // Only 0 passes here; AgreeJoinCode is treated as an error, unlike
                                // in the union info call.
                                if (rsp->ret() != 0) {
                                    ErrorCodeHelper::ProcessErrorCodeGenerally(rsp->ret(), ErrorPrefix);
                                    rsp = nullptr;
                                }
                                if (callBack) callBack(rsp);
                            });
}

void UnionRequest::UnionAppointRequest(UserId fuid, UnionMemberType memberType, JsonCallback callBack) {
    auto form = FormOf({{"fuid", Int(fuid)}, {"position", Int(static_cast<int>(memberType))}});
    // Appointing a new chief also sends the player's own union id and name and its group id, read
    // from the local data at the moment of the call, so these must be loaded by then. For any
    // other position the form holds just fuid and position.
    if (memberType == UnionMemberType::Chief) {
        const auto& mine = *UnionData::Instance()->MyData;
        form->AddField("bindType", "unBind");
        form->AddField("openid", "");
        form->AddField("accessToken", "");
        form->AddField("guild_id", Int(mine.UnionId));
        form->AddField("groupNum", UnionGroupMgr::Instance()->GroupData.GroupId);
        form->AddField("zone_id", "1");
        form->AddField("platid", "1");
        form->AddField("roleid", "1");
        form->AddField("guild_name", mine.Name);
    }
    Request("family/appoint", std::move(form), std::move(callBack), true);
}

void UnionRequest::UnionKickingRequest(UserId fuid, std::int32_t unionId, JsonCallback callBack) {
    Request("family/kicking", FormOf({{"fuid", Int(fuid)}, {"familyId", Int(unionId)}}), std::move(callBack), true);
}

void UnionRequest::UnionMessageRequest(std::int32_t unionId, JsonCallback callBack) {
    Request("family/begJoinList", FormOf({{"familyId", Int(unionId)}}), std::move(callBack), true);
}

void UnionRequest::UnionAgreeJoinRequest(std::int32_t unionId, UserId uid, JsonCallback callBack) {
    // One agreement at a time, whichever applicant it is for. If B is accepted while the reply for
    // A is still awaited, the call for B is dropped: nothing is sent and its callback never runs.
    if (s_agreeJoinInFlight) return;
    s_agreeJoinInFlight = true;
    Request("family/agreeJoin", FormOf({{"familyId", Int(unionId)}, {"uidList", Int(uid)}}),
            [callBack = std::move(callBack)](const std::shared_ptr<Json>& reply) {
                // Cleared before the callback, so the callback may start the next agreement
                // itself. It is cleared for a failed reply as well, since Request runs this
                // handler with null then.
                s_agreeJoinInFlight = false;
                if (callBack) callBack(reply);
            },
            true);
}

void UnionRequest::UnionCancelJoinRequest(std::int32_t unionId, UserId uid, JsonCallback callBack) {
    Request("family/ignoreJoin", FormOf({{"familyId", Int(unionId)}, {"uidList", Int(uid)}}), std::move(callBack), true);
}

void UnionRequest::UnionQuitRequest(std::int32_t unionId, JsonCallback callBack) {
    Request("family/quit", FormOf({{"familyId", Int(unionId)}}), std::move(callBack), true);
}

void UnionRequest::RequestApplyJoinUnion(std::int32_t unionId, JsonCallback callBack) {
    // Noted before sending, so the union is known even if the reply gets lost. The value stays
    // after the reply until the next application replaces it.
    s_lastApplyUnionId = unionId;
    Request("family/begJoin", FormOf({{"familyId", Int(unionId)}}), std::move(callBack), true);
}

namespace {

// The parameters are taken by value so that they live in the routine's frame across the wait;
// references to a caller's temporaries could dangle.
engine::Routine RankRequest(std::string url, std::shared_ptr<WWWForm> form, UnionRequest::RankCallback callBack) {
    // A shared box holds the result, because the reply handler fills it and the routine reads it
    // after the wait. It starts out null, which is what stays if no usable reply comes.
    auto reply = std::make_shared<std::shared_ptr<const pb::FamilyRankRsp>>();
    auto keep = [reply](const std::shared_ptr<Json>&, const std::shared_ptr<google::protobuf::Message>& msg) {
        auto rsp = std::dynamic_pointer_cast<const pb::FamilyRankRsp>(msg);
        if (rsp && rsp->ret() != 0) {
            ErrorCodeHelper::ProcessErrorCodeGenerally(rsp->ret(), UnionRequest::ErrorPrefix);
            rsp = nullptr;
        }
        *reply = std::move(rsp);
    };
    HTTPCallback onReply = keep;
    co_await HTTP::StartSubmit(std::move(url), std::move(form), std::move(onReply));
    // Runs after the wait whatever the outcome: a list for code 0, null for an error code, another
    // message type or no message.
    if (callBack) callBack(*reply);
}

}  // namespace

engine::Routine UnionRequest::GetUnionRankRequest(std::int32_t unionId, std::string type, RankCallback callBack) {
    return RankRequest("family/rank", FormOf({{"history", Int(unionId)}, {"type", std::move(type)}}), std::move(callBack));
}

engine::Routine UnionRequest::GetUnionSeasonRankRequest(RankCallback callBack) {
    return RankRequest("family/lastSeasonRank", std::make_shared<WWWForm>(), std::move(callBack));
}

engine::Routine UnionRequest::UnionSeasonRankReward(std::function<void(bool ok)> callBack) {
    auto done = CoverUntilDone(true);
    // Starts as false and turns true only for a reply with code 0, so a lost reply and a refusal
    // look the same to the callback.
    auto ok = std::make_shared<bool>(false);
    auto keep = [ok](const std::shared_ptr<Json>& json, const std::shared_ptr<google::protobuf::Message>&) {
        if (!json || JsonUtils::GetRequestRet(*json) != 0) return;
        *ok = true;
        // The rewards are put on display from the reply's "data" while the reply is handled,
        // before the cover is lifted and the callback runs.
        RewardMgr::DisplayRewardOf(RewardMgr::GetRewardDisplayInfo(JsonUtils::GetJson(*json, "data")));
    };
    HTTPCallback onReply = keep;
    co_await HTTP::StartSubmit("family/rankReward", std::make_shared<WWWForm>(), std::move(onReply), true);
    *done = true;
    if (callBack) callBack(*ok);
}

void UnionRequest::UnionpastRankRequest(std::int32_t familyId, JsonCallback callBack) {
    Request("family/pastRank", FormOf({{"familyId", Int(familyId)}}), std::move(callBack), false);
}

// The caller's param object is shared with the reply handler, which writes the message id and
// expiry time into it and hands the same object back.
void UnionRequest::RequestDotation(std::shared_ptr<DotationParam> param,
                                   std::function<void(std::shared_ptr<DotationParam>)> callback) {
    auto form = FormOf({{"type", UnionUtils::GetDonationPropertyName(param->propName)}, {"param", Int(param->subKey)}});
    Request("family/sendReport", std::move(form),
            [param, callback = std::move(callback)](const std::shared_ptr<Json>& reply) {
                if (!reply) {
                    // A failure normally ends here without a callback, as Request has already
                    // reported it. Only when the reply was lost and read-backs are running does
                    // the callback run, with null, so it must test its argument.
                    if (ReadingBackLostReply(nullptr) && callback) callback(nullptr);
                    return;
                }
                param->msgID = JsonUtils::GetInt(*reply, "msgId");
                param->expireTimestamp = JsonUtils::GetLong(*reply, "time");
                if (callback) callback(param);
            },
            true);
}

// ---- the union tree ----

namespace {

// The command number fixes the request and reply types at compile time, so a callback for another
// reply type does not compile. The reply is passed on as it came, without ApplyReplyRule.
template <std::int32_t Cmd>
void TreeCall(const CommandRequest<Cmd>& req, UnionRequest::ProtoCallback<CommandReply<Cmd>> callBack, bool isLoading,
              bool processErrorCodeByDefault) {
    auto done = CoverUntilDone(isLoading);
    HTTP::CallWithoutStop<Cmd>(
        req,
        [done, callBack = std::move(callBack)](const std::shared_ptr<const CommandReply<Cmd>>& reply) {
            *done = true;
            if (callBack) callBack(reply);
        },
        -1, processErrorCodeByDefault);
}

}  // namespace

void UnionRequest::TargetInfo(ProtoCallback<pb::FamilyTreeInfoRpcRsp> callBack) {
    // Both switches are off: no loading cover and no default error handling, so the callback has
    // to look at the result code itself. The reward and ranking calls below turn the default
    // handling on and leave the cover to their caller.
    TreeCall<pb::CMD_ACTION_FAMILY_TREE_INFO_REQ>(pb::FamilyTreeInfoRpcReq(), std::move(callBack), false, false);
}

void UnionRequest::TargetClaimReward(const pb::FamilyTreeRewardRpcReq& req,
                                     ProtoCallback<pb::FamilyTreeRewardRpcRsp> callBack, bool isLoading) {
    TreeCall<pb::CMD_ACTION_FAMILY_TREE_REWARD_REQ>(req, std::move(callBack), isLoading, true);
}

void UnionRequest::TargetRankingList(ProtoCallback<pb::FamilyTreeRankRpcRsp> callBack, bool isLoading) {
    TreeCall<pb::CMD_ACTION_FAMILY_TREE_RANK_REQ>(pb::FamilyTreeRankRpcReq(), std::move(callBack), isLoading, true);
}

}  // namespace game

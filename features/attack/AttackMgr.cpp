#include "features/attack/AttackMgr.h"

#include <any>
#include <map>
#include <optional>
#include <string>

#include "assets/TopTip.h"
#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/InteractTargetDataBase.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/NetUtils.h"
#include "core/Services.h"
#include "features/attack/AttackPets.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotRecords.h"
#include "features/social/FriendMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/IGameRefresh.h"

namespace game {

void AttackMgr::OnAwake() {
    _requesting = false;
    // A shot whose reply was lost reads the game back where it is fired (RequestShoot).
    ReadBacks::RegisterAtCallSite({"cmd 800008"}, this);
}

void AttackMgr::ClearDataAndStatus() { _requesting = false; }

bool AttackMgr::IsAttackRelationValid(const InteractTargetDataBase& target) {
    if (target.fireType != SlotFireType::Friend) return true;
    FriendMgr* friends = FriendMgr::Instance();
    if (friends && friends->HasFriendExceptUnion(target.Uid())) return true;
    TopTip::ShowTopTip(Language::GetText("AttackTarget.FriendChanged"), 2.0f);
    return false;
}

bool AttackMgr::PreCheckBeforeAttack(const std::function<void()>&) {
    const auto target = _flow ? _flow->CurrentTargetData() : nullptr;
    if (target && IsAttackRelationValid(*target)) return true;
    EventCenter::Invoke(EventNames::PetUseSkill, -1);
    if (_flow) _flow->OnAttackFail(FriendChangedCode);
    return false;
}

pb::SlotFireReq AttackMgr::GetRequestShoot(const InteractTargetDataBase& target, std::int32_t buildingNumber) {
    pb::SlotFireReq req;
    req.set_targetuid(target.Uid());
    req.set_firetype(static_cast<pb::SlotFireType>(target.fireType));
    req.set_multiple(static_cast<std::uint32_t>(slot::BetData::Multiple()));
    req.set_buildingid(static_cast<std::uint32_t>(buildingNumber));
    return req;
}

engine::Routine AttackMgr::RequestShoot(std::int32_t buildingIndex, std::function<void(bool)> callback) {
    const auto target = _flow ? _flow->CurrentTargetData() : nullptr;
    if (!target || _requesting) {
        KTDebug::LogError(Tag, "Can not request shoot. requesting: " + std::string(_requesting ? "True" : "False") +
                                   "  CurrentTargetData: " + std::string(target ? "False" : "True"));
        co_return;
    }
    _requesting = true;
    const pb::SlotFireReq req = GetRequestShoot(*target, buildingIndex + 1);
    auto operation = HTTP::Call<pb::CMD_SLOT_FIRE_REQ>(req, true);
    co_await operation;
    _requesting = false;
    const auto* reply = operation.Reply();
    std::optional<pb::SlotFireRsp> rsp;
    if (reply) rsp = *reply;
    if (!rsp && operation->OutcomeUnknown()) {
        co_await RefreshAfterLostShot();
        if (callback) callback(false);
        co_return;
    }
    // A transfer that failed, or a reply with a code, has had its tip from the request
    // layer's default handling.
    OnRequestAttackResult(rsp ? &*rsp : nullptr, operation->IsFailed() || operation->ErrorCode != 0);
    if (callback) callback(rsp && rsp->head().code() == 0);
}

engine::Routine AttackMgr::RefreshAfterLostShot() {
    // The server may have taken the shot: offering it again could fire twice, and the
    // coins it won would be missing here. The slot detail says whether the attack is
    // still to be shot.
    KTDebug::LogError(Tag, "the shot's reply was lost; the attack's state is read from the server");
    _requesting = true;  // no second shot before the answer
    auto detail = HTTP::Call<pb::CMD_SLOT_DETAIL_REQ>(pb::SlotDetailRpcReq(), true);
    co_await detail;
    _requesting = false;
    const auto* rsp = detail.Reply();
    const bool stillOpen = rsp && rsp->head().code() == 0 && rsp->unusedtype() == slot::SlotResultType::Attack &&
                           rsp->has_unusedfire();
    if (stillOpen) {
        // The request layer's default handling has shown the lost reply's tip.
        if (_flow) _flow->OnAttackFailToTryAgain();
        co_return;
    }
    // Taken, or still unknown: the attack ends, and the player's coins and island follow
    // the server's. An attack the server still holds comes back with the next slot detail.
    if (_flow) _flow->OnAttackFail(HTTP::UnknowErrorCode);
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

void AttackMgr::OnRequestAttackResult(const pb::SlotFireRsp* rsp, bool failureShown) {
    if (!rsp) {
        if (!failureShown) NetUtils::BadNetwork();
        if (_flow) _flow->OnAttackFailToTryAgain();
        return;
    }
    if (!Services::Get<IAttackPets>().IsUsingAnyPet())
        EventCenter::Invoke(EventNames::ActivityStatistic, std::string("AttackNoPet"));
    if (rsp->head().code() != 0) {
        if (_flow) _flow->OnAttackFail(rsp->head().code());
        return;
    }
    if (_flow) {
        _flow->OnAttackRequestSuccess(*rsp);
        _flow->StartShoot();
    }
}

}  // namespace game

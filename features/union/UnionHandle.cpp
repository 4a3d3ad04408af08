/*
 * Carries out a change to a union member (promotion, demotion, transfer, removal, leaving,
 * joining) from two sources: the player's own choice and a server push. UnionHandleProxy fills a
 * HandleData and builds the handle of its type, and the info classes then call SetSelfInfo or
 * SetSysInfo to prepare the texts. On the player's path FinishHandle checks the right and sends
 * the request, and the reply is applied before the stored callback runs. On the push path
 * ProcessData raises the events without a request. The handles share the state in UnionData and
 * reach other features through EventCenter.
 */
#include "features/union/UnionHandle.h"

#include <charconv>
#include <ctime>

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/CheckedInteger.h"
#include "core/Services.h"
#include "core/EventCenter.h"
#include "core/UserId.h"
#include "features/union/UnionText.h"
#include "core/LanguageController.h"
#include "core/UserData.h"
#include "core/Utils.Collections.h"
#include "core/Utils.Text.h"
#include "features/chat/MyChatMgr.h"
#include "features/union/IUnionWindows.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionData.h"
#include "features/union/UnionGroup.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionRequest.h"
#include "features/union/UnionUtils.h"
#include "state/Global.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

std::string Short(const std::string& text, int limit) {
    return Utils::ShortenNick(text, limit, LanguageController::Instance()->IsCurrentAlphabeticLanguage());
}

std::string PositionName(UnionMemberType type) { return UnionUtils::GetUnionMemberTypeDesc(type); }

UnionMemberData& Self() { return *UnionData::Instance()->SelfData; }

UnionPositionChange PositionChange(UserId uid, std::int32_t position) { return {uid, position}; }

std::int32_t DataInt(const Json& reply, const char* key) { return JsonUtils::GetInt(JsonUtils::GetJson(reply, "data"), key); }

// ---- the six handles ----

class PostHandle : public UnionHandleBase {
public:
    using UnionHandleBase::UnionHandleBase;
    explicit PostHandle(HandleData data) : UnionHandleBase(UnionHandleType::Post, std::move(data)) {}
    void SetSelfInfo() override {
        // The old position is kept because Allowed() judges the right by what the member held
        // before the change. A smaller number is a higher rank, so a promotion from 3 leaves
        // _targetBefore at 3 and sets Position to 2, which is what the request sends.
        _targetBefore = _handleData.Position;
        _handleData.Position = static_cast<UnionMemberType>(static_cast<int>(_handleData.Position) - 1);
        _desc = UnionText("UI.union.handle.post", Short(_handleData.MName, 6), PositionName(_handleData.Position));
        _topTips = UnionText("UI.union.handle.postSucc");
    }
    void SetSysInfo() override {
        // A push already carries the new position, so it is shown as it came, without the step of
        // one that SetSelfInfo makes.
        _desc = UnionText("UI.union.jobchange.up", PositionName(_handleData.Position));
        _msg = UnionText("ui.union.handle.up", Short(_handleData.MName, 5), PositionName(_handleData.Position));
    }
    void SysProcessData() override {
        SetTime();
        // A push that makes the player chief also raises UnionAgreeJoin; for another member or
        // another position that event is left out.
        PositionEvents(_handleData.Position == UnionMemberType::Chief);
    }
    bool SelfFinishHandle(Callback callBack) override {
        // The callback is stored before the request goes out, since the reply reaches Invoke later
        // and runs it there. A false return means that nothing was sent.
        _CloseCallBack = std::move(callBack);
        if (!Allowed()) return false;
        Send();
        return true;
    }
    void SysFinishHandle(Callback callBack) override {
        // DemationHandle inherits the two events below. The transfer and exit handles override
        // this method and call the base one directly, so they do not raise them.
        UnionHandleBase::SysFinishHandle(std::move(callBack));
        EventCenter::Invoke(EventNames::UnionJoin, _handleData.UnionId);
        EventCenter::Invoke(EventNames::OpenUnion, _handleData.UnionId);
    }

protected:
    void PositionEvents(bool agreeJoin) {
        if (IsMySelf()) {
            EventCenter::Invoke(EventNames::PositionChangeSelf, _handleData.Position);
            if (agreeJoin) EventCenter::Invoke(EventNames::UnionAgreeJoin, {});
        } else {
            EventCenter::Invoke(EventNames::PositionChangeMember,
                                PositionChange(_handleData.UId, static_cast<std::int32_t>(_handleData.Position)));
        }
    }
    void SendRequest() override {
        UnionRequest::UnionAppointRequest(_handleData.UId, _handleData.Position, Reply());
    }
    UnionRequest::JsonCallback Reply() {
        // The pending request holds the handle weakly. If the handle is released before the reply
        // arrives, the reply is dropped without ApplyReply; while a reply is being handled, the
        // locked pointer keeps the handle alive even if the callback lets go of it.
        std::weak_ptr<UnionHandleBase> self = self_;
        return [self](const std::shared_ptr<Json>& reply) {
            if (auto handle = self.lock()) handle->OnRefreshInfoCallBack(reply);
        };
    }
    void ApplyReply(const Json& reply) override {
        // The position comes from the reply and not from the value worked out in SetSelfInfo, so
        // the server has the last word.
        EventCenter::Invoke(EventNames::PositionChangeMember,
                            PositionChange(_handleData.UId, DataInt(reply, "position")));
    }

public:
    // Set by CreateUnionHandle right after construction. A handle made without it has nothing to
    // lock, so its replies would be ignored.
    std::weak_ptr<UnionHandleBase> self_;
};

class DemationHandle final : public PostHandle {
public:
    explicit DemationHandle(HandleData data) : PostHandle(UnionHandleType::Demation, std::move(data)) {}
    void SetSelfInfo() override {
        _targetBefore = _handleData.Position;
        // One rank down is one number up: 2 becomes 3, while _targetBefore keeps the 2 for the
        // check of the right.
        _handleData.Position = static_cast<UnionMemberType>(static_cast<int>(_handleData.Position) + 1);
        _desc = UnionText("UI.union.handle.demation", Short(_handleData.MName, 7),
                                  PositionName(_handleData.Position));
        _topTips = UnionText("UI.union.handle.demationSucc");
    }
    void SetSysInfo() override {
        SetTime();
        _desc = UnionText("UI.union.jobchange.down", PositionName(_handleData.Position));
        _msg = UnionText("ui.union.handle.down", Short(_handleData.MName, 5), PositionName(_handleData.Position));
    }
    void SysProcessData() override { PositionEvents(false); }
};

class TransferHandle final : public PostHandle {
public:
    explicit TransferHandle(HandleData data) : PostHandle(UnionHandleType::Transfer, std::move(data)) {}
    void SetSelfInfo() override {
        _targetBefore = _handleData.Position;
        _handleData.Position = UnionMemberType::Chief;
        _desc = UnionText("UI.union.handle.transfer", Short(_handleData.MName, 6));
        _tittle = UnionText("UI.union.handle.transferTittle");
        _topTips = UnionText("UI.union.handle.transferSucc");
    }
    void SetSysInfo() override { SetTime(); }
    // SysHandType maps no push to Transfer, so this handle stems from the player's own choice and
    // has no push to process.
    void SysProcessData() override {}
    void SysFinishHandle(Callback callBack) override { UnionHandleBase::SysFinishHandle(std::move(callBack)); }

protected:
    void ApplyReply(const Json& reply) override {
        const std::int32_t p = DataInt(reply, "position");
        // Position 1 confirms that the other member is now chief. The local group binding is reset
        // and the player becomes deputy before the other member's change is announced.
        if (p == 1) {
            UnionGroupMgr::Instance()->GroupData.ResetData();
            EventCenter::Invoke(EventNames::PositionChangeSelf, UnionMemberType::Deputy);
        }
        EventCenter::Invoke(EventNames::PositionChangeMember, PositionChange(_handleData.UId, p));
    }
};

class FireHandle final : public PostHandle {
public:
    explicit FireHandle(HandleData data) : PostHandle(UnionHandleType::Fire, std::move(data)) {}
    void SetSelfInfo() override {
        _targetBefore = _handleData.Position;
        _desc = UnionText("UI.union.handle.fire", Short(_handleData.MName, 6));
        _tittle = UnionText("UI.union.handle.fireTittle");
        auto* mgr = UnionManager::Instance();
        // The counter shows removals made against the limit, in the form "2/5". The success tip is
        // set in this branch too, so without it this method leaves ShowTopTips no text.
        if (mgr && mgr->ShowHandleTips()) {
            const std::string counter = std::to_string(UnionData::Instance()->MyData->Kicking) + "/" + std::to_string(Limit());
            _tips = UnionText("UI.union.handle.fireTips", PositionName(Self().GetMemberType()), counter);
            _topTips = UnionText("UI.union.handle.fireSucc");
        }
    }
    void SetSysInfo() override {
        SetTime();
        _desc = UnionText("UI.union.jobchange.kicking", UnionData::Instance()->MyData->Name);
        _msg = UnionText("ui.union.handle.fireSys", Short(_handleData.MName, 5));
    }
    void SysProcessData() override {
        if (IsMySelf()) {
            // The player learns of the removal on the next visit of the union page.
            if (auto* mgr = UnionManager::Instance()) mgr->BeKickOutUnion = 1;
            EventCenter::Invoke(EventNames::UnionQuit, false);  // removed, not left
        } else {
            EventCenter::Invoke(EventNames::UnionMemberExit, _handleData.UId);
        }
    }
    bool SelfFinishHandle(Callback callBack) override {
        _CloseCallBack = std::move(callBack);
        if (!Allowed()) return false;
        // The chief is tested first because Limit() would give them the elder number. For the
        // others the count must be below the limit: with a limit of 5, a count of 4 sends the
        // request and a count of 5 shows the tip.
        if (Self().GetMemberType() != UnionMemberType::Chief && UnionData::Instance()->MyData->Kicking >= Limit()) {
            TopTip::ShowTopTip(UnionText("ui.union.handle.noFireNum"), 2);
            return false;
        }
        Send();
        return true;
    }
    void SysFinishHandle(Callback callBack) override {
        UnionHandleBase::SysFinishHandle(std::move(callBack));
        EventCenter::Invoke(EventNames::CloseUnion);
    }

private:
    // Elders and every position below a deputy share the elder limit.
    static std::int32_t Limit() {
        return Self().GetMemberType() == UnionMemberType::Deputy ? UnionDefine::DeptyFireNum : UnionDefine::ElderFireNum;
    }
    void SendRequest() override {
        UnionRequest::UnionKickingRequest(_handleData.UId, UnionData::Instance()->UnionId(), Reply());
    }
    void ApplyReply(const Json& reply) override {
        // The server's count replaces the local one instead of adding 1 to it, so a stale local
        // count is corrected. The member who goes is likewise taken from the reply, by its "fuid".
        UnionData::Instance()->MyData->SetKicking(DataInt(reply, "kickCount"));
        EventCenter::Invoke(EventNames::UnionMemberExit,
                            static_cast<UserId>(JsonUtils::GetLong(JsonUtils::GetJson(reply, "data"), "fuid")));
    }
};

class ExitHandle final : public PostHandle {
public:
    explicit ExitHandle(HandleData data) : PostHandle(UnionHandleType::Exit, std::move(data)) {}
    void SetSelfInfo() override {
        const auto& mine = *UnionData::Instance()->MyData;
        // The exit texts name the union and not the member, so MName is overwritten here. When the
        // player is the one member left, the wording changes to that of breaking up the union.
        _handleData.MName = mine.Name;
        const bool last = mine.GetMemberData().size() == 1;
        _desc = UnionText(last ? "UI.union.handle.exitBreak" : "UI.union.handle.exit", Short(_handleData.MName, 6));
        _tittle = UnionText(last ? "UI.union.handle.exitBreakTittle" : "UI.union.handle.exitTittle");
        _tips = UnionText("UI.union.handle.exitTip");
        _topTips = UnionText("UI.union.handle.exitSucc");
    }
    void SetSysInfo() override {
        SetTime();
        _msg = UnionText("ui.union.handle.exitSys", Short(_handleData.MName, 5));
    }
    void SysProcessData() override { EventCenter::Invoke(EventNames::UnionMemberExit, _handleData.UId); }
    // Allowed() has no case for Exit and would refuse it, so the right to leave is read from the
    // own position instead.
    bool SelfFinishHandle(Callback callBack) override {
        _CloseCallBack = std::move(callBack);
        // A chief hands the union over before leaving it, unless they are its last member.
        if (!Self().IsCanQuitUnion()) return false;
        if (Self().GetMemberType() == UnionMemberType::Chief && UnionData::Instance()->MyData->GetMemberData().size() > 1)
            return false;
        Send();
        return true;
    }
    void SysFinishHandle(Callback callBack) override { UnionHandleBase::SysFinishHandle(std::move(callBack)); }

private:
    void SendRequest() override { UnionRequest::UnionQuitRequest(UnionData::Instance()->UnionId(), Reply()); }
    void ApplyReply(const Json&) override {
        // True marks the player's own departure, against the false that FireHandle sends for a
        // removal.
        EventCenter::Invoke(EventNames::UnionQuit, true);
        UnionLevelUp::SaveLocalLevel(0);
    }
};

class JoinHandle final : public PostHandle {
public:
    explicit JoinHandle(HandleData data) : PostHandle(UnionHandleType::Join, std::move(data)) {}
    void SetSelfInfo() override {}
    void SetSysInfo() override {
        SetTime();
        if (IsMySelf()) {
            _desc = UnionText("ui.union.handle.SysagreeJoin", Short(_handleData.UnionName, 6));
            // This runs while the info is being constructed, so the own union id is already the
            // new one when SysProcessData raises UnionJoin.
            UnionData::Instance()->SetUnionId(_handleData.UnionId);
        } else {
            _desc = UnionText("UI.union.jobchange.join", Short(_handleData.MName, 6));
        }
        // The chat line names the player who joined in both cases, unlike _desc, which names the
        // union when the player is the one joining.
        _msg = UnionText("UI.union.jobchange.join", Short(_handleData.MName, 5));
    }
    void SysProcessData() override {
        if (IsMySelf())
            EventCenter::Invoke(EventNames::UnionJoin, _handleData.UnionId);
        else
            EventCenter::Invoke(EventNames::UnionMemberJoin);
    }
    bool SelfFinishHandle(Callback callBack) override {
        _CloseCallBack = std::move(callBack);
        // Joining is not confirmed by this route: nothing is sent. The handle does its work for a
        // push, through SysProcessData and SysFinishHandle.
        return false;
    }
    void SysFinishHandle(Callback callBack) override {
        UnionHandleBase::SysFinishHandle(std::move(callBack));
        EventCenter::Invoke(EventNames::OpenUnion, _handleData.UnionId);
    }
};

// A push value that must be a whole number: a JSON integer that fits 32 bits.
bool StrictInt(const Json& push, const char* key, std::int32_t& out) {
    if (!push.is_object() || !push.contains(key)) return false;
    const Json& value = push[key];
    if (!value.is_number_integer()) return false;
    // 3000000000 is a JSON integer but exceeds the 32-bit maximum of 2147483647, so it is refused.
    // On failure out keeps its earlier value.
    const auto v = CheckedInteger<std::int32_t>(value);
    if (v) out = *v;
    return v.has_value();
}

// A push value that names a player: a JSON integer (player ids are 64-bit).
bool StrictUid(const Json& push, const char* key, UserId& out) {
    if (!push.is_object() || !push.contains(key)) return false;
    const Json& value = push[key];
    if (!value.is_number_integer()) return false;
    const auto v = CheckedInteger<UserId>(value);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace

// ---- HandleData ----

void HandleData::PareMemberData(const UnionMemberData* member) {
    // Without a member the fields keep their defaults, and the type stays as the caller set it.
    // With one, the name is cut to 6 here, before SetSelfInfo cuts it again for its text.
    if (!member) return;
    UId = member->BaseData.Uid;
    MName = Short(member->BaseData.Name, 6);
    Position = member->GetMemberType();
}

bool HandleData::PareJsonData(const Json& push) {
    // The two ids must be JSON integers, while the position may also come as text. A false return
    // makes CreateUnionHandleJson discard the data, so fields filled before the failure are not
    // used.
    if (!StrictInt(push, "familyId", UnionId) || !StrictUid(push, "memberId", UId)) return false;
    if (!push.contains("position")) return false;
    const Json& position = push["position"];
    std::int32_t p = 0;
    if (position.is_string()) {
        const std::string text = position.get<std::string>();
        if (text.empty()) {
            p = static_cast<std::int32_t>(UnionMemberType::Member);
        } else {
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), p);
            // The whole text must be a number: "2" gives 2, whereas parsing "2a" stops before the
            // "a" and the push is refused.
            if (ec != std::errc() || end != text.data() + text.size()) return false;
        }
    } else if (!StrictInt(push, "position", p)) {
        return false;
    }
    Position = static_cast<UnionMemberType>(p);
    MName = JsonUtils::GetString(push, "name");
    UnionName = JsonUtils::GetString(push, "familyName");
    // An unknown type does not fail the parsing; it becomes None, for which CreateUnionHandle
    // returns null.
    HandleType = SysHandType(JsonUtils::GetString(push, "type"), JsonUtils::GetString(push, "typeposition"));
    return true;
}

UnionHandleType HandleData::SysHandType(const std::string& type, const std::string& typeposition) {
    if (type == "Kicking") return UnionHandleType::Fire;
    if (type == "Appoint") {
        if (typeposition == "up") return UnionHandleType::Post;
        if (typeposition == "down") return UnionHandleType::Demation;
        return UnionHandleType::None;
    }
    if (type == "AgreeJoin") return UnionHandleType::Join;
    if (type == "quit") return UnionHandleType::Exit;
    return UnionHandleType::None;
}

// ---- UnionHandleBase ----

bool UnionHandleBase::IsMySelf() const { return Global::userData && _handleData.UId == Global::userData->uid; }

void UnionHandleBase::SetTime() { _time = UnionUtils::LocalNowText("%Y-%m-%d %H:%M:%S"); }

bool UnionHandleBase::Allowed() const {
    const auto& own = UnionData::Instance()->SelfData;
    if (!own->Position) return false;
    // The rights are asked about _targetBefore, so SetSelfInfo must have run first. Exit and Join
    // fall to the default; their handles override SelfFinishHandle and do not ask here.
    switch (_handleType) {
        case UnionHandleType::Post: return own->Position->Post(_targetBefore);
        case UnionHandleType::Demation: return own->Position->Demation(_targetBefore);
        case UnionHandleType::Fire: return own->Position->Fire(_targetBefore);
        case UnionHandleType::Transfer: return own->Position->Transfer(_targetBefore);
        default: return false;
    }
}

void UnionHandleBase::Send() { SendRequest(); }

void UnionHandleBase::Invoke() {
    // The callback is moved out and the member cleared before the call, so a callback that leads
    // back here cannot run twice. The explicit null is needed because a moved-from std::function
    // may still hold something.
    Callback callBack = std::move(_CloseCallBack);
    _CloseCallBack = nullptr;
    if (callBack) callBack();
}

void UnionHandleBase::OnRefreshInfoCallBack(const std::shared_ptr<Json>& reply) {
    if (!reply) {
        // A lost reply: the confirm goes without the success tip, so it cannot send the same
        // action again; the union is read back.
        if (UnionRequest::ReadingBackLostReply(nullptr)) {
            _CloseCallBack = nullptr;
            if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UnionMemberHandlePanel);
        }
        return;
    }
    // The reply's changes and events go first, so the callback finds the new state.
    ApplyReply(*reply);
    Invoke();
}

// ---- infos ----

bool HandleInfoBase::IsSelfExit() const { return HandleType() == UnionHandleType::Exit && IsMySelf(); }

UnionSelfHandleInfo::UnionSelfHandleInfo(UnionHandleType type, const UnionMemberData* member) {
    _sourceType = HandleSourceType::Self;
    _handleBase = UnionHandleProxy::CreateUnionHandleMemberData(type, member);
    // This must run once per handle: a second call on a promotion or demotion would shift the
    // position by another step.
    if (_handleBase) _handleBase->SetSelfInfo();
}

bool UnionSelfHandleInfo::FinishHandle(UnionHandleBase::Callback callBack) {
    return _handleBase && _handleBase->SelfFinishHandle(std::move(callBack));
}

void UnionSelfHandleInfo::ShowTopTips() {
    if (_handleBase && !_handleBase->GetTopTips().empty()) TopTip::ShowTopTip(_handleBase->GetTopTips(), 2);
}

UnionSysHandleInfo::UnionSysHandleInfo(const Json& push) {
    _sourceType = HandleSourceType::System;
    _handleBase = UnionHandleProxy::CreateUnionHandleJson(push);
    // Even this step can change shared state, since a join of the player writes the own union id.
    if (_handleBase) _handleBase->SetSysInfo();
}

void UnionSysHandleInfo::ProcessData() {
    if (_handleBase) _handleBase->SysProcessData();
}

bool UnionSysHandleInfo::FinishHandle(UnionHandleBase::Callback callBack) {
    if (!_handleBase) return false;
    _handleBase->SysFinishHandle(std::move(callBack));
    return true;
}

// ---- proxy and controller ----

std::shared_ptr<UnionHandleBase> UnionHandleProxy::CreateUnionHandleMemberData(UnionHandleType type,
                                                                               const UnionMemberData* member) {
    HandleData data;
    data.HandleType = type;
    data.PareMemberData(member);
    return CreateUnionHandle(std::move(data));
}

std::shared_ptr<UnionHandleBase> UnionHandleProxy::CreateUnionHandleJson(const Json& push) {
    HandleData data;
    if (!data.PareJsonData(push)) return nullptr;
    return CreateUnionHandle(std::move(data));
}

std::shared_ptr<UnionHandleBase> UnionHandleProxy::CreateUnionHandle(HandleData data) {
    std::shared_ptr<PostHandle> handle;
    switch (data.HandleType) {
        case UnionHandleType::Post: handle = std::make_shared<PostHandle>(std::move(data)); break;
        case UnionHandleType::Demation: handle = std::make_shared<DemationHandle>(std::move(data)); break;
        case UnionHandleType::Fire: handle = std::make_shared<FireHandle>(std::move(data)); break;
        case UnionHandleType::Transfer: handle = std::make_shared<TransferHandle>(std::move(data)); break;
        case UnionHandleType::Exit: handle = std::make_shared<ExitHandle>(std::move(data)); break;
        case UnionHandleType::Join: handle = std::make_shared<JoinHandle>(std::move(data)); break;
        default: return nullptr;
    }
    // The weak pointer can be set only once a shared pointer owns the handle, so it is done here
    // and not in the constructor. The local is a PostHandle pointer because self_ is declared
    // there.
    handle->self_ = handle;
    return handle;
}

std::shared_ptr<HandleInfoBase> UnionHandleController::AddSelf(UnionHandleType type, const UnionMemberData* member) {
    // ShowHandleConfirm takes no argument, so InfoBase has to hold the new info before the call.
    // An earlier info is replaced, and its handle is released unless someone else still holds it.
    InfoBase = std::make_shared<UnionSelfHandleInfo>(type, member);
    Services::Get<IUnionWindows>().ShowHandleConfirm();
    return InfoBase;
}

std::shared_ptr<HandleInfoBase> UnionHandleController::AddSystem(std::shared_ptr<HandleInfoBase> info) {
    InfoBase = std::move(info);
    Services::Get<IUnionWindows>().ShowHandleConfirm();
    return InfoBase;
}

// ---- pushes ----

void UnionSystemMessage::PositionMessage(const Json& push) {
    if (UnionDefine::IsUnionOpen) PositionHandler(push);
}

void UnionSystemMessage::PositionHandler(const Json& push) {
    auto info = std::make_shared<UnionSysHandleInfo>(push);
    // A push that could not be parsed, or whose type is unknown, has no handle and ends here.
    if (!info->Handle()) return;
    // The player's own exit is already applied by ExitHandle::ApplyReply, so its push is not
    // processed a second time.
    if (info->IsSelfExit()) return;
    UnionManager* mgr = UnionManager::Instance();
    if (!mgr) return;
    const bool panel = mgr->IsUnionPanel();
    if (info->IsMySelf() && panel) {
        // With the panel open, a change to the player opens the confirm window, except a join
        // while ApplyUnionApproveType is AnyOne. With it closed a red mark is set instead, whoever
        // the push is about; a change to another member while it is open does neither.
        const bool shownJoin =
            info->HandleType() == UnionHandleType::Join && mgr->ApplyUnionApproveType == UnionApproveType::AnyOne;
        if (!shownJoin) mgr->HandleController->AddSystem(info);
    } else if (!panel) {
        mgr->RedController->AddRed(UnionRedType::SystemMssage, true);
    }
    // The type and the chat line are taken before ProcessData raises its events, so what follows
    // rests on the push as it was prepared.
    const UnionHandleType type = info->HandleType();
    const std::string line = info->GetMsg();
    info->ProcessData();
    if (MyChatMgr* chat = MyChatMgr::Instance()) chat->ExternalAddUnionSystemMsg(ChatRoomType::Union, line);
    // Joins and exits alone have the union information loaded again. The manager is looked up anew
    // because listeners have run since mgr was fetched.
    if (type == UnionHandleType::Exit || type == UnionHandleType::Join)
        if (auto* again = UnionManager::Instance()) again->InitInformation();
}

}  // namespace game

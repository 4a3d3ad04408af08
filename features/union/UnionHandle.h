#pragma once
// Member actions and position pushes. A handle builds the texts of the confirm window,
// sends its action's request and applies the reply (a player action, Self), or turns a
// "family" push about a promotion, demotion, removal, join or leave into a notice, a
// system line in the union room and events (System).
//
// A player action is checked against the player's own position, taken only from the own
// member record: an action the rights table does not allow on that member is refused
// without a request, so a member never acts at or above their own position.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "features/union/UnionTypes.h"

namespace game {

class UnionMemberData;

enum class UnionHandleType : std::int32_t {
    None = 0,
    Post = 1,
    Demation = 2,
    Fire = 3,
    Transfer = 4,
    Exit = 5,
    JobChange = 6,
    Join = 7,
    Fireed = 8
};
enum class HandleSourceType : std::int32_t { Self = 0, System = 1 };

struct HandleData {
    UserId UId = 0;
    std::int32_t UnionId = 0;
    UnionHandleType HandleType = UnionHandleType::None;
    UnionMemberType Position = UnionMemberType::Member;
    std::string UnionName;
    std::string MName;

    void PareMemberData(const UnionMemberData* member);
    // False for a push whose "familyId", "memberId" or "position" is missing or of the
    // wrong type (an empty "position" is Member).
    bool PareJsonData(const Json& push);
    static UnionHandleType SysHandType(const std::string& type, const std::string& typeposition);
};

class UnionHandleBase {
public:
    using Callback = std::function<void()>;
    explicit UnionHandleBase(UnionHandleType type, HandleData data) : _handleType(type), _handleData(std::move(data)) {}
    virtual ~UnionHandleBase() = default;

    bool IsMySelf() const;
    UnionHandleType HandleType() const { return _handleType; }
    const HandleData& Data() const { return _handleData; }
    const std::string& GetDesc() const { return _desc; }
    const std::string& GetTips() const { return _tips; }
    const std::string& GetTopTips() const { return _topTips; }
    const std::string& GetTime() const { return _time; }
    const std::string& GetMsg() const { return _msg; }
    const std::string& GetTittle() const { return _tittle; }
    bool HasPendingCallback() const { return static_cast<bool>(_CloseCallBack); }
    void SetTime();

    virtual void SetSelfInfo() {}
    virtual void SetSysInfo() {}
    virtual void SysProcessData() {}
    // Sends the action's request; false when refused before sending.
    virtual bool SelfFinishHandle(Callback callBack) {
        _CloseCallBack = std::move(callBack);
        return true;
    }
    virtual void SysFinishHandle(Callback callBack) { _CloseCallBack = std::move(callBack); }
    // The action's reply (null after an error the request layer already showed).
    virtual void OnRefreshInfoCallBack(const std::shared_ptr<Json>& reply);

protected:
    // Whether the player's own position allows this action on the member.
    bool Allowed() const;
    void Send();
    void Invoke();
    virtual void SendRequest() {}
    virtual void ApplyReply(const Json&) {}

    UnionHandleType _handleType;
    std::string _time, _desc, _tips, _topTips, _tittle, _msg;
    HandleData _handleData;
    Callback _CloseCallBack;
    // The position the member held before the action (the rights check's target).
    UnionMemberType _targetBefore = UnionMemberType::Member;
};

class HandleInfoBase {
public:
    virtual ~HandleInfoBase() = default;
    HandleSourceType SourceType() const { return _sourceType; }
    const std::shared_ptr<UnionHandleBase>& Handle() const { return _handleBase; }
    bool IsSelfExit() const;
    bool IsMySelf() const { return _handleBase && _handleBase->IsMySelf(); }
    UnionHandleType HandleType() const { return _handleBase ? _handleBase->HandleType() : UnionHandleType::None; }
    std::string GetDesc() const { return _handleBase ? _handleBase->GetDesc() : std::string(); }
    std::string GetTips() const { return _handleBase ? _handleBase->GetTips() : std::string(); }
    std::string GetTime() const { return _handleBase ? _handleBase->GetTime() : std::string(); }
    std::string GetMsg() const { return _handleBase ? _handleBase->GetMsg() : std::string(); }
    std::string GetTittle() const { return _handleBase ? _handleBase->GetTittle() : std::string(); }
    virtual void ProcessData() {}
    virtual bool FinishHandle(UnionHandleBase::Callback) { return false; }
    virtual void ShowTopTips() {}

protected:
    HandleSourceType _sourceType = HandleSourceType::Self;
    std::shared_ptr<UnionHandleBase> _handleBase;
};

class UnionSelfHandleInfo final : public HandleInfoBase {
public:
    UnionSelfHandleInfo(UnionHandleType type, const UnionMemberData* member);
    bool FinishHandle(UnionHandleBase::Callback callBack) override;
    void ShowTopTips() override;
};

class UnionSysHandleInfo final : public HandleInfoBase {
public:
    explicit UnionSysHandleInfo(const Json& push);
    void ProcessData() override;
    bool FinishHandle(UnionHandleBase::Callback callBack) override;
};

class UnionHandleProxy {
public:
    static std::shared_ptr<UnionHandleBase> CreateUnionHandleMemberData(UnionHandleType type,
                                                                        const UnionMemberData* member);
    // Null for a push of no handled kind or with malformed keys.
    static std::shared_ptr<UnionHandleBase> CreateUnionHandleJson(const Json& push);
    static std::shared_ptr<UnionHandleBase> CreateUnionHandle(HandleData data);
};

class UnionHandleController {
public:
    std::shared_ptr<HandleInfoBase> InfoBase;
    std::shared_ptr<HandleInfoBase> AddSelf(UnionHandleType type, const UnionMemberData* member);
    std::shared_ptr<HandleInfoBase> AddSystem(std::shared_ptr<HandleInfoBase> info);
};

class UnionSystemMessage {
public:
    void PositionMessage(const Json& push);
    void PositionHandler(const Json& push);
    void ResetData() {}
};

}  // namespace game

#pragma once
// The binding of the player's union to an external chat group: the bound group's id,
// the three binding flags, and the reward of a first binding that the union
// configuration announces. No part of the client binds a group yet, so GroupId stays
// empty until a group service fills it through ParseBindGroupData or SetGroupId.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "core/JsonUtils.h"
#include "core/Owner.h"
#include "core/PlainSingleton.h"
#include "ui/WinClosed.h"

namespace pb {
enum LoginType : int;
}  // namespace pb

namespace game {

class RewardData;
class RewardDetailData;
struct ConfirmOptionParam;

class UnionGroupData {
public:
    static constexpr std::int64_t DefaultBindRewardNum = 50;

    std::shared_ptr<RewardData> _bindGroupReward;
    std::string GroupId;
    bool CanBind = false;
    bool FirstBind = false;
    bool StartToBind = false;

    // "bindDiamond" of the union configuration's "data", one reward item.
    void ParseBindGroupReward(const Json& json);
    void ParseBindGroupData(const Json& json);
    void SetGroupId(std::string id) { GroupId = std::move(id); }
    void SetCreatFinish(std::string groupId) {
        FirstBind = false;
        GroupId = std::move(groupId);
    }
    void SetCanBindFinish() { CanBind = false; }
    std::shared_ptr<RewardDetailData> GetBindGroupReward() const;
    std::int64_t GetBindGroupRewardNum() const;
    void ResetData() {
        CanBind = true;
        StartToBind = false;
        GroupId.clear();
    }
};

class UnionGroupMgr : public PlainSingleton<UnionGroupMgr> {
public:
    static constexpr const char* RemindDayKey = "CanOpenCreateGroupPanel";

    // Made on first use; at "Logout" its state starts afresh. It hears every logout from
    // then on, also after a login's clear of the bus.
    UnionGroupMgr();

    UnionGroupData GroupData;

    // A union-group invitation tapped in the chat: its group is the bound one, or a tip
    // says it is not.
    void JoinGroupFromChat(const std::string& groupId);
    void OpenUIUnionCreateGroupPanelCallBack(const WinClosed<>& closed);
    // Asks whether to unbind the union's group; the callback gets the choice.
    void ShowConfirmUnBindUI(std::function<void(bool)> callBack);
    static ConfirmOptionParam UnBindDialogParam(std::function<void(bool)> callBack);
    // Once a day while no group is bound.
    bool CanRemind();

private:
    void OnLogout(const ::pb::LoginType&);
    void ListenToLogout();

    OwnerToken _owner{this};  // last: its listener goes before the state it reads
};

}  // namespace game

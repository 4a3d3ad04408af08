#pragma once
// The boss raid's friend list (18): the bosses the player's friends and union members
// have summoned, each with its owner, hit points and time left, or the battle's outcome.
// A live boss is joined from its row; a defeated one shows its damage ranking in a small
// detail popup. The rows come from "dungeon/friends" at each opening.
//
// Read first: UIDungeonFriendList::RequestCallback_FriendList, UIDungeonFriendItem::SetData.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/bossraid/DungeonData.h"
#include "screens/events/bossraid/DungeonFriendListSource.h"
#include "ui/WindowBase.h"

namespace game {
class FriendData;
class PlayerInfoUI;
class VirtualList;
class VirtualListItem;
}  // namespace game

namespace game::dungeon {

class DungeonHpManager;

// One friend's boss.
class UIDungeonFriendItem : public engine::Component {
public:
    static constexpr int StatusAlive = 0;
    static constexpr int StatusDefeated = -1;
    static constexpr int StatusFailed = -2;
    static constexpr int TimerFrames = 60;

    // Set by the asset.
    engine::Ref<PlayerInfoUI> _nick;
    engine::Ref<engine::ui::Text> msg;
    engine::Ref<engine::ui::Text> timeText;
    engine::Ref<engine::GameObject> successGo;
    engine::Ref<engine::ui::Text> successText;
    engine::Ref<DungeonHpManager> hp;
    engine::Ref<engine::GameObject> btn;
    engine::Ref<engine::GameObject> detailBtn;
    engine::Ref<engine::GameObject> unionAreaGo;
    engine::Ref<engine::ui::Text> unionName;
    engine::Ref<engine::ui::Image> unionFlag;

    int index = 0;
    std::string dungeonId;
    std::string fbpic;
    std::int32_t totalHp = 0;
    std::int32_t remainHp = 0;
    std::int32_t hasInvite = 0;
    // Unix second at which the boss runs away.
    std::int64_t overStamp = 0;
    // Seconds left when the row was filled.
    std::int64_t time = 0;

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetData(int index, const DungeonFriendsInfo& info, DungeonFriendShowDetail showDetailCallBack);
    int status() const { return mStatus; }
    // Redraws the row for the status.
    void set_status(int value);
    void JoinOthers();
    void ShowDetail(bool show);

    const std::optional<DungeonFriendsInfo>& info() const { return _info; }
    const std::shared_ptr<FriendData>& friendData() const { return _friendData; }

private:
    std::optional<DungeonFriendsInfo> _info;
    std::shared_ptr<FriendData> _friendData;
    DungeonFriendShowDetail _showDetailCallBack;
    int mStatus = StatusAlive;
};

class UIDungeonFriendList : public UIWin {
public:
    static constexpr float DetailMaxHeight = 174;
    static constexpr int DetailFreeRows = 4;

    // Set by the asset.
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Text> tip;
    engine::Ref<engine::GameObject> detail;
    engine::Ref<engine::GameObject> detailList;
    engine::Ref<engine::GameObject> damageItem;
    engine::Ref<engine::GameObject> damageListLoading;
    engine::Ref<engine::GameObject> listIsEmpty;
    engine::Ref<engine::GameObject> listContainer;
    engine::Ref<VirtualList> list;
    // The invite button and the cover behind the detail popup.
    engine::Ref<engine::ui::Button> inviteBtn;
    engine::Ref<engine::ui::Button> hideDetailBtn;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void RequestCallback_FriendList(const Json& json);
    void HandleData(const Json& json);
    void ShowDetail(bool show, const std::optional<DungeonFriendDetail>& detail);
    void DetailItemShow(int index);
    void CreateList(int index);
    void ClickHideEvnt();
    void InviteFriends();
    void OnJoinBattle();

    // The detail popup's layout element, added when the popup has none.
    engine::ui::LayoutElement* DetailLayoutElement();
    const std::vector<DungeonFriendsInfo>& friendsInfo() const { return _friendsInfo; }
    const UIDungeonFriendListNormal* source() const { return IType.get(); }

private:
    engine::Routine Init();
    void HideList();
    void OnRequestItem(VirtualListItem& item);
    int GetTemplateIndex(int index);

    std::vector<DungeonFriendsInfo> _friendsInfo;
    engine::Ref<engine::ui::LayoutElement> mDetailLayoutElement;
    std::shared_ptr<UIDungeonFriendListNormal> IType;
};

}  // namespace game::dungeon

#pragma once
// The searchable friend list built on the virtual list, with one optional trailing row
// that invites friends (or, for a guest, asks to bind an account); the base of its rows;
// and the wrapper a window places where it wants the list.
//
// Rows carry the friend-list entries of core (IFriendEntry), which the friend
// subsystem's records implement.

#include <memory>
#include <string>
#include <vector>

#include "core/FriendEntry.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/PlayerInfoUI.h"

namespace game {

struct VirtualListItem;
class VirtualList;

using FriendEntryPtr = std::shared_ptr<IFriendEntry>;

// The base of the list's rows; feature rows override GetNickData to describe their
// friend.
class FriendsListItem : public engine::Component {
public:
    engine::Ref<PlayerInfoUI> nick;

    // Keeps the entry and shows its name block (an empty one for none).
    virtual void SetData(FriendEntryPtr value);
    virtual PlayerInfoUI::PlayerInfoUIParam GetNickData();
    const FriendEntryPtr& data() const { return _data; }
    // The union block: shown with the shortened name and the flag when the friend is in
    // a union.
    void SetUnion(engine::GameObject* unionRoot, engine::ui::Text* unionName, engine::ui::Image* unionFlag);

protected:
    FriendEntryPtr _data;
};

class FriendsList : public engine::Component {
public:
    static constexpr int FriendRow = 0, InviteRow = 1, ConnectRow = 2;

    engine::Ref<VirtualList> virtualList;
    engine::Ref<engine::ui::InputField> searchInput;
    engine::Ref<engine::ui::Button> clearBtn;
    engine::Ref<engine::GameObject> invitePrefab, connectPrefab;

    // Row assets: 0 the friend row, 1 the invite row, 2 the account-binding row.
    void Initialize(engine::GameObject* itemPrefab, bool showInvite);
    void InitVirtualList();
    template <class T>
    void SetData(const std::vector<std::shared_ptr<T>>& list) {
        _dataList.assign(list.begin(), list.end());
        RebuildForWholeList(false);
    }
    virtual void RebuildForWholeList(bool resetPosition);
    virtual int GetItemPrefabIndex(int index);
    virtual void OnRequestItem(VirtualListItem& item);
    // Offsets of the search field; 0 keeps the asset's value.
    void SetSerachHorizontalPadding(int left, int right);
    void OnSearchTextChange(const std::string& text);
    void OnBtnSearchCleanClick();

    const std::vector<FriendEntryPtr>& dataList() const { return _dataList; }
    const std::vector<FriendEntryPtr>& siftList() const { return _siftList; }
    bool showInvite() const { return _showInvite; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    virtual void OnEnableActive() {}
    virtual void OnDisableActive() {}

private:
    void ScrollToTop();
    // Rows whose friend name or remark name holds the keyword, case ignored, in list order.
    static std::vector<FriendEntryPtr> GetFriendListByName(const std::vector<FriendEntryPtr>& list,
                                                           const std::string& keyword);

    std::vector<FriendEntryPtr> _dataList;
    std::vector<FriendEntryPtr> _siftList;
    bool _showInvite = false;
    bool _bound = false;
};

// Placed where a window wants a friend list: creates the shared list asset on first use.
class FriendsListWrapper : public engine::Component {
public:
    static constexpr const char* FriendListPath = "Common/FriendsList/FriendsList";

    engine::Ref<engine::GameObject> itemPrefab;

    // The list asset, loaded once per process and kept.
    static engine::GameObject* FriendListPrefab();
    FriendsList* friendsList();
    // The flag takes effect only when this call creates the list.
    template <class T>
    void SetData(const std::vector<std::shared_ptr<T>>& list, bool showInvite) {
        _showInvite = showInvite;
        if (FriendsList* friends = friendsList()) friends->SetData(list);
    }
    void SetSerachHorizontalPadding(int left, int right);
    // Forgets the process-wide asset (tests).
    static void Reset();
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline std::shared_ptr<engine::assets::Asset> s_friendListPrefab;
    bool _showInvite = false;
    engine::Ref<FriendsList> _friendsList;
};

}  // namespace game

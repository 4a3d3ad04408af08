#pragma once
// The friends window ("MyFriends/UI_MyFriends"): a popup with two tabs, the free spins
// of the day (send and claim per friend, the daily counter, send-and-claim-all) and the
// private chats with their last message and new-message dot. It is not a numbered
// window: it loads its own asset, keeps one instance and joins the back-key stack by
// events.

#include <any>
#include <functional>
#include <memory>

#include "core/Owner.h"
#include "core/ComponentSingleton.h"
#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/social/IMyFriendsWindow.h"

namespace game {

class GameAssetRequest;
struct FriendDataChange;
class NewMsgInfo;
class Popup;
class TabGroup;
class UIMyFriendsPrivateList;
class UIMyFriendsSpins;
class UIMyFriendsTab;

class UIMyFriends : public ComponentSingleton<UIMyFriends> {
public:
    static constexpr const char* AssetPath = "MyFriends/UI_MyFriends";
    static constexpr const char* WindowName = "UI_MyFriends";

    using ShowType = MyFriendsShowType;

    // Set on the window asset.
    engine::Ref<Popup> popUp;
    engine::Ref<engine::Transform> content;
    engine::Ref<UIMyFriendsTab> tab;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> spinsPref;
    engine::Ref<engine::GameObject> chatListPref;
    engine::Ref<engine::ui::Button> _btnClose;

    // Loads the window when there is none, then shows the tab.
    static engine::Routine Show(ShowType type, bool checkData);
    static engine::Routine Initialize();
    // Plays the hide animation of a shown window; with autoDestroy the instance goes
    // after it and the next Show loads it again.
    static void Hide(bool autoDestroy);

    void ShowPanel(ShowType type, bool checkData);
    ShowType Type() const { return _type; }
    void set_Type(ShowType value);
    void HideAllDetails();
    void HideLoading();
    void OnBtnCloseClick() { Hide(true); }
    // After send-and-claim-all: the tab's dot and every friend row's button.
    void SpinOnHandleAll();

    UIMyFriendsSpins* spins() const { return _spins.get(); }
    UIMyFriendsPrivateList* privateChatList() const { return _privateChatList.get(); }

    void OnAwake() override;
    void Start() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<UIMyFriendsSpins> _spins;
    engine::Ref<UIMyFriendsPrivateList> _privateChatList;
    ShowType _type = ShowType::none;

    static inline std::shared_ptr<GameAssetRequest> s_request;
};

// The tab strip: the free-spin and private-chat tabs and the chat tab's dot.
class UIMyFriendsTab : public GameComponent {
public:
    engine::Ref<UIMyFriends> uiMyFriends;
    engine::Ref<engine::GameObject> chatNotice;

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void Show(UIMyFriends::ShowType showTab);
    void Hide();
    void UpdateNotice();
    void OnTabGroupChanged(int index);
    void ReportTabClick(UIMyFriends::ShowType showTab);
    TabGroup* tabGroup() const { return _tabGroup.get(); }

private:
    void OnNewMsg(const std::shared_ptr<NewMsgInfo>& info);
    void OnDataChange(const FriendDataChange& change);
    void OnNumUpdate() { UpdateNotice(); }

    engine::Ref<TabGroup> _tabGroup;
};

// The friends window's prefab builders, under their asset paths.
void RegisterMyFriendsPrefabs();

// Provides IMyFriendsWindow over UIMyFriends' Show and Hide, for `owner`'s life.
void ProvideMyFriendsWindow(Owner owner);

}  // namespace game

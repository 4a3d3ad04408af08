#pragma once
// The free-spin tab of the friends window: one row per friend with a send or claim
// button, invite (or, for a guest, bind-account) rows after them, the counter of spins
// claimed today, the fly text of spins gained and the send-and-claim-all bar.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/GameComponent.h"
#include "core/UserId.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class FriendData;
class FriendSendEnergyData;
class FriendSpinPanelBase;
class FriendSrcIcon;
class PlayerInfoUI;
class UIMyFriends;
class UIMyFriendsFootDespose;
class VirtualList;
class VirtualListItem;

namespace map {
class HeadClickUtils;
}

class UIMyFriendsSpins : public GameComponent {
public:
    static constexpr const char* CounterFormat = "{0}/{1}";
    static constexpr const char* NoManagerCounter = "0/50";
    static constexpr const char* FlyFormat = "#+{0}";
    static constexpr float FlySeconds = 1.5f;
    static constexpr float FlyX = 95, FlyY = -160;

    // Set on the tab body's asset.
    engine::Ref<VirtualList> _virtualList;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<UIMyFriendsFootDespose> footDespose;
    engine::Ref<engine::ui::Text> claimSpin;
    engine::Ref<engine::ui::Text> claimSpinTop;
    engine::Ref<engine::GameObject> _spinNotice;

    void Show(UIMyFriends* uiMyFriends, std::function<void()> showContentCallBack);
    void Hide();
    void RefreshPanel();
    // The fly text of `num` spins, at a row's height or, without one, at its own place.
    engine::Routine ShowClaimSpins(int num, engine::Transform* pos);
    void UpdateSpinNotice();
    void RefreshClaimSpinTipText();
    // The one fly text of all rows: a new one stops the one that runs.
    void StartClaimSpins(int num, engine::Transform* pos);

    FriendSpinPanelBase* panel() const { return _content.get(); }
    UIMyFriends* window() const { return _window.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnComponentDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnShowContentCallBack();
    void OnFriendListChanged();
    engine::Routine RebuildWhenLoaded();
    void InitFriendRow(VirtualListItem& item, UserId uid);

    engine::Ref<UIMyFriends> _window;
    std::function<void()> showContentCallBack;
    std::shared_ptr<FriendSpinPanelBase> _content;
    engine::RoutineHandle _flyText;
};

// The send-and-claim-all bar.
class UIMyFriendsFootDespose : public engine::Component {
public:
    engine::Ref<UIMyFriends> uiMyFriends;
    engine::Ref<UIMyFriendsSpins> uiSpins;
    engine::Ref<engine::ui::Button> _btnAll;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void Show();
    void Hide();
    void OnDisposeAllSpinsClick();

private:
    std::int64_t _energy = 0;
};

// One friend's row of the free-spin tab.
class UIMyFriend : public engine::Component {
public:
    enum class FunctionEnum { SendEngry = 1, TradePuzzle = 2, Dungeon = 3, AngryBird = 4 };
    static constexpr int NameLengthLimit = 4;

    // Set on the row's asset.
    engine::Ref<PlayerInfoUI> _rectNick;
    engine::Ref<FriendSrcIcon> _src;
    engine::Ref<map::HeadClickUtils> _headClick;
    engine::Ref<engine::GameObject> _newSignGo;
    engine::Ref<engine::ui::Text> _online;
    engine::Ref<engine::ui::Image> _imgSpin;
    engine::Ref<engine::ui::Button> _btnSpin;
    std::shared_ptr<engine::assets::Sprite> _spriteCanClaim, _spriteCanSend, _spriteReceived, _spriteDone;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void Init(UserId uid, UIMyFriendsSpins* uiSpins);
    void SetHeadClick();
    void UpdateComponents();
    void OnBtnClaimClick();
    void OnClaimCallBack(bool succ);
    void OnSendCallBack(bool succ);
    void DataChangeCallBack(bool succ);
    static void ReportFriendFunctionUse(FunctionEnum function);

    std::shared_ptr<FriendSendEnergyData> data() const;
    std::shared_ptr<FriendData> Friend() const;
    UserId uid() const { return _uid; }
    bool isRequesting() const { return _isRequesting; }

private:
    UserId _uid = 0;
    bool _isRequesting = false;
    engine::Ref<UIMyFriendsSpins> _uiSpins;
};

// The guest's bind-account row.
class UIFriendPanelBindAccountItem : public GameComponent {
public:
    engine::Ref<engine::ui::Button> _buttonBindAccount;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnButtonBindAccountClick();
};

}  // namespace game

#pragma once
// The boss raid's battle overlay, one live instance made from its window asset when a
// battle's assets load and destroyed on "ExitDungeon": the participants' damage ranking,
// the battle's remaining time, the shells left of the day's allowance, the shells' quick
// buy and, in the player's own battle, the invitation of friends or the union.
//
// Read first: UIDungeonBattle::RefreshView, UIDungeonBattle::InviteFriends.

#include <any>
#include <memory>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/bossraid/DungeonData.h"

namespace game {
class FriendData;
class GameAssetRequest;
class IFriendEntry;
}  // namespace game

namespace game::dungeon {

// One row of the damage ranking.
class UIDungeonFriendDamageItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _damageText;
    engine::Ref<engine::ui::Text> _nickText;
    engine::Ref<engine::anim::Animator> _cannonIcon;
    // A highlighted copy of the name, shown when this participant raised the extra reward.
    engine::Ref<engine::GameObject> _nickEffectGo;

    const DungeonDamageInfo& DamageInfo() const { return _damageInfo; }
    void Init(const DungeonDamageInfo* info, bool damageChange);
    void PlayExtraRewardEffect();
    void RemapReferences(const engine::CloneMap& map) override;

private:
    DungeonDamageInfo _damageInfo;
};

class UIDungeonBattle : public ComponentSingleton<UIDungeonBattle> {
public:
    static constexpr const char* DungeonBattleUIPath = "DynamicModules/Dungeon/Other/UI_DungeonBattle";
    static constexpr const char* DamageItemPath = "DynamicModules/Dungeon/Other/UI_DungeonFriendDamageItem";
    static constexpr const char* LogTag = "UIDungeonBattle";
    static constexpr int TimeRefreshFrames = 30;
    static constexpr float SlideSeconds = 0.4f;
    static constexpr float ListHideRise = 350;
    static constexpr float ShellHideShift = 110;
    static constexpr float TipSeconds = 2;

    engine::Ref<engine::GameObject> extraRewardDesc;
    engine::Ref<engine::GameObject> list;
    engine::Ref<engine::ui::Text> timeRemainText;
    engine::Ref<engine::ui::Text> shellNum;
    engine::Ref<engine::ui::Text> extraRewardText;
    engine::Ref<engine::GameObject> inviteBtn;
    engine::Ref<engine::anim::SkeletonAnimation> skeleton;
    engine::Ref<engine::GameObject> extraReward;
    engine::Ref<engine::ui::RectTransform> listUI;

    // Loads the row template and the overlay; nothing when one lives.
    static engine::Routine Init();
    // The row template while the overlay's assets are held.
    static engine::GameObject* Item();

    void OnAwake() override;
    void OnDestroyed() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetVisible(bool value);
    void Show();
    void Hide();
    void RefreshView();
    engine::GameObject* Container();
    bool visible() const { return _visible; }
    // The rows in their order under the list.
    std::vector<UIDungeonFriendDamageItem*> Rows() const;
    // How often the extra-reward effect started.
    int extraRewardPlays() const { return _extraRewardPlays; }

    // Bound to the overlay's controls.
    void InviteFriend();
    void QuickPay();
    void OnClickExtraReward();
    void HideExtraReward();
    void PlayExtraRewardEffect();

    // The invitation through the shared ask-for-help window.
    engine::Routine ShowList();
    void InviteFriends(const std::vector<std::shared_ptr<IFriendEntry>>& friends);
    void OnSendClickUnionAssist();
    void RequestCallback_InviteFriend(const Json& reply);

private:
    void OnExtraVisible(bool value) { SetVisible(value); }
    void OnExitDungeonBattle() { SetVisible(false); }
    void OnExitDungeon();
    engine::Routine PlaySkeleton();

    bool _visible = false;
    int _currentExtraReward = 0;
    int _extraRewardPlays = 0;
    engine::Ref<engine::GameObject> _container;
    engine::Vector2 _listVisiblePos, _listHidePos, _shellUIVisiblePos, _shellUIHidePos;
    std::vector<std::shared_ptr<FriendData>> _friendList;
};

}  // namespace game::dungeon

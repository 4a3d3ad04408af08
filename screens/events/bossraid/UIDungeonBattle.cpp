/*
 * Runs the battle overlay from loading to teardown. Init loads the row template and then the
 * overlay, and OnAwake records the slide positions, subscribes to events and asks SetVisible to
 * choose between Show and Hide. RefreshView copies the raid manager's damage list and shell count
 * into the view and uses up the list's change flags. An invitation passes from InviteFriend
 * through ShowList to InviteFriends, which fills _friendList for the reply handler to use and
 * clear. The two asset requests are shared statics that live until OnDestroyed unloads them.
 */
#include "screens/events/bossraid/UIDungeonBattle.h"

#include <algorithm>
#include <string>

#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/DaySignUtils.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Listen.h"
#include "core/ProcessState.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/chat/AdditionalChatMgr.h"
#include "features/chat/MyChatMgr.h"
#include "screens/events/bossraid/BindButton.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/shop/IShopWindows.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/PlatformSocialSwitchConfig.h"
#include "features/social/PlatformSocialTypes.h"
#include "features/union/UnionManager.h"
#include "report.pb.h"
#include "state/GameStateMgr.h"
#include "ui/AskHelpWinParams.h"
#include "ui/ShareTypes.h"
#include "ui/UIAskForHelp.h"
#include "ui/WindowManager.h"

namespace game::dungeon {

namespace {

// The same key is used to test and to mark the day's union call, so changing it in one place would
// break the limit of one call a day.
constexpr const char* UnionDayKey = "SendDungeonHelpToUnion";

// Keeps the row template's request reachable for as long as rows may be cloned from it. Init fills
// the slot, and OnDestroyed unloads and empties it.
std::shared_ptr<GameAssetRequest>& ItemRequest() {
    static std::shared_ptr<GameAssetRequest> request;
    // A local static, so the reset handler is registered once, on first use, however often the
    // slot is asked for.
    [[maybe_unused]] static const bool joined = ProcessState::Join("UIDungeonBattle ItemRequest", [] { request = {}; });
    return request;
}
std::shared_ptr<GameAssetRequest>& BattleRequest() {
    static std::shared_ptr<GameAssetRequest> request;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("UIDungeonBattle BattleRequest", [] { request = {}; });
    return request;
}

// Null passes through, so lookups can be chained and tested once at the end.
engine::ui::RectTransform* Rect(engine::GameObject* go) {
    return go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// The shell panel: the first child of the container.
engine::ui::RectTransform* ShellPanel(engine::GameObject* container) {
    if (!container || container->transform().childCount() == 0) return nullptr;
    return Rect(&container->transform().GetChild(0)->gameObject());
}

DungeonMgr* Raid() { return DungeonMgr::Instance(); }

// A missing manager counts as not being in a union.
bool InUnion() {
    const UnionManager* unions = UnionManager::Instance();
    return unions && unions->IsJoinUnion();
}

}  // namespace

// ---- one row ----

void UIDungeonFriendDamageItem::Init(const DungeonDamageInfo* info, bool damageChange) {
    if (!info) return;
    // A copy, so the row still knows its uid when the manager's list is reordered and RefreshView
    // looks for the row again.
    _damageInfo = *info;
    // Without a language controller the name is shortened as in an alphabetic language.
    const bool alphabetic = !LanguageController::Instance() || LanguageController::Instance()->IsCurrentAlphabeticLanguage();
    if (_nickText) _nickText->set_text(Utils::ShortenNick(info->name, 3, alphabetic));
    if (_damageText) _damageText->set_text(std::to_string(info->damage));
    // Triggered only for changed damage; an ordinary refresh that rewrites the same number leaves
    // the icon still.
    if (damageChange && _cannonIcon) _cannonIcon->SetTrigger("show");
}

void UIDungeonFriendDamageItem::PlayExtraRewardEffect() {
    if (!_nickEffectGo) return;
    // The text is filled in before the effect is activated, so it never appears with an earlier
    // name. It copies the name as already shortened by Init, which therefore has to run first.
    if (auto* copy = _nickEffectGo->GetComponentInChildren<engine::ui::Text>(true); copy && _nickText)
        copy->set_text(_nickText->text());
    _nickEffectGo->SetActive(true);
}

// Points the references at the clone's own objects. A new reference set in the prefab needs a line
// here too, or a clone would keep using the template's object.
void UIDungeonFriendDamageItem::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _damageText);
    engine::Remap(map, _nickText);
    engine::Remap(map, _cannonIcon);
    engine::Remap(map, _nickEffectGo);
}

// ---- the overlay ----

engine::Routine UIDungeonBattle::Init() {
    if (Instance()) co_return;
    // The template is loaded before the overlay because OnAwake can show the overlay at once, and
    // RefreshView then needs Item() to make rows.
    auto item = GameAssets::LoadAsync<engine::assets::Prefab>(DamageItemPath);
    ItemRequest() = item;
    co_await item;
    if (!item->Error().empty() || !item->Get<engine::assets::Prefab>()) {
        KTDebug::LogError(LogTag, "the damage row did not load");
        co_return;
    }
    auto overlay = GameAssets::LoadAsync<engine::assets::Prefab>(DungeonBattleUIPath);
    BattleRequest() = overlay;
    co_await overlay;
    auto prefab = overlay->Get<engine::assets::Prefab>();
    if (!overlay->Error().empty() || !prefab || !prefab->gameObject()) {
        KTDebug::LogError(LogTag, "the battle overlay did not load");
        co_return;
    }
    // Asked again because another call may have created the overlay during the two waits; without
    // this check a second one would appear.
    if (Instance()) co_return;
    engine::Instantiate(*prefab->gameObject());
}

// Null before the template has loaded, after a failed load and after teardown. RefreshView then
// adds no rows.
engine::GameObject* UIDungeonBattle::Item() {
    const auto& request = ItemRequest();
    auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
    return prefab ? prefab->gameObject() : nullptr;
}

void UIDungeonBattle::OnAwake() {
    // The prefab's own layout gives the visible positions, so they must be read before anything is
    // moved. A list at (0, -20) hides at (0, 330), and shells at (-50, 0) hide at (60, 0).
    if (engine::ui::RectTransform* panel = listUI.get()) {
        _listVisiblePos = panel->anchoredPosition();
        _listHidePos = _listVisiblePos + engine::Vector2{0, ListHideRise};
    }
    if (engine::ui::RectTransform* shells = ShellPanel(Container())) {
        _shellUIVisiblePos = shells->anchoredPosition();
        _shellUIHidePos = _shellUIVisiblePos + engine::Vector2{ShellHideShift, 0};
    }
    // Both start hidden.
    if (listUI) listUI->set_anchoredPosition(_listHidePos);
    if (engine::ui::RectTransform* shells = ShellPanel(Container())) shells->set_anchoredPosition(_shellUIHidePos);
    // Done by hand because _visible is already false, so Hide would return without doing anything.
    if (engine::GameObject* container = Container()) container->SetActive(false);

    EventCenter::AddListener(EventNames::ExitDungeonBattle, {this, &UIDungeonBattle::OnExitDungeonBattle}, this);
    EventCenter::AddListener(EventNames::ExitDungeon, {this, &UIDungeonBattle::OnExitDungeon}, this);
    EventCenter::AddListener(EventNames::DungeonBattleViewUpdate, {this, &UIDungeonBattle::RefreshView}, this);
    // The event's value is dropped, since RefreshView reads the shell count itself.
    EventCenter::AddListener(PropertyUtils::GetPropertyChangeEventName("dungeongun"),
                             [this](std::int64_t) { RefreshView(); }, this);
    BindButton(*this, "Container/Shells/Buy", &UIDungeonBattle::QuickPay);
    BindButton(*this, "Container/Invite", &UIDungeonBattle::InviteFriend);
    BindButton(*this, "Container/Ranking/ExtraReward", &UIDungeonBattle::OnClickExtraReward);
    BindButton(*this, "Container/Ranking/ExtraRewardDesc", &UIDungeonBattle::HideExtraReward);
    if (GameStateMgr* states = GameStateMgr::Instance())
        Listen(states->UIExtraVisible().OnValueChanged, {this, &UIDungeonBattle::OnExtraVisible}, this);
    // The battle may already be running when the overlay wakes, so the state is checked once here
    // instead of waiting for an event.
    SetVisible(true);
}

void UIDungeonBattle::OnDestroyed() {
    // The list's hide slide has a callback that captures this overlay, so it must not outlive it.
    if (listUI) engine::anim::Tweens::Kill(listUI.get());
    if (engine::ui::RectTransform* shells = ShellPanel(Container())) engine::anim::Tweens::Kill(shells);
    // Emptying the slots as well as unloading them makes Item() return null from here on and lets
    // the next Init start with new requests.
    for (auto* request : {&ItemRequest(), &BattleRequest()}) {
        if (*request) (*request)->Unload();
        request->reset();
    }
}

void UIDungeonBattle::OnExitDungeon() { engine::Destroy(&gameObject()); }

void UIDungeonBattle::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, extraRewardDesc);
    engine::Remap(map, list);
    engine::Remap(map, timeRemainText);
    engine::Remap(map, shellNum);
    engine::Remap(map, extraRewardText);
    engine::Remap(map, inviteBtn);
    engine::Remap(map, skeleton);
    engine::Remap(map, extraReward);
    engine::Remap(map, listUI);
    engine::Remap(map, _container);
}

// Falls back to the first child and remembers it when the asset left the field unset. Null only if
// there is no child either.
engine::GameObject* UIDungeonBattle::Container() {
    if (!_container && transform().childCount() > 0) _container = &transform().GetChild(0)->gameObject();
    return _container.get();
}

// The value is a wish, not the outcome: showing also needs the extra UI to be visible and a battle
// to be running. OnExtraVisible(true) outside a battle therefore still hides. A missing state
// manager counts as visible, while a missing raid manager hides.
void UIDungeonBattle::SetVisible(bool value) {
    GameStateMgr* states = GameStateMgr::Instance();
    const bool extra = !states || states->UIExtraVisible().Value();
    const DungeonMgr* mgr = Raid();
    if (extra && value && mgr && mgr->IsInBattle())
        Show();
    else
        Hide();
}

void UIDungeonBattle::Show() {
    // A repeated call stops here, so an overlay that is already shown doesn't slide or refresh
    // again.
    if (_visible) return;
    _visible = true;
    if (extraReward) extraReward->SetActive(false);
    const DungeonMgr* mgr = Raid();
    // The baseline for RefreshView: a bonus that existed before the overlay was shown plays no
    // effect, only a later change does.
    _currentExtraReward = mgr ? mgr->Data.joinExtraRewardRate : 0;
    if (skeleton) skeleton->gameObject().SetActive(false);
    // Inviting belongs to the player's own battle. During the guide the button stays off until
    // ShowInviteButton turns it on.
    if (inviteBtn) inviteBtn->SetActive(mgr && mgr->IsStage(DungeonStage::InMyBattle) && !mgr->Data.isGuiding);
    if (timeRemainText) timeRemainText->gameObject().SetActive(true);
    engine::GameObject* container = Container();
    if (container) container->SetActive(true);
    engine::ui::RectTransform* shells = ShellPanel(container);
    if (listUI) {
        // Stops a hide slide that is still running; otherwise two tweens would move the same panel
        // in opposite directions.
        engine::anim::Tweens::Kill(listUI.get());
        engine::ui::TweenAnchorPos(*listUI, _listVisiblePos, SlideSeconds);
    }
    if (shells) {
        engine::anim::Tweens::Kill(shells);
        engine::ui::TweenAnchorPos(*shells, _shellUIVisiblePos, SlideSeconds);
    }
    RefreshView();
}

void UIDungeonBattle::Hide() {
    if (!_visible) return;
    // Set before the slide starts, because the completion callback reads it to tell whether the
    // overlay was shown again meanwhile.
    _visible = false;
    if (timeRemainText) timeRemainText->gameObject().SetActive(false);
    engine::GameObject* container = Container();
    engine::ui::RectTransform* shells = ShellPanel(container);
    // Captured in place of the raw pointer, so the callback can tell whether the container still
    // exists when the slide ends.
    engine::Ref<engine::GameObject> keep(container);
    if (listUI) {
        engine::anim::Tweens::Kill(listUI.get());
        engine::ui::TweenAnchorPos(*listUI, _listHidePos, SlideSeconds).OnComplete([this, keep] {
            // A show in between keeps the container.
            if (keep && !_visible) keep->SetActive(false);
        });
    } else if (container) {
        // Without a list there is no slide to wait for, so the container goes off at once.
        container->SetActive(false);
    }
    if (shells) {
        engine::anim::Tweens::Kill(shells);
        engine::ui::TweenAnchorPos(*shells, _shellUIHidePos, SlideSeconds);
    }
}

// Children without the row component are left out, so an index here can differ from the child's
// index under the list.
std::vector<UIDungeonFriendDamageItem*> UIDungeonBattle::Rows() const {
    std::vector<UIDungeonFriendDamageItem*> rows;
    if (!list) return rows;
    for (int i = 0; i < list->transform().childCount(); ++i)
        if (auto* row = list->transform().GetChild(i)->gameObject().GetComponent<UIDungeonFriendDamageItem>())
            rows.push_back(row);
    return rows;
}

// Works in two stages: first the number of rows is matched to the damage list, then for each entry
// its row is moved into place and filled. Rows are found again by uid, so a participant who climbs
// the ranking keeps the same row object.
void UIDungeonBattle::RefreshView() {
    DungeonMgr* mgr = Raid();
    if (!mgr || !list) return;
    DungeonData& data = mgr->Data;
    engine::Transform& rows = list->transform();
    engine::GameObject* item = Item();
    // With 3 rows and 5 entries this clones two; with 5 rows and 3 entries it removes the first
    // two. Which rows go doesn't matter, since the loop below refills those that remain.
    while (rows.childCount() != static_cast<int>(data.damageList.size())) {
        if (rows.childCount() < static_cast<int>(data.damageList.size())) {
            // Without a template the count can never rise, so the loop has to be left here or it
            // would not end.
            if (!item) break;
            engine::Transform& row = engine::Instantiate(*item, &rows)->transform();
            row.set_localScale({1, 1, 1});
            row.set_localPosition({0, 0, 0});
        } else {
            engine::GameObject& first = rows.GetChild(0)->gameObject();
            // Detaching lowers childCount immediately, so the loop doesn't depend on when Destroy
            // takes effect.
            first.transform().SetParent(nullptr);
            engine::Destroy(&first);
        }
    }
    // The second bound matters when the template was missing and there are fewer rows than
    // entries; the entries left over are not shown.
    for (std::size_t i = 0; i < data.damageList.size() && static_cast<int>(i) < rows.childCount(); ++i) {
        DungeonDamageInfo& entry = data.damageList[i];
        // Rows A, B, C with the new order C, A, B: at i = 0 the row of C moves to index 0, which
        // gives C, A, B, and the other two are then already in place. A participant without a row
        // takes over the one standing at index i, and Init gives it the new uid.
        for (int r = 0; r < rows.childCount(); ++r) {
            auto* row = rows.GetChild(r)->gameObject().GetComponent<UIDungeonFriendDamageItem>();
            if (row && row->DamageInfo().uid == entry.uid) {
                rows.GetChild(r)->SetSiblingIndex(static_cast<int>(i));
                break;
            }
        }
        auto* row = rows.GetChild(static_cast<int>(i))->gameObject().GetComponent<UIDungeonFriendDamageItem>();
        if (row) row->Init(&entry, entry.hasChange);
        // The effect goes to the first changed entry, and storing the new rate keeps later ones
        // from playing it too. If the rate moves from 10 to 15 and the second and fourth entries
        // changed, only the second plays. If no entry changed, the difference stays pending until
        // a refresh in which one has.
        if (data.joinExtraRewardRate != _currentExtraReward && entry.hasChange) {
            PlayExtraRewardEffect();
            if (row) row->PlayExtraRewardEffect();
            _currentExtraReward = data.joinExtraRewardRate;
            if (extraReward) extraReward->SetActive(false);
        }
        // The entry is a reference into the manager's data, so this uses up the flag there, and
        // the next refresh doesn't trigger the icon again.
        entry.hasChange = false;
    }
    // Shells left over the day's allowance, such as 3/10.
    if (shellNum) shellNum->set_text(std::to_string(DungeonData::shellNum()) + "/" + std::to_string(data.shellNumEveryDay));
}

void UIDungeonBattle::Update() {
    // Rewrites the text on every 30th frame, about twice a second at 60 frames per second.
    if (engine::Time::frameCount() % TimeRefreshFrames != 0 || !timeRemainText) return;
    const DungeonSceneManager* view = DungeonSceneManager::Instance();
    // Once the boss is beaten the text keeps the last time it showed.
    if (!view || view->IsBossDeafeat()) return;
    timeRemainText->set_text(view->GetBattleExpireStr());
}

// ---- controls ----

void UIDungeonBattle::InviteFriend() {
    DungeonMgr* mgr = Raid();
    // Tested again at the click, because ShowInviteButton turns the button on without looking at
    // the stage.
    if (!mgr || !mgr->IsStage(DungeonStage::InMyBattle)) return;
    // A boss with no hit points left needs no help, so the player gets a tip in place of the
    // window.
    if (mgr->Data.joinRemainHp < 1) {
        TopTip::ShowTopTip(Language::GetText("UI.Dungeon.Battle.Complete"), TipSeconds);
        return;
    }
    StartRoutine(ShowList());
}

void UIDungeonBattle::QuickPay() {
    Services::Get<IShopWindows>().ShowQuickBuy("dungeongun", ReportModules(pb::ReportMod1Dungeon));
}

void UIDungeonBattle::OnClickExtraReward() {
    if (!extraRewardDesc) return;
    // Switching off and on again makes a description that is already open activate anew, so a
    // second click restarts whatever runs on activation.
    extraRewardDesc->SetActive(false);
    extraRewardDesc->SetActive(true);
}

void UIDungeonBattle::HideExtraReward() {
    if (extraRewardDesc) extraRewardDesc->SetActive(false);
}

void UIDungeonBattle::PlayExtraRewardEffect() {
    // Counts requests to play, including those for which PlaySkeleton finds no skeleton.
    ++_extraRewardPlays;
    StartRoutine(PlaySkeleton());
}

engine::Routine UIDungeonBattle::PlaySkeleton() {
    if (!skeleton) co_return;
    // The overlay can be destroyed during the waits below, so the animation is tested again after
    // them.
    engine::Ref<engine::anim::SkeletonAnimation> anim(skeleton.get());
    // The old tracks are cleared and a frame passes before the object is shown, so it doesn't
    // reappear in the pose where the last play ended.
    if (anim->animationState()) anim->animationState()->ClearTracks();
    co_await engine::EndOfFrame{};
    if (!anim) co_return;
    anim->gameObject().SetActive(true);
    engine::anim::TrackEntry* entry =
        anim->animationState() ? anim->animationState()->SetAnimation(0, "animation", true) : nullptr;
    if (!entry) co_return;
    entry->set_timeScale(1);
    // The track loops, so it never ends by itself; the length of one pass decides when to hide it.
    // A 2 second animation is hidden on the first frame where the summed frame times reach 2.
    const float length = entry->animationEnd();
    float played = 0;
    while (anim && played < length) {
        co_await engine::NextFrame{};
        played += engine::Time::deltaTime();
    }
    if (anim) anim->gameObject().SetActive(false);
}

// ---- the invitation ----

engine::Routine UIDungeonBattle::ShowList() {
    DungeonMgr* mgr = Raid();
    if (!mgr) co_return;
    // Read once and captured by value, so the window keeps the mode it was opened in even if the
    // guide ends meanwhile.
    const bool guiding = mgr->Data.isGuiding;
    std::vector<AskHelpWinParams::FriendPtr> friends;
    if (!guiding) {
        if (FriendMgr* friendMgr = FriendMgr::Instance())
            for (auto& f : friendMgr->GetFriendListByType(mgr->Data.askHelpFriendTypes)) friends.push_back(f);
    }
    std::function<void(const std::vector<AskHelpWinParams::FriendPtr>&)> send;
    // Decided before the list is moved into the parameters, after which it could no longer be
    // tested. In the guide the list is empty but the callback is still set, so that sending can
    // close the window; outside it, no friends means no callback.
    if (guiding || !friends.empty())
        send = [self = engine::Ref<UIDungeonBattle>(this)](const std::vector<AskHelpWinParams::FriendPtr>& picked) {
            if (self) self->InviteFriends(picked);
        };
    AskHelpWinParams params(std::move(friends), std::move(send), {});
    // The union option is added only when unions are unlocked. Its condition, being a member with
    // the day's call unused, is tested again in OnSendClickUnionAssist, where each refusal has its
    // own tip.
    if (const UnionManager* unions = UnionManager::Instance(); unions && unions->IsUnLock()) {
        engine::Ref<UIDungeonBattle> self(this);
        params.SetUnionInfo([self] { if (self) self->OnSendClickUnionAssist(); },
                            [] { return InUnion() && DaySignUtils::Instance()->IsFreshDay(UnionDayKey); }, "");
    }
    // The guide selects everyone. Otherwise the quiet-message switch for boss invitations decides,
    // and without a manager or configuration nobody is preselected.
    params.SetDefaultSelectAllDelegate([guiding] {
        if (guiding) return true;
        const PlatformSocialMgr* social = PlatformSocialMgr::Instance();
        auto config = social ? social->GetQuietSwitchConfig(ShareType::BossInvite) : nullptr;
        return config && config->IsDefaultSelect();
    });
    params.SetInviteFriendShareType(static_cast<std::int32_t>(ShareType::InviteDungeonHelp));
    // The invite guide's second finger points at the window's send button.
    params.SetAskHelpButtonGuideTargetAction([](engine::Transform& button) {
        if (GuideMgr* guide = GuideMgr::Existing())
            guide->SetTarget(GuideTargetID::UIDungeonInviteBtn, &button, GuideTargetType::UI);
    });
    co_await UIAskForHelp::Show(std::move(params));
}

void UIDungeonBattle::InviteFriends(const std::vector<std::shared_ptr<IFriendEntry>>& friends) {
    DungeonMgr* mgr = Raid();
    if (!mgr) return;
    // A guided invitation sends nothing; closing the window is all that happens.
    if (mgr->Data.isGuiding) {
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIAskForHelp);
        return;
    }
    std::vector<std::string> uids;
    for (const auto& entry : friends) {
        auto data = std::dynamic_pointer_cast<FriendData>(entry);
        // Entries that are not FriendData or have no base data are skipped without a message.
        if (!data || !data->BaseData()) continue;
        uids.push_back(std::to_string(data->BaseData()->Uid));
        // Kept until the reply, because these friends also get a quiet platform message if the
        // invitation succeeds. With five picked and two of this type, five uids are sent and two
        // friends are held here.
        if (data->IsType({FriendType::FBandTencent})) _friendList.push_back(data);
    }
    // The reply can arrive after the overlay is gone, and is then ignored.
    engine::Ref<UIDungeonBattle> self(this);
    mgr->InviteFriends(uids, "", [self](const Json& reply) {
        if (self) self->RequestCallback_InviteFriend(reply);
    });
}

void UIDungeonBattle::RequestCallback_InviteFriend(const Json& reply) {
    // Has to come before the result is read: a reply without "ret" counts as -1 below and would be
    // reported as a plain failure, leaving the picker open.
    if (const DungeonMgr* mgr = Raid(); mgr && mgr->ReplyLost()) {
        // The invitations may have gone: the picker closes rather than send them again,
        // with the request layer's one tip.
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIAskForHelp);
        _friendList.clear();
        return;
    }
    // Any result but 0 is a failure, and the window then stays open for another try.
    if (JsonUtils::GetInt(reply, "ret", -1) != 0) {
        TopTip::ShowTopTip(Language::GetText("UI.Dungeon.InviteFriend.Fail"), TipSeconds);
    } else {
        TopTip::ShowTopTip(Language::GetText("UI.Dungeon.InviteFriend.Success"), TipSeconds);
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIAskForHelp);
        if (!_friendList.empty())
            if (PlatformSocialMgr* social = PlatformSocialMgr::Instance())
                social->SendQuiet(QuietMessageParam(ShareType::BossInvite, ShareActive::Invite, {}, &_friendList, false));
    }
    // Cleared after success and failure alike, so a second try doesn't carry over friends from the
    // first.
    _friendList.clear();
}

void UIDungeonBattle::OnSendClickUnionAssist() {
    if (!InUnion()) {
        TopTip::ShowTopTip(Language::GetText("Union.help.DungeonFriend.joinUnion"), TipSeconds);
        return;
    }
    if (!DaySignUtils::Instance()->IsFreshDay(UnionDayKey)) {
        TopTip::ShowTopTip(Language::GetText("Union.help.DungeonFriend.limitNum"), TipSeconds);
        return;
    }
    // Only a call the union room takes counts as the day's.
    MyChatMgr* chat = MyChatMgr::Instance();
    // Returns without a tip and without marking the day, so the call can be tried again once the
    // room is joined.
    if (!chat || !chat->IsJoinRoomSucc(ChatRoomType::Union)) return;
    const DungeonMgr* mgr = Raid();
    if (!mgr) return;
    AdditionalChatMgr::Instance().SendDungeonHelp(ChatRoomType::Union, mgr->Data.joinId, mgr->Data.joinRemainHp,
                                                  mgr->Data.joinTotalHp);
    // Marked only after the call has been handed to the chat; from then on IsFreshDay turns
    // further clicks away until the next day.
    DaySignUtils::Instance()->SetFinishDay(UnionDayKey);
    TopTip::ShowTopTip(Language::GetText("Union.help.DungeonFriend.sendSucc"), TipSeconds);
}

}  // namespace game::dungeon

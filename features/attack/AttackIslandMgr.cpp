/*
 * Fetches a target's island data, loads its assets and builds, shows and hides the island, each as
 * a routine. Showing and preparing share one loader and one Island, and a show waits for a running
 * hide before it touches the island. Callbacks held by the manager tell its user when a show
 * completes or a hide begins. AttackLoadAnim separately switches the head, its effect and the nick
 * on and off.
 */
#include "features/attack/AttackIslandMgr.h"

#include "assets/AudioPlayer.h"
#include "cmd.pb.h"
#include "core/InteractTargetDataBase.h"
#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandLoader.h"
#include "engine/Remap.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/Global.h"
#include "assets/GlobalAssets.h"
#include "struct.pb.h"

namespace game {

void AttackIslandMgr::OnAwake() {
    if (!islandLoader) islandLoader = gameObject().GetComponent<IslandLoader>();
    if (!island) island = gameObject().GetComponent<Island>();
}

// The callback gets NoReplyCode and null when no reply came, and the server's code otherwise. Data
// is built only for code 0 with a target; a null target asks for uid 0 and can yield code 0 with
// null data, so callers must test the data too.
engine::Routine AttackIslandMgr::RequestIslandInfo(std::shared_ptr<InteractTargetDataBase> target, std::int32_t,
                                                   IslandCallback callback) {
    pb::PlanetInfoReq req;
    req.set_uid(target ? target->Uid() : 0);
    auto operation = HTTP::Call<pb::CMD_PLANET_INFO_REQ>(req, true);
    co_await operation;
    const auto* rsp = operation.Reply();
    if (!rsp) {
        if (callback) callback(NoReplyCode, nullptr);
        co_return;
    }
    const std::int32_t code = rsp->head().code();
    std::shared_ptr<IslandData> data;
    if (code == 0 && target) {
        data = std::make_shared<IslandData>(target->BaseData());
        // ParseViewData takes a whole profile, so the reply's planet info is wrapped in one that
        // carries just the uid besides.
        pb::UserProfile profile;
        profile.set_uid(target->Uid());
        *profile.mutable_property()->mutable_planetinfo() = rsp->planetinfo();
        data->ParseViewData(profile);
    }
    if (callback) callback(code, data);
}

// Null means the island shown last; without one the call does nothing. A new call replaces a show
// still in progress.
void AttackIslandMgr::ShowIsland(std::shared_ptr<IslandData> data) {
    if (!data) data = _currentIslandData;
    if (!data) return;
    _currentIslandData = data;
    if (_showRoutine.IsRunning()) _showRoutine.Stop();
    _showRoutine = StartRoutine(ShowRoutine(std::move(data)));
}

engine::Routine AttackIslandMgr::ShowRoutine(std::shared_ptr<IslandData> data) {
    _isShowing = true;
    // The progress callback tests this reference before use, because a load may report after the
    // component is gone.
    engine::Ref<AttackIslandMgr> self(this);
    if (islandLoader) {
        auto progress = [self](float value) {
            if (self) self->UpdateIslandLoadingProgress(value);
        };
        co_await islandLoader->LoadAsset(data->islandId, progress);
    }
    while (Waiting()) co_await engine::NextFrame{};
    HideIslandLoading();
    if (showPlayerInfo) showPlayerInfo();
    while (_hideRoutine.IsRunning()) co_await engine::NextFrame{};
    // Unloading comes after the hide has ended, so it does not run while the old island is still
    // leaving.
    if (islandLoader) islandLoader->UnloadLastBundle();
    if (island) {
        // Compares the objects, not the island ids: data already set by InitIsland skips the
        // rebuild, while a second IslandData with the same id is built anew.
        if (island->Data() == data) {
            co_await engine::NextFrame{};
        } else {
            island->set_Data(data);
            co_await island->CreatIsland();
            co_await engine::NextFrame{};
        }
        co_await island->Show(true);
    }
    if (OnShowIslandComplete) OnShowIslandComplete();
    _showRoutine = {};
}

void AttackIslandMgr::HideIsland() {
    // A call during a running hide is dropped, so BeforeHideIsland fires once per hide.
    if (_hideRoutine.IsRunning()) return;
    _hideRoutine = StartRoutine(HideRoutine());
}

engine::Routine AttackIslandMgr::HideRoutine() {
    _isShowing = false;
    if (BeforeHideIsland) BeforeHideIsland();
    if (hidePlayerInfo) hidePlayerInfo();
    HideIslandLoading();
    AudioPlayer::Play("IslandHide.mp3");
    if (island) co_await island->Hide(true);
    _hideRoutine = {};
}

void AttackIslandMgr::InitIsland(std::shared_ptr<IslandData> data) {
    if (!data) return;
    // Stays true from this call until the island is built and hidden, also when a newer call
    // replaces the running routine.
    _isInitingIsland = true;
    if (_initRoutine.IsRunning()) _initRoutine.Stop();
    _initRoutine = StartRoutine(InitRoutine(std::move(data)));
}

engine::Routine AttackIslandMgr::InitRoutine(std::shared_ptr<IslandData> data) {
    if (islandLoader) co_await islandLoader->LoadAsset(data->islandId);
    co_await engine::NextFrame{};
    if (island) {
        island->set_Data(data);
        co_await island->CreatIsland();
        // Leaves the island built but hidden, ready for ShowIsland with the same data object.
        co_await island->Hide(false);
    }
    _isInitingIsland = false;
    _initRoutine = {};
}

void AttackIslandMgr::StopInitIsland() {
    if (_initRoutine.IsRunning()) _initRoutine.Stop();
    _initRoutine = {};
    // A stopped routine never reaches its own last lines, so the flag is cleared here.
    _isInitingIsland = false;
}

void AttackIslandMgr::Reset() {
    OnShowIslandComplete = nullptr;
    BeforeHideIsland = nullptr;
    WaitForShow = nullptr;
    if (islandLoader) islandLoader->Unload();
}

// Created on the first progress report and then reused; null when there is no prefab.
// HideIslandLoading reads the field directly, so hiding never creates one.
IslandLoading* AttackIslandMgr::Loading() {
    if (!_loading) {
        engine::GameObject* prefab = Global::Assets().IslandLoadingPrefab();
        if (!prefab) return nullptr;
        engine::GameObject* go = engine::Instantiate(*prefab, &transform(), false);
        _loading = go->GetComponent<IslandLoading>();
    }
    return _loading.get();
}

void AttackIslandMgr::HideIslandLoading() {
    if (_loading) _loading->Hide();
}

void AttackIslandMgr::UpdateIslandLoadingProgress(float progress) {
    // Progress that arrives while the show is being held back does not bring up the loading
    // display.
    if (Waiting()) return;
    if (IslandLoading* loading = Loading()) loading->Show(progress);
}

void AttackLoadAnim::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, head);
    engine::Remap(map, headEffect);
    engine::Remap(map, nick);
}

void AttackLoadAnim::Awake() {
    if (headEffect) headEffect->SetActive(false);
}

// After each enable the first show is plain, unless OnHideInfo ran before it.
void AttackLoadAnim::OnEnable() { _showEffect = false; }

void AttackLoadAnim::OnHideInfo() {
    _showEffect = true;
    if (head) {
        engine::Color c = head->color();
        c.a = 0;
        head->set_color(c);
    }
    if (nick) nick->SetActive(false);
    if (headEffect) headEffect->SetActive(false);
}

// After a hide the head fades from alpha 0 to 1 over FadeSeconds with the effect on; without one
// it is set to 1 at once.
void AttackLoadAnim::OnShowInfo() {
    if (_showEffect) {
        if (headEffect) headEffect->SetActive(true);
        if (head) engine::ui::TweenFade(*head, 1, FadeSeconds);
    } else if (head) {
        engine::Color c = head->color();
        c.a = 1;
        head->set_color(c);
    }
    if (nick) nick->SetActive(true);
}

}  // namespace game

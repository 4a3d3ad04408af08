/*
 * Runs the recovery from load to clean-up. Show loads the prefab, moves the camera and creates the
 * object, then Request makes it the live instance and posts for the reward. OnReply picks heads,
 * stores the reward, works out which buildings changed and calls PlayEffect, which either ends at
 * once or starts the scene; from there the animation's events come back through
 * BrokeProtectAniReceiver. The routes that end the recovery, failures included, go through Clean,
 * which brings the build UI back and gives up the object and the asset request held in the static
 * `_request`.
 */
#include "features/slot/spin/BrokeProtect.h"

#include <algorithm>
#include <any>

#include <nlohmann/json.hpp>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/CheckedInteger.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "features/island/build/BuildMgr.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/HeadImage.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IGuide.h"

namespace game::slot {

namespace {

// Draws up to `count` distinct positions of [0, size) in random order.
std::vector<std::size_t> Draw(std::size_t size, std::size_t count) {
    std::vector<std::size_t> pool(size);
    for (std::size_t i = 0; i < size; ++i) pool[i] = i;
    std::vector<std::size_t> out;
    // A drawn position leaves the pool, so none comes twice, and a short pool ends the loop early:
    // size 3 with count 5 gives 3 positions. With count equal to size this is a full shuffle.
    while (!pool.empty() && out.size() < count) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        out.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}

// Takes the state as a pointer to its getter, so one helper writes any of them on the BrokeProtect
// channel.
void SetProtectState(GameState& (GameStateMgr::*state)(), bool value) {
    if (GameStateMgr* states = GameStateMgr::Instance())
        (states->*state)().SetValue(value, GameStateChannel::BrokeProtect);
}

void HandleUIBuildVisibility(bool visible, bool showAni) {
    if (island::BuildMgr* mgr = island::BuildMgr::Instance()) mgr->HandleUIBuildVisibility(visible, showAni);
}

}  // namespace

// ---- the scene object ----

engine::Routine BrokeProtect::Show(std::shared_ptr<Param> param) {
    // A live object keeps the request it has already sent; OnReply writes the reward into
    // whichever parameter is held when the reply lands.
    if (BrokeProtect* live = Instance()) {
        live->_param = std::move(param);
        co_return;
    }
    _request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    // A local share keeps the request alive across the waits below, since Clean or the process
    // reset may clear the static one meanwhile.
    const std::shared_ptr<GameAssetRequest> request = _request;
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Build);
    co_await request;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogError(LogTag, std::string("Load failed: ") + AssetPath);
        Clean();
        co_return;
    }
    HandleUIBuildVisibility(false, false);
    engine::GameObject* go = engine::Instantiate(*prefab->gameObject());
    auto* broke = go->GetComponent<BrokeProtect>();
    if (!broke) {
        KTDebug::LogError(LogTag, "the scene object has no BrokeProtect");
        // Clean destroys only the registered instance, and this object has none, so it is
        // destroyed here.
        engine::Destroy(go);
        Clean();
        co_return;
    }
    // Hidden while the server is asked; PlayEffect shows it once there is something to recover.
    go->SetActive(false);
    broke->Request(std::move(param));
}

void BrokeProtect::Request(std::shared_ptr<Param> param) {
    Register(this);  // its object may still be inactive, its Awake to come
    _param = std::move(param);
    SendRequest();
}

void BrokeProtect::OnAwake() {
    // Heads already in the list are kept; the search is only for an empty one, and includes
    // inactive children.
    if (_headImgs.empty())
        for (HeadImage* head : gameObject().GetComponentsInChildren<HeadImage>(true)) _headImgs.push_back(head);
}

void BrokeProtect::SendRequest() {
    const std::string url = _param ? _param->RewardUrl : ProtectRewardUrl;
    auto operation = HTTP::Submit(url, std::make_shared<WWWForm>(), false);
    engine::Ref<BrokeProtect> self(this);
    // The operation and owner are parameters, not captures: a coroutine copies its parameters into
    // its frame, while captures would die with this lambda when SendRequest returns. The owner is
    // a Ref because the object may be destroyed before the reply comes.
    auto wait = [](std::shared_ptr<HTTPOperation> op, engine::Ref<BrokeProtect> owner) -> engine::Routine {
        co_await op;
        if (!owner) co_return;
        const std::shared_ptr<Json>& reply = op->GetJsonData();
        // A reply without JSON becomes a null value, which OnReply turns down like an error code.
        owner->OnReply(reply ? *reply : Json());
    };
    GameStateUtils::ActiveLoadingUntil(wait(operation, self));
}

void BrokeProtect::OnReply(const Json& reply) {
    if (!reply.is_object() || JsonUtils::GetRequestRet(reply) != 0) {
        Clean();
        return;
    }
    _buildList.clear();
    _headPicList.clear();
    if (FriendMgr* friends = FriendMgr::Instance()) {
        const auto list = friends->GetAllFriendList();
        // Unusable friends are dropped after the draw, so fewer than HeadCount may remain; with
        // one of five dropped, the reply's helper list below supplies the fifth.
        for (std::size_t at : Draw(list.size(), HeadCount))
            if (list[at] && list[at]->Uid() > 0) _headPicList.push_back(list[at]->HeadUrl());
    }
    if (_headPicList.size() < HeadCount) {
        const auto it = reply.find("friendHelpList");
        if (it != reply.end() && it->is_array()) {
            for (std::size_t at : Draw(it->size(), it->size())) {
                if (_headPicList.size() >= HeadCount) break;
                _headPicList.push_back(JsonUtils::GetString((*it)[at], "fbPic"));
            }
        }
    }
    const std::size_t n = std::min(_headPicList.size(), _headImgs.size());
    for (std::size_t i = 0; i < n; ++i)
        if (_headImgs[i]) _headImgs[i]->SetHead(_headPicList[i]);

    if (_param) {
        const auto data = reply.find("data");
        _param->Reward = RewardDisplayInfo::Make(data != reply.end() ? *data : Json::array());
    }
    const auto planet = reply.find("planet");
    const Json& planetJson = planet != reply.end() ? *planet : Json::object();
    // The reply is parsed into a scratch island first, because the comparison below needs the old
    // levels and hp that `own->ParseBuildings` then overwrites.
    IslandData scratch;
    if (Global::islandData) scratch.islandId = Global::islandData->islandId;
    scratch.ParseBuildings(planetJson, false);
    if (Global::userData) {
        const std::int64_t held = Global::userData->Star()->Value();
        const std::int64_t stars =
            planetJson.contains("star") ? CheckedInteger<std::int64_t>(planetJson["star"]).value_or(held) : held;
        Global::userData->Star()->set_Value(stars);
    }
    if (IslandData* own = Global::islandData.get()) {
        const std::size_t count = std::min(scratch.buildingDataList.size(), own->buildingDataList.size());
        for (std::size_t i = 0; i < count; ++i) {
            const auto& before = own->buildingDataList[i];
            const auto& after = scratch.buildingDataList[i];
            // A building whose level or hp differs is listed by its index, the same index the
            // animation event carries; level 0 before and 3 after at position 2 adds 2.
            if (before.level != after.level || before.hp != after.hp) _buildList.push_back(static_cast<int>(i));
        }
        own->ParseBuildings(planetJson, true);
    }
    PlayEffect();
}

void BrokeProtect::PlayEffect() {
    if (_buildList.empty()) {
        // Kept locally because OnEffectFinish ends in Clean, which gives up this object before the
        // reward is shown.
        const std::shared_ptr<Param> param = _param;
        OnEffectFinish(false);
        if (param && param->Reward) RewardMgr::DisplayRewardOf(param->Reward);
        return;
    }
    // Both stay off until the animation's finish event calls OnEffectFinish(true); without that
    // event nothing here turns them on again.
    SetProtectState(&GameStateMgr::InputEnabled, false);
    SetProtectState(&GameStateMgr::UIMainVisible, false);
    gameObject().SetActive(true);
    AudioPlayer::Play("BrokenProtect.mp3");
    if (GameCamera* camera = Global::Camera()) CoroutineProxy::Start(camera->Play(CameraStatus::BrokeProtect));
}

void BrokeProtect::OnShowBuildEffect(int index) {
    // The animation may name a building that did not change; only listed ones are told to recover.
    if (std::find(_buildList.begin(), _buildList.end(), index) != _buildList.end())
        EventCenter::Invoke(EventNames::RecoverBuilding, index);
}

void BrokeProtect::OnEffectFinish(bool showGuide) {
    EventCenter::Invoke(EventNames::RefreshUIMain);
    if (showGuide) {
        SetProtectState(&GameStateMgr::InputEnabled, true);
        SetProtectState(&GameStateMgr::UIMainVisible, true);
        SetProtectState(&GameStateMgr::BuildButtonVisible, true);
        // Its guide shows the level's line and then presents the reward.
        if (_param) Services::Get<IGuide>().ActiveGuide(BrokeProtectGuideId, {std::any(_param)});
    }
    Clean();
}

// Also serves the failed load, when there is no instance yet. The object goes before the asset it
// was made from is unloaded.
void BrokeProtect::Clean() {
    HandleUIBuildVisibility(true, true);
    if (BrokeProtect* broke = Instance()) {
        engine::Destroy(&broke->gameObject());
        broke->LeaveSlot();
    }
    if (_request) _request->Unload();
    _request.reset();
}

// ---- the animation's receiver ----

void BrokeProtectAniReceiver::Awake() {
    // Climbs the parents and stops at the nearest BrokeProtect; if there is none, the events are
    // ignored.
    for (engine::Transform* t = transform().parent(); t && !_brokeProtect; t = t->parent())
        _brokeProtect = t->gameObject().GetComponent<BrokeProtect>();
    if (auto* animator = gameObject().GetComponent<engine::anim::Animator>())
        Listen(animator->animationEvent, {this, &BrokeProtectAniReceiver::OnAnimationEvent}, this);
}

void BrokeProtectAniReceiver::OnAnimationEvent(const engine::anim::AnimationEvent& e) {
    if (e.functionName == "OnShowBuildEffect") OnShowBuildEffect(e.intParameter);
    if (e.functionName == "OnEffectFinish") OnEffectFinish();
}

void BrokeProtectAniReceiver::OnShowBuildEffect(int index) {
    if (_brokeProtect) _brokeProtect->OnShowBuildEffect(index);
}

void BrokeProtectAniReceiver::OnEffectFinish() {
    if (_brokeProtect) _brokeProtect->OnEffectFinish(true);
}

}  // namespace game::slot

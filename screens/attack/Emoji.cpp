/*
 * Spawns a reaction face from one cached prefab and runs it through three clips: appear, loop and
 * closed. LoadItem creates the object, starts PlayAnimation on it and hands it to the caller, who
 * may pass it to EmojiHelper::DestroyItem to close it early. Both ways of closing meet in
 * EmojiItem::DestroyItem, where _playingClosed lets the closing clip run once. The routines span
 * many frames, so they hold Refs and test them after their waits before touching the object.
 */
#include "screens/attack/Emoji.h"

#include <vector>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/SkeletonGraphic.h"
#include "core/CoroutineProxy.h"
#include "core/ProcessState.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/Remap.h"
#include "state/Global.h"

ISLAND_PROCESS_STATE("EmojiHelper", &game::EmojiHelper::Reset);

namespace game {

namespace {

// The lists are static, so the returned reference stays valid after the call. A status outside the
// cases gets the empty list, which GetAnimationName turns into an empty name.
const std::vector<std::string>& NamesOf(EmojiStatus status) {
    static const std::vector<std::string> defend{"daxiao", "huaixiao"};
    static const std::vector<std::string> damage{"shengqi", "zhuakuang"};
    static const std::vector<std::string> destroy{"daku"};
    static const std::vector<std::string> steal{"daku", "shengqi", "zhuakuang"};
    static const std::vector<std::string> help{"weixiao"};
    static const std::vector<std::string> none;
    switch (status) {
        case EmojiStatus::AttackDefend: return defend;
        case EmojiStatus::AttackDamage: return damage;
        case EmojiStatus::AttackDestroy: return destroy;
        case EmojiStatus::Steal: return steal;
        case EmojiStatus::Help: return help;
    }
    return none;
}

// An id comes back only if a player existed before the call. Otherwise the sound is still
// requested but the result is -1, which StopAudio reads as nothing to stop.
int PlaySound(const char* name) {
    if (AudioPlayer::HasInstance()) return AudioPlayer::Play(name);
    AudioPlayer::Play(name);
    return -1;
}

}  // namespace

std::string EmojiHelper::GetAnimationName(EmojiStatus status) {
    const auto& names = NamesOf(status);
    if (names.empty()) return {};
    // The upper bound has to be exclusive: Steal has three names, so the index must be 0, 1 or 2,
    // and 1 gives "shengqi".
    return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

engine::Routine EmojiHelper::LoadItem(engine::Transform* parentTrans, engine::Vector3 position, EmojiStatus status,
                                      std::function<void(engine::GameObject*)> cacheItemAction) {
    if (Global::userData && Global::userData->IsOnNoviceGuide()) {
        if (cacheItemAction) cacheItemAction(nullptr);
        co_return;
    }
    // The parent may be destroyed while the prefab loads, so a Ref is kept across the wait instead
    // of the raw pointer.
    engine::Ref<engine::Transform> parent(parentTrans);
    if (!s_prefab) {
        auto request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
        co_await request;
        // Two calls can both find the cache empty and load at once; the first to finish fills it
        // and the later one keeps that request.
        if (!s_prefab) s_prefab = request;
    }
    auto prefab = s_prefab->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        if (cacheItemAction) cacheItemAction(nullptr);
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), parent.get(), false);
    go->transform().set_localPosition(position);
    go->transform().set_localRotation(engine::Quaternion::identity());
    go->transform().set_localScale({1, 1, 1});
    // Awake switches the object off, so the routine is started on CoroutineProxy rather than on
    // the item itself.
    if (auto* item = go->GetComponent<EmojiItem>()) CoroutineProxy::Start(item->PlayAnimation(status));
    if (cacheItemAction) cacheItemAction(go);
}

engine::Routine EmojiHelper::DestroyItem(engine::GameObject* emojiGO) {
    if (!emojiGO) co_return;
    // The wait below ends when this Ref turns null, so it also covers a face that was already
    // closing by itself, for which the item's DestroyItem returns at once.
    engine::Ref<engine::GameObject> go(emojiGO);
    if (auto* item = emojiGO->GetComponent<EmojiItem>()) CoroutineProxy::Start(item->DestroyItem());
    else engine::Destroy(emojiGO);
    while (go) co_await engine::NextFrame{};
    co_await engine::Seconds{0.1};
}

void EmojiHelper::Reset() { s_prefab.reset(); }

void EmojiItem::RemapReferences(const engine::CloneMap& map) { engine::Remap(map, _skeleton); }

void EmojiItem::Awake() {
    _playingClosed = false;
    if (!_skeleton) _skeleton = gameObject().GetComponentInChildren<SkeletonGraphic>(true);
    if (_skeleton) _skeleton->set_enabled(false);
    gameObject().SetActive(false);
}

engine::Routine EmojiItem::PlayAnimation(EmojiStatus status) {
    engine::Ref<EmojiItem> self(this);
    co_await engine::Seconds{AppearDelay};
    if (!self) co_return;
    gameObject().SetActive(true);
    // Drawn once and kept, because another draw could pick a different face: "daku" must go on to
    // "daku_appear", "daku_loop" and "daku_closed".
    _animationName = EmojiHelper::GetAnimationName(status);
    co_await engine::EndOfFrame{};
    if (!self || !_skeleton) co_return;
    _skeleton->set_enabled(true);
    _skeleton->ChangeAnimation(_animationName + "_appear", false, 1);
    _audioID = PlaySound("EmojiAppear.mp3");
    co_await _skeleton->WaitForCompletion();
    // If the face was closed during the appear clip, switching to the loop here would cut off the
    // closing clip.
    if (!self || _playingClosed) co_return;
    if (_skeleton) _skeleton->ChangeAnimation(_animationName + "_loop", true, 1);
    co_await engine::Seconds{LoopSeconds};
    if (!self) co_return;
    // A routine started on the item needs an active object; a hidden face is destroyed directly,
    // without the closing clip.
    if (gameObject().activeInHierarchy()) {
        StartRoutine(DestroyItem());
    } else {
        engine::Destroy(&gameObject());
    }
}

engine::Routine EmojiItem::DestroyItem() {
    engine::Ref<EmojiItem> self(this);
    // An empty name means PlayAnimation has not yet got past its delay, so there is no clip to
    // close with. The object goes at once, and PlayAnimation stops at its own self check.
    if (_animationName.empty()) {
        engine::Destroy(&gameObject());
        co_return;
    }
    if (_playingClosed) co_return;
    _playingClosed = true;
    if (_skeleton) _skeleton->ChangeAnimation(_animationName + "_closed", false, 1);
    StopAudio();
    PlaySound("EmojiDisappear.mp3");
    if (_skeleton) {
        _skeleton->SetTime();
        co_await _skeleton->WaitForCompletion();
    }
    if (self) engine::Destroy(&gameObject());
}

void EmojiItem::StopAudio() {
    if (_audioID == -1) return;
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().Stop(_audioID);
    _audioID = -1;
}

}  // namespace game

/*
 * Turns one reel and lands it on a chosen strip item. StartRoll wakes the component, and
 * LateUpdate then moves the icons each frame. EndRoll stores the result item, the callback and the
 * stop style, after which LateUpdate goes through ResultBack, SetAnim and SlowDown. The clip's end
 * event arrives in OnMessage and leads to OnReelStop, which covers the remaining distance, sets
 * the state to None and calls the callback. On a reel that SetData or UpdateData has not built,
 * StartRoll does nothing. `_iconList` stays ordered from bottom to top, which recycling and
 * placing both count on.
 */
#include "features/slot/SlotColumnView.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "features/slot/SlotIconItem.h"

namespace game::slot {

namespace {

const char* const StopSounds[] = {"SlotStop1.mp3", "SlotStop2.mp3", "SlotStop3.mp3"};

const char* SlowDownSound(SlotAnimType type) {
    switch (type) {
        case SlotAnimType::VeryFast: return nullptr;
        case SlotAnimType::Middle1:
        case SlotAnimType::Middle2: return "SlotMiddle.mp3";
        case SlotAnimType::Slow: return "SlotSlow.mp3";
        default: return "SlotFast.mp3";
    }
}

// Rest heights are -212, 0, 212 and 424 for icons 0 to 3, so icon 1 stands at the result position.
float RestY(int i) { return static_cast<float>(i) * SlotColumnView::IconInterval - SlotColumnView::IconInterval; }

}  // namespace

std::vector<SlotColumnView::StateInfo> SlotColumnView::DefaultStateInfos() {
    return {{"VeryFast", 2}, {"Fast1", 3}, {"Fast2", 4}, {"Middle1", 5}, {"Middle2", 6}, {"Slow", 8}};
}

std::shared_ptr<engine::anim::AnimatorController> SlotColumnView::DefaultStopAnimations() {
    using engine::anim::AnimatorController;
    auto controller = std::make_shared<AnimatorController>("SlotColumnStops");
    controller->states.push_back({"Idle", "", 1});
    // One clip length per entry of DefaultStateInfos, in the same order; a state added there needs
    // its seconds here. Slow, for example, sounds its stop at 0.8 s and ends at 1 s.
    const float seconds[] = {0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 1.0f};
    const auto infos = DefaultStateInfos();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        AnimatorController::Clip clip;
        clip.name = infos[i].stateName;
        clip.length = seconds[i];
        clip.events.push_back({seconds[i] * 0.8f, "PayStopAudio", "", 0, 0});
        clip.events.push_back({seconds[i], "OnReelStop", "", 0, 0});
        controller->clips.push_back(clip);
        controller->states.push_back({infos[i].stateName, infos[i].stateName, 1});
    }
    controller->defaultState = "Idle";
    controller->Validate();
    return controller;
}

void SlotColumnView::Awake() {
    // A later duplicate name wins.
    for (const StateInfo& info : _stateInfoList) _stateLengthDict[info.stateName] = info.length;
}

void SlotColumnView::RemapReferences(const engine::CloneMap& map) {
    _animator = map.Map(_animator);
    _targetTrans = map.Map(_targetTrans);
    _iconPrefab = map.Map(_iconPrefab);
}

void SlotColumnView::SetData(const SlotReelItemData& data) {
    _data = data;
    const auto length = static_cast<std::int64_t>(_data.iconItemList.size());
    if (length < 2) {
        // Positions count modulo the strip: a shorter one cannot turn.
        KTDebug::LogError(LogTag, "reel " + std::to_string(reelIndex) + " has " + std::to_string(length) +
                                      " strip items; it is not built");
        _built = false;
        return;
    }
    if (_iconList.empty()) {
        for (int i = 0; i < IconCount; ++i) {
            engine::GameObject* go = _iconPrefab ? engine::Instantiate(*_iconPrefab, &transform())
                                                 : engine::GameObject::Create("Icon", &transform());
            go->set_name("Icon" + std::to_string(i));
            go->SetActive(true);
            auto* icon = go->GetComponent<SlotIconItem>();
            if (!icon) icon = go->AddComponent<SlotIconItem>();
            icon->SetLocalPosY(RestY(i));
            _iconList.push_back(icon);
        }
    }
    // Built again because the public state list may have changed since Awake.
    _stateLengthDict.clear();
    for (const StateInfo& info : _stateInfoList) _stateLengthDict[info.stateName] = info.length;
    const std::int64_t start = engine::Random::Range(0, static_cast<int>(length));
    for (int i = 0; i < IconCount; ++i) _iconList[i]->SetEventItemData(StripItem(start + i), false);
    // Icon 1 rests at y 0, so its item counts as the result until a roll ends.
    _resultItemData = _lastResultItemData = StripItem(start + 1);
    _built = true;
}

void SlotColumnView::UpdateData(const SlotReelItemData& data) {
    if (data.iconItemList.size() < 2) {
        KTDebug::LogError(LogTag, "reel " + std::to_string(reelIndex) + " update with fewer than two strip items");
        _data = data;
        _built = false;
        return;
    }
    _data = data;
    if (_iconList.empty()) {
        SetData(data);
        return;
    }
    for (int i = 0; i < IconCount; ++i) _iconList[i]->SetItemDataOnly(StripItem(i));
    _resultItemData = _lastResultItemData = StripItem(1);
    _built = true;
}

const SlotIconItemData& SlotColumnView::StripItem(std::int64_t position) const {
    const auto length = static_cast<std::int64_t>(_data.iconItemList.size());
    // The second modulo brings negative positions back onto the strip: -3 on a strip of 10 becomes
    // -3 + 10 = 7. The strip must not be empty, since its length is the divisor.
    const std::int64_t at = ((position % length) + length) % length;
    return _data.iconItemList[static_cast<std::size_t>(at)];
}

void SlotColumnView::StartRoll(float velocity) {
    if (!_built || static_cast<int>(_iconList.size()) < IconCount) return;
    if (velocity != 0) _fixedSpeed = velocity;
    _lastTarY = _iconList[1]->LocalPosY();
    _rollState = RollState::Roll;
    engine::Wake(*this);
    // The minimum turning time is counted from here. A callback left from an earlier roll is
    // dropped without being called.
    _rollTime = 0;
    _onRollEndCallback = {};
    _stopAnimat = SlotAnimType::VeryFast;
    PlaySound("SlotColumnLoop.mp3");
}

void SlotColumnView::EndRoll(std::int32_t iconIndex, std::function<void()> callback, SlotAnimType stopAnim) {
    // When no strip item has this index, the earlier result item stays. LateUpdate uses the item's
    // index as its strip position, so the two must agree.
    for (const SlotIconItemData& item : _data.iconItemList) {
        if (item.index == iconIndex) {
            _resultItemData = _lastResultItemData = item;
            break;
        }
    }
    _onRollEndCallback = std::move(callback);
    const std::string_view name = SlotAnimTypeName(stopAnim);
    const bool known = _animator && _animator->runtimeAnimatorController() &&
                       _animator->runtimeAnimatorController()->FindState(name);
    _stopAnimat = known ? stopAnim : SlotAnimType::VeryFast;
    if (_rollState != RollState::None) _rollState = RollState::ResultBack;
    _playingSound.clear();
    if (const char* sound = SlowDownSound(_stopAnimat)) PlaySound(sound);
    // A reel that never turned has nothing to stop.
    if (_rollState == RollState::None) {
        // The member is emptied before the call, so a callback that the called code stores through
        // a new EndRoll is kept.
        if (auto done = std::exchange(_onRollEndCallback, {})) done();
    }
}

void SlotColumnView::LateUpdate() {
    if (_rollState == RollState::None) {
        engine::SleepUntilWoken(*this);  // until the next StartRoll
        return;
    }
    const float dt = engine::Time::deltaTime();
    switch (_rollState) {
        case RollState::Roll: MoveIcons(_fixedSpeed * dt); break;
        case RollState::ResultBack:
            // With the default 0.35 s the reel turns for at least 0.45 s from StartRoll; one that
            // has turned longer goes on to its stop in this frame.
            if (_rollTime >= _minFixedRollTime + 0.1f) {
                _rollState = RollState::SetAnim;
                const std::string name(SlotAnimTypeName(_stopAnimat));
                const auto it = _stateLengthDict.find(name);
                const std::int32_t length = it == _stateLengthDict.end() ? 0 : it->second;
                // The strip is set back by the stop's length, so that the stop itself brings the
                // result to y 0. With result index 7 and VeryFast's 2 steps the icons show items
                // 4, 5, 6 and 7; item 7 rests at 424 and moves 2 * 212 down to 0.
                PlaceIcons();
                for (int i = 0; i < IconCount; ++i)
                    _iconList[i]->SetEventItemData(StripItem(_resultItemData.index - length + i - 1), false);
                if (_targetTrans) _targetTrans->set_localPosition({0, 0, 0});
                if (_animator) _animator->Play(name, 0);
            } else {
                MoveIcons(_fixedSpeed * dt);
            }
            break;
        case RollState::SetAnim:
            // The state advances before OnReelStop can run, because that method covers the stop's
            // distance only in SlowDown.
            _rollState = RollState::SlowDown;
            _lastTarY = _targetTrans ? _targetTrans->localPosition().y : 0;
            _stopTime = 0;
            if (!_animator) OnReelStop();  // nothing to play: the reel lands at once
            break;
        case RollState::SlowDown: {
            if (_targetTrans && _animator) {
                // Headless the state poses nothing: its clip moves the target linearly.
                const auto info = _animator->GetCurrentAnimatorStateInfo(0);
                const auto it = _stateLengthDict.find(info.name);
                const float steps = it == _stateLengthDict.end() ? 0.0f : static_cast<float>(it->second);
                const float progress = std::clamp(info.normalizedTime, 0.0f, 1.0f);
                _targetTrans->set_localPosition({0, -steps * IconInterval * progress, 0});
                const float y = _targetTrans->localPosition().y;
                // Only the change since the last frame is applied. Halfway through Fast1's 3 steps
                // the target is at -318, and the icons have then moved 318 down in total.
                MoveIcons(_lastTarY - y);
                _lastTarY = y;
            }
            break;
        }
        case RollState::None: break;
    }
    _rollTime += dt;
}

void SlotColumnView::MoveIcons(float distance) {
    if (_iconList.empty()) return;
    for (SlotIconItem* icon : _iconList) icon->SetLocalPosY(icon->LocalPosY() - distance);
    // A loop, since a long frame can push several icons out: 540 units from rest put the lower two
    // at -752 and -540, and both go up by 848, to 96 and 308. One whole step from rest takes the
    // bottom icon to -424, past the limit, so a full step recycles exactly one icon.
    while (_iconList.front()->LocalPosY() <= RecycleY) {
        SlotIconItem* bottom = _iconList.front();
        _iconList.erase(_iconList.begin());
        bottom->SetEventItemData(StripItem(bottom->itemData.index + IconCount), IsBlur());
        bottom->SetLocalPosY(bottom->LocalPosY() + IconCount * IconInterval);
        _iconList.push_back(bottom);
    }
}

void SlotColumnView::PlaceIcons() {
    for (std::size_t i = 0; i < _iconList.size(); ++i) _iconList[i]->SetLocalPosY(RestY(static_cast<int>(i)));
}

const SlotIconItem* SlotColumnView::IconAtResult() const {
    for (const SlotIconItem* icon : _iconList)
        if (icon->LocalPosY() > -1.0f && icon->LocalPosY() < 1.0f) return icon;
    return nullptr;
}

bool SlotColumnView::OnMessage(std::string_view method, std::string_view) {
    if (method == "PayStopAudio") {
        PayStopAudio();
        return true;
    }
    if (method == "OnReelStop") {
        OnReelStop();
        return true;
    }
    return false;
}

void SlotColumnView::PayStopAudio() {
    _playingSound.clear();
    // Reels past the third share its sound.
    const auto index = static_cast<std::size_t>(std::clamp(reelIndex, 0, 2));
    AudioPlayer::Play(StopSounds[index]);
}

void SlotColumnView::OnReelStop() {
    // A second stop event after the landing is ignored, so the callback runs once.
    if (_rollState == RollState::None) return;
    if (_rollState == RollState::SlowDown && _targetTrans) {
        // The end event may come before the last frame's movement.
        const auto it = _stateLengthDict.find(std::string(SlotAnimTypeName(_stopAnimat)));
        const float steps = it == _stateLengthDict.end() ? 0.0f : static_cast<float>(it->second);
        const float finalY = -steps * IconInterval;
        // If the last frame left the target at -381.6 on the way to -424, the remaining 42.4 is
        // moved here.
        MoveIcons(_lastTarY - finalY);
        _lastTarY = finalY;
    }
    // The state is cleared before the callback, so that a StartRoll made from it holds. Placing
    // the icons removes what rounding has left.
    _rollState = RollState::None;
    PlaceIcons();
    if (auto done = std::exchange(_onRollEndCallback, {})) done();
}

void SlotColumnView::PlaySound(std::string name) {
    AudioPlayer::Play(name);
    _playingSound = std::move(name);
}

}  // namespace game::slot

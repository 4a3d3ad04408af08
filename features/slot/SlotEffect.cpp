#include "features/slot/SlotEffect.h"

#include <algorithm>
#include <utility>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotHandOvers.h"
#include "features/slot/SlotMgr.h"
#include "state/Global.h"

namespace game::slot {

namespace {

void ClearPlaying() {
    if (SlotMgr* mgr = SlotMgr::Instance()) mgr->SetPlaying(false);
}

}  // namespace

// ---- attack and raid effects ----

SlotEffect::SlotEffectBase::SlotEffectBase(std::string assetPath) : _assetPath(std::move(assetPath)) {
    CoroutineProxy::StartWithoutStop(Init(_alive));
}

SlotEffect::SlotEffectBase::~SlotEffectBase() {
    *_alive = false;
    if (_request) _request->Unload();
    if (Effect) engine::Destroy(Effect);
}

engine::Routine SlotEffect::SlotEffectBase::Init(std::shared_ptr<bool> alive) {
    co_await engine::NextFrame{};
    if (!*alive) co_return;
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(_assetPath);
    _request = request;
    co_await request;
    co_await engine::NextFrame{};
    if (!*alive) co_return;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        // Never ready: the spin gives the result up after its wait.
        KTDebug::LogError(LogTag, "no effect asset \"" + _assetPath + "\"");
        co_return;
    }
    Effect = engine::Instantiate(*prefab->gameObject());
    Effect->SetActive(false);
}

// ---- the component ----

void SlotEffect::Awake() {
    // The slot asset's objects, or stand-ins for a bare machine.
    if (_gainMoneyEffectList.empty()) {
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* go = engine::GameObject::Create("GainMoney" + std::to_string(i + 1), &transform());
            go->SetActive(false);
            _gainMoneyEffectList.push_back(go);
        }
    }
    if (!_lightGo) {
        _lightGo = engine::GameObject::Create("MoneyLight", &transform());
        _lightGo->SetActive(false);
    }
}

void SlotEffect::RemapReferences(const engine::CloneMap& map) {
    for (engine::GameObject*& effect : _gainMoneyEffectList) effect = map.Map(effect);
    _lightGo = map.Map(_lightGo);
}

void SlotEffect::SetMoneyEffects(std::vector<engine::GameObject*> effects, engine::GameObject* light) {
    _gainMoneyEffectList = std::move(effects);
    _lightGo = light;
}

bool SlotEffect::Init(std::string_view slotType) {
    if (_effectDict.count(slotType)) return false;
    if (slotType == SlotResultType::Attack) {
        _effectDict.emplace(std::string(slotType), std::make_shared<SlotEffectBase>(AttackAssetPath));
    } else if (slotType == SlotResultType::Steal) {
        _effectDict.emplace(std::string(slotType), std::make_shared<SlotEffectBase>(StealAssetPath));
    }
    return true;
}

bool SlotEffect::IsReady(std::string_view slotType) const {
    if (slotType.empty()) return true;
    const auto it = _effectDict.find(slotType);
    return it == _effectDict.end() || it->second->IsReady();
}

void SlotEffect::PlaySlotResultEffect(const SlotResultData& result) { StartRoutine(ShowResultEffect(result)); }

engine::Routine SlotEffect::ShowGainEnergyText(std::int32_t count, std::int32_t multiple) {
    // The energy display's gain tip belongs to the wheel page controls.
    _gainTexts.push_back("+" + std::to_string(static_cast<std::int64_t>(count) * multiple));
    co_return;
}

engine::Routine SlotEffect::ShowResultEffect(SlotResultData result) {
    if (!result.IsDataValid) {
        ClearPlaying();
        co_return;
    }
    const std::string type = result.item.type();
    if (type == SlotResultType::Money) {
        co_await PlayMoney(result.item);
    } else if (type == SlotResultType::Attack) {
        Services::Get<ISlotAttackHandOver>().MoveToAttack();
        co_await engine::Seconds{AttackSeconds};
    } else if (type == SlotResultType::Steal) {
        co_await PlaySteal();
    } else if (type == SlotResultType::Energy) {
        co_await PlayEnergy(result);
    } else if (type == SlotResultType::Shield) {
        co_await PlayShield();
    }
    ClearPlaying();
}

engine::Routine SlotEffect::PlayMoney(pb::SlotItem item) {
    const auto param = static_cast<std::int32_t>(item.param());
    const std::size_t last = _gainMoneyEffectList.size() - 1;
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(std::max(param - 1, 0)), last);
    const std::size_t sound = std::min<std::size_t>(static_cast<std::size_t>(std::max(param - 1, 0)), 5);
    engine::GameObject* effect = _gainMoneyEffectList[index];
    if (auto it = _moneyEffectHidingCoroutinesDict.find(param); it != _moneyEffectHidingCoroutinesDict.end()) {
        CountMoneyEffect(-1);
        it->second.Stop();
        _moneyEffectHidingCoroutinesDict.erase(it);
    }
    effect->SetActive(false);
    co_await engine::NextFrame{};
    effect->SetActive(true);
    CountMoneyEffect(1);
    AudioPlayer::Play(GainMoneyAudioNameList[sound]);
    Global::userData->Money()->ResumeValueOnShow();
    _moneyEffectHidingCoroutinesDict[param] = StartRoutine(HideMoney(param, effect, MoneyHideDelay));
}

engine::Routine SlotEffect::HideMoney(std::int32_t param, engine::GameObject* effect, double delay) {
    co_await engine::Seconds{delay};
    effect->SetActive(false);
    CountMoneyEffect(-1);
    _moneyEffectHidingCoroutinesDict.erase(param);
}

void SlotEffect::CountMoneyEffect(int delta) {
    _playNum = std::max(0, _playNum + delta);
    _lightGo->SetActive(_playNum > 0);
}

engine::Routine SlotEffect::PlaySteal() {
    EventCenter::Invoke(EventNames::ToSteal);
    co_await engine::Seconds{6.0};
    if (auto it = _effectDict.find(SlotResultType::Steal); it != _effectDict.end() && it->second->Effect)
        it->second->Effect->SetActive(false);
    co_await engine::Seconds{2.0};
}

engine::Routine SlotEffect::PlayEnergy(SlotResultData result) {
    AudioPlayer::Play("WheelWinSpins.mp3");
    AudioPlayer::Play("Destiny_Tili_Show.mp3");
    co_await engine::Seconds{1.0};
    AudioPlayer::Play("Destiny_Tili_Action.mp3");
    co_await engine::Seconds{1.2};
    auto energy = Global::userData->Energy();
    energy->ResumeValueOnShow();
    energy->set_Value(result.TotalEnergy);
    co_await ShowGainEnergyText(static_cast<std::int32_t>(result.totalNum), 1);
    co_await engine::Seconds{1.0};
}

engine::Routine SlotEffect::PlayShield() {
    if (BetData::Multiple() >= 2) _multipleText = "x" + std::to_string(BetData::Multiple());
    co_await engine::Seconds{0.1};
    AudioPlayer::Play("WheelWinShield.mp3");
    co_await engine::Seconds{2.5};
}

}  // namespace game::slot

/*
 * Flies collected rewards to the place where their amount is shown, then lets the displayed value
 * catch up. ShowRewardEffect sorts the merged entries into model flights (Play), icon flights
 * (PlayIconFly) and entries that land at once. Both flights first await Instantiate, which loads
 * one shared root, and report the amount through Land, in Play only when `needModify` is set.
 * Targets come from two static tables, or from services for some properties. The root counts its
 * running model effects to switch the light and start the sound.
 */
#include "screens/reward/RewardCollectEffect.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/IPets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Money.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/reward/IPropIconFlights.h"
#include "features/reward/IHammyLottery.h"
#include "features/reward/IRedCoins.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/PropFlyAnimation.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/SkinUIMgr.h"

namespace game {

namespace {

using Handler = RewardCollectEffect::PropertyHandler;

// Distance from the above-UI camera of the plane on which the targets are placed.
constexpr float kFlyDepth = 2;
// Models made before CreateItems gives up the frame, so that a large flight does not instantiate
// everything at once.
constexpr int kSpawnPerFrame = 3;
constexpr float kTipStep = 0.1f;
constexpr int kMaxModels = 45;

// The properties that have a model flight; NeedShowEffect turns down every other key, even one
// with a target.
const std::vector<std::string>& ModelKeys() {
    static const std::vector<std::string> keys = {
        PropertyNames::Money, PropertyNames::Diamond, PropertyNames::Energy, PropertyNames::UnionContribution,
        PropertyNames::Star,  PropertyNames::PetExp,  PropertyNames::HammyGoods, PropertyNames::THBCoin,
    };
    return keys;
}

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

class FifteenModels final : public Handler {
public:
    FifteenModels(RewardDetailPtr reward, float duration) : Handler(std::move(reward)), _duration(duration) {}
    int FlyNum() const override { return 15; }
    float FlyDuration() const override { return _duration; }

private:
    float _duration;
};

// Announces the reward as displayed: the point at which a flight's amount counts as shown.
void Land(const RewardDetailData& reward) { RewardDataStageEventHandler::Instance().OnRewardDisplay(reward); }

}  // namespace

RewardCollectItem* Handler::CreateContainer() const {
    return engine::GameObject::Create("RewardCollectItem")->AddComponent<RewardCollectItem>();
}

RewardCollectItem* RewardCollectEffect::PropertyHandlerPetExp::CreateContainer() const {
    return engine::GameObject::Create("RewardCollectItem")->AddComponent<RewardCollectPetExpItem>();
}

int RewardCollectEffect::PropertyHandlerHammy::FlyNum() const {
    // Clamped as 64-bit before the cast, so a huge amount cannot overflow the int: 200 gives 45,
    // and a negative amount or a null reward gives 0.
    return static_cast<int>(std::clamp<std::int64_t>(Reward ? Reward->Num() : 0, 0, kMaxModels));
}

engine::GameObject* RewardCollectEffect::PropertyHandlerHammy::CustomFlyEffectPrefab() const {
    SkinUIMgr* skins = SkinUIMgr::Instance();
    // A null result sends PlayEffect to the prefab at PrefPath instead.
    return skins ? skins->GetObjectAsset(SkinKey, SkinPrefab) : nullptr;
}

engine::GameObject* RewardCollectEffect::PropertyHandlerRedCoin::CustomFlyEffectPrefab() const {
    return Services::Get<IRedCoins>().GetSkinPrefab(SkinPrefab);
}

std::string Handler::PrefPath() const {
    return StringUtils::Format("GainReward/rewardPref_{0}", Reward ? Reward->PropertyKey() : std::string());
}

void RewardCollectEffect::RegisterTarget(const std::string& propName, engine::Transform* trans,
                                         std::function<void()> arriveAction) {
    if (!trans) return;
    // The position is worked out once, here; a node that moves later must be registered again. A
    // second call for the same name replaces the first.
    s_defaultTargetInfoDict.insert_or_assign(propName, DefaultTargetInfo(CalculateTarPos(*trans), std::move(arriveAction)));
}

void RewardCollectEffect::RegisterDynamicTarget(const std::string& propertyKey, engine::Transform* trans) {
    if (propertyKey.empty()) return;
    // Keeps the node rather than a point, so its position is read when a flight starts. A null
    // node is stored as well and counts as no target.
    s_dynamicTargetDict.insert_or_assign(propertyKey, engine::Ref<engine::Transform>(trans));
}

void RewardCollectEffect::UnRegisterDynamicTarget(const std::string& propertyKey) { s_dynamicTargetDict.erase(propertyKey); }

bool RewardCollectEffect::NeedShowEffect(const RewardDetailData* reward) {
    return reward && HasEffectTarget(*reward) && Contains(ModelKeys(), reward->PropertyKey());
}

bool RewardCollectEffect::NeedShowSpecialEffect(const RewardDetailData* reward) {
    // Icon flights are for this one property, which ModelKeys leaves out.
    return reward && HasEffectTarget(*reward) && reward->PropertyKey() == PropertyNames::TreasureHuntScore;
}

bool RewardCollectEffect::HasEffectTarget(const RewardDetailData& reward) {
    engine::Transform* target = nullptr;
    return s_defaultTargetInfoDict.count(reward.PropertyKey()) > 0 || HasSpecialTargetEndPos(reward, target);
}

bool RewardCollectEffect::HasSpecialTargetEndPos(const RewardDetailData& reward, engine::Transform*& target) {
    // Pet experience lands where the pet windows say (the seabed's icon, the pet
    // entrance or the wheel tab).
    if (reward.PropertyKey() == PropertyNames::PetExp) {
        target = Services::Get<IPets>().GetCurFlyEffectTarget();
        // Without a target from the service, the search goes on to the dynamic table.
        if (target) return true;
    }
    // Red coins land on the open cash-out window's balance or invitation button.
    if (reward.PropertyKey() == PropertyNames::THBCoin) {
        target = Services::Get<IRedCoins>().GetCurEffectTarget();
        if (target) return true;
    }
    // Cakes land where the lottery says at this moment (its board, else its entrance on
    // the spin page): a point kept from an earlier board would be stale.
    if (reward.PropertyKey() == PropertyNames::HammyGoods) {
        target = Services::Get<IHammyLottery>().GetCurEffectTarget();
        // Returns even on null, so the dynamic table is never asked for this property.
        return target != nullptr;
    }
    auto it = s_dynamicTargetDict.find(reward.PropertyKey());
    // A Ref whose node has been destroyed gives null here, the same as no entry.
    target = it != s_dynamicTargetDict.end() ? it->second.get() : nullptr;
    return target != nullptr;
}

engine::Vector3 RewardCollectEffect::CalculateTarPos(const engine::Transform& node) {
    const engine::Vector3 world = node.position();
    engine::Camera* above = Global::AboveUICamera();
    engine::Camera* from = nullptr;
    // A node with a RectTransform is projected by the UI camera, any other by the game camera;
    // with the wrong one the screen point would not match where the node is seen.
    if (node.gameObject().GetComponent<engine::ui::RectTransform>()) {
        from = Global::UiCamera();
    } else if (GameCamera* game = Global::Camera()) {
        from = game->CameraComponent();
    }
    // Without the cameras (a headless test scene) the node's own point serves.
    if (!above || !from) return world;
    const engine::Vector3 screen = from->WorldToScreenPoint(world);
    const engine::Vector3 point = above->ScreenToWorldPoint({screen.x, screen.y, kFlyDepth});
    // The root hangs under this camera (see OnAwake), so targets are expressed in the camera's own
    // space.
    return above->transform().InverseTransformPoint(point);
}

std::shared_ptr<Handler> RewardCollectEffect::CreateHandler(const RewardDetailPtr& reward) {
    const std::string key = reward ? reward->PropertyKey() : std::string();
    // Energy shares the fifteen models but has its own flight time.
    if (key == PropertyNames::Energy) return std::make_shared<FifteenModels>(reward, Energy2WheelDuration);
    if (key == PropertyNames::UnionContribution || key == PropertyNames::Star)
        return std::make_shared<FifteenModels>(reward, NormalFlyDuration);
    if (key == PropertyNames::PetExp) return std::make_shared<PropertyHandlerPetExp>(reward);
    if (key == PropertyNames::HammyGoods) return std::make_shared<PropertyHandlerHammy>(reward);
    if (key == PropertyNames::THBCoin) return std::make_shared<PropertyHandlerRedCoin>(reward);
    return std::make_shared<Handler>(reward);
}

engine::Routine RewardCollectEffect::Play(RewardDetailPtr reward, std::shared_ptr<PropertyHandler> handler) {
    if (!reward) co_return;
    engine::Transform* special = nullptr;
    // A target that can move or change is preferred to the registered point; its position is taken
    // now, and it brings no arrive action.
    if (HasSpecialTargetEndPos(*reward, special)) {
        co_await Play(reward, RewardCollectItem::Param(CalculateTarPos(*special), {}, nullptr), std::move(handler), true);
        co_return;
    }
    auto it = s_defaultTargetInfoDict.find(reward->PropertyKey());
    if (it == s_defaultTargetInfoDict.end()) co_return;
    RewardCollectItem::Param param(it->second.Position, it->second.ArriveAction, nullptr);
    co_await Play(reward, std::move(param), std::move(handler), true);
}

engine::Routine RewardCollectEffect::Play(RewardDetailPtr reward, engine::Transform* trans, engine::Transform* startTrans,
                                          bool noTip, float duration, bool needModify) {
    if (!trans) co_return;
    RewardCollectItem::Param param(duration, trans, startTrans, noTip, {});
    co_await Play(std::move(reward), std::move(param), nullptr, needModify);
}

engine::Routine RewardCollectEffect::Play(RewardDetailPtr reward, RewardCollectItem::Param param,
                                          std::shared_ptr<PropertyHandler> handler, bool needModify) {
    // The other Play overloads lead here, so this test also covers callers that pass their own
    // target: without a registered or special one nothing flies and nothing lands.
    if (!NeedShowEffect(reward.get())) co_return;
    co_await Instantiate();
    if (!handler) handler = CreateHandler(reward);
    param.ResetByHandler(handler->FlyNum(), reward->PropertyKey() == PropertyNames::Energy);
    RewardCollectEffect* root = Instance();
    if (!root) {
        // No root to fly from: the value still catches up.
        if (needModify) Land(*reward);
        co_return;
    }
    co_await root->PlayEffect(std::move(param), std::move(handler), needModify);
}

engine::Routine RewardCollectEffect::Instantiate() {
    while (s_isLoading) co_await engine::NextFrame{};
    if (Instance()) co_return;
    // Set before the load suspends, so that a second caller waits in the loop above instead of
    // loading again.
    s_isLoading = true;
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    // Kept for OnLogout, which unloads it along with the root.
    s_request = request;
    co_await *request;
    s_isLoading = false;
    auto prefab = request->Get<engine::assets::Prefab>();
    // Checked again because a root may have appeared during the load.
    if (prefab && prefab->gameObject() && !Instance()) {
        engine::GameObject* root = engine::Instantiate(*prefab->gameObject());
        root->SetActive(true);
    }
}

engine::Routine RewardCollectEffect::ShowRewardEffect(std::shared_ptr<const RewardData> reward, bool needWait) {
    if (!reward) co_return;
    // Duplicates fly as one; folded into copies, so the caller's entries keep their amounts.
    RewardData folded;
    for (const RewardDetailPtr& entry : reward->DetailRwardList)
        if (entry) folded.AddReward(entry->Clone());
    folded.Merge();
    float longest = 0;
    for (const RewardDetailPtr& entry : folded.DetailRwardList) {
        if (NeedShowSpecialEffect(entry.get())) {
            auto settings = GetPropIconFlyParam(*entry);
            if (!settings) {
                // No event gives fly settings: land at once rather than never.
                Land(*entry);
                continue;
            }
            // One icon is launched last, after all the gaps: for 10 pieces and a maximum of 5,
            // min(9, 5) = 5 gaps come before it, so the flight takes FlyDuration + 5 · GapMax.
            const auto icons = std::min<std::int64_t>(entry->Num() - 1, settings->MaxFlyIconCount);
            longest = std::max(longest, settings->FlyDuration + GapMax * static_cast<float>(icons));
            // Handed over, not awaited, so that the entries fly side by side while `longest`
            // tracks the slowest.
            GameStateUtils::DisableInputUntil(PlayIconFly(entry, settings));
        } else if (NeedShowEffect(entry.get())) {
            auto handler = CreateHandler(entry);
            longest = std::max(longest, handler->FlyDuration());
            GameStateUtils::DisableInputUntil(Play(entry, handler));
        } else {
            Land(*entry);
        }
    }
    // The extra gap matches the one PlayEffect spends after landing.
    if (longest > 0 && needWait) co_await engine::Seconds{longest + GapMax};
}

engine::Routine RewardCollectEffect::PlayEffectThenDisplay(std::shared_ptr<const RewardData> reward, bool needWait,
                                                           std::function<void()> callBack) {
    auto flying = std::make_shared<RewardData>();
    auto rest = std::make_shared<RewardData>();
    if (reward) {
        for (const RewardDetailPtr& entry : reward->DetailRwardList) {
            // The same tests as in ShowRewardEffect, so an entry goes either to the flights or to
            // the display, not both.
            if (NeedShowEffect(entry.get()) || NeedShowSpecialEffect(entry.get()))
                flying->AddReward(entry);
            else
                rest->AddReward(entry);
        }
    }
    co_await ShowRewardEffect(flying, needWait);
    // With `needWait` off, ShowRewardEffect returns once the flights are started, and this display
    // begins while they are still under way.
    RewardMgr::DisplayRewardOf(RewardDisplayInfo::Make(rest));
    if (needWait) {
        const engine::Until shown{[] {
            RewardMgr* mgr = RewardMgr::Instance();
            // A manager that is gone counts as finished, or the wait would never end.
            return !mgr || !mgr->IsDisplayingReward();
        }};
        co_await shown;
    }
    if (callBack) callBack();
}

std::shared_ptr<RewardCollectEffect::PropertyIconFlyParam> RewardCollectEffect::GetPropIconFlyParam(
    const RewardDetailData& reward) {
    std::optional<PropIconFlight> flight =
        Services::Get<IPropIconFlights>().GetPropIconFlyParam(reward.PropertyKey(), reward.Num());
    // Null tells ShowRewardEffect to land the entry without a flight.
    if (!flight) return nullptr;
    auto param = std::make_shared<PropertyIconFlyParam>(flight->MaxFlyIconCount, flight->TargetTrans,
                                                        std::move(flight->FlySprite), flight->FlyDuration);
    param->SetCallback(std::move(flight->CallBackEveryArrive), std::move(flight->CallBackAllArriveFinish));
    return param;
}

engine::Routine RewardCollectEffect::PlayIconFly(RewardDetailPtr reward, std::shared_ptr<PropertyIconFlyParam> param) {
    if (!param || !reward) co_return;
    co_await Instantiate();
    RewardCollectEffect* root = Instance();
    if (!root || !root->_iconFlyItem) {
        Land(*reward);
        co_return;
    }
    auto makeIcon = [&](bool isFirst) -> PropFlyAnimation* {
        engine::GameObject* copy = engine::Instantiate(*root->_iconFlyItem);
        copy->SetActive(true);
        auto* icon = copy->GetComponent<PropFlyAnimation>();
        if (icon) icon->SetImage(*param, reward, isFirst);
        return icon;
    };
    // Made first and launched last, it stays on top of the pile and stands for the last piece.
    // With 4 pieces and a maximum of 10, three copies leave from under it, then it follows.
    engine::Ref<PropFlyAnimation> first = makeIcon(true);
    const auto count = std::min<std::int64_t>(reward->Num() - 1, param->MaxFlyIconCount);
    for (std::int64_t i = 0; i < count; ++i) {
        // The root, whose template is copied, may go during the waits; the remaining icons are
        // then skipped.
        if (PropFlyAnimation* icon = Instance() ? makeIcon(false) : nullptr)
            icon->PlayFly(param->TargetTrans.get(), param->CallBackEveryArrive);
        co_await engine::Seconds{GapMax};
    }
    auto done = std::make_shared<bool>(false);
    if (first) {
        first->PlayFly(param->TargetTrans.get(), [done, param] {
            *done = true;
            if (param->CallBackAllArriveFinish) param->CallBackAllArriveFinish();
        });
        // Also ends when the icon is destroyed before it arrives, so that the reward below still
        // lands.
        const engine::Until landed{[done, first] { return *done || !first; }};
        co_await landed;
    }
    Land(*reward);
}

void RewardCollectEffect::ResetForTests() {
    s_request.reset();
    s_isLoading = false;
    if (RewardCollectEffect* root = Instance()) root->LeaveSlot();
    s_defaultTargetInfoDict.clear();
    s_dynamicTargetDict.clear();
}

void RewardCollectEffect::OnAwake() {
    auto named = [this](const char* name) {
        engine::Transform* node = transform().Find(name);
        return node ? &node->gameObject() : nullptr;
    };
    _goTextPrefab = named("Tip");
    _goLight = named("Light");
    _canvas = transform().Find("Canvas");
    _iconFlyItem = named("IconFly");
    if (_goLight) _goLight->SetActive(false);
    EventCenter::AddListener(EventNames::Logout, [this](::pb::LoginType) { OnLogout(); }, this);
    if (engine::Camera* camera = Global::AboveUICamera()) transform().SetParent(&camera->transform(), false);
}

void RewardCollectEffect::OnLogout() {
    if (s_request) s_request->Unload();
    s_request.reset();
    // Leaves the slot before the destroy call, so that a later Instantiate can build a new root.
    LeaveSlot();
    engine::Destroy(&gameObject());
}

void RewardCollectEffect::AddEffect() {
    // Only the step from 0 to 1 turns on the light and plays the sound, so overlapping effects
    // share them.
    if (++_effectCount != 1) return;
    if (_goLight) _goLight->SetActive(true);
    AudioPlayer::Play("Reward_Collect.mp3");
}

void RewardCollectEffect::MinusEffect() {
    if (--_effectCount > 0) return;
    _effectCount = 0;
    // The last effect to end resets the tip delay, so the next batch starts at one step again.
    _tipDelay = 0;
    if (_goLight) _goLight->SetActive(false);
}

engine::Routine RewardCollectEffect::PlayEffect(RewardCollectItem::Param param, std::shared_ptr<PropertyHandler> handler,
                                                bool needModify) {
    // Logout can destroy the root during an await below; `self` shows whether it is still there.
    engine::Ref<RewardCollectEffect> self(this);
    const RewardDetailPtr reward = handler->Reward;
    engine::GameObject* prefab = handler->CustomFlyEffectPrefab();
    std::shared_ptr<GameAssetRequest> request;
    std::shared_ptr<engine::assets::Prefab> loaded;
    if (!prefab) {
        request = GameAssets::LoadAsync<engine::assets::Prefab>(handler->PrefPath());
        co_await *request;
        loaded = request->Get<engine::assets::Prefab>();
        prefab = loaded ? loaded->gameObject() : nullptr;
    }
    if (!prefab || !self) {
        // Nothing flies, but the shown value must not stay behind.
        if (needModify && reward) Land(*reward);
        if (request) request->Unload();
        co_return;
    }
    AddEffect();
    if (!param.NoRewardNumTextTip && reward) StartRoutine(ShowTip(Utils::FormatNum(reward->Num())));
    // Runs beside this routine, so the flight time below counts from the first model, not the
    // last.
    StartRoutine(CreateItems(prefab, param, handler));
    co_await engine::Seconds{handler->FlyDuration()};
    if (needModify && reward) Land(*reward);
    param.ArriveShake();
    // Models start up to GapMax apart, so the late ones get this much longer before the light goes
    // off and the prefab is unloaded.
    co_await engine::Seconds{GapMax};
    if (self) MinusEffect();
    if (request) request->Unload();
}

engine::Routine RewardCollectEffect::CreateItems(engine::GameObject* prefab, RewardCollectItem::Param param,
                                                 std::shared_ptr<PropertyHandler> handler) {
    // The template stays loaded until the effect ends, after every model is made.
    engine::Ref<engine::GameObject> source(prefab);
    const double start = engine::Time::time();
    auto spawn = [&](float spread) {
        if (!source) return;
        RewardCollectItem* item = handler->CreateContainer();
        item->Init(*source);
        const float elapsed = static_cast<float>(engine::Time::time() - start);
        // The model's place in the GapMax window, less the time already spent, since later models
        // are made in later frames.
        const float delay = spread * GapMax - elapsed;
        // Limits the random shift to the nearer edge of the window. With nothing elapsed, the
        // middle model (spread 0.5) may start anywhere from 0 to GapMax, the first exactly at 0
        // and the last at GapMax.
        const float jitter = std::min(delay, GapMax - spread * GapMax);
        const float r = engine::Random::value();
        item->Blow(param, delay + (2 * r - 1) * jitter);
    };
    // A single model has no spread, and FlyNum - 1 would be a zero divisor below.
    if (param.FlyNum < 2) {
        spawn(0);
        co_return;
    }
    for (int i = 0; i < param.FlyNum; ++i) {
        spawn(static_cast<float>(i) / static_cast<float>(param.FlyNum - 1));
        // With 15 models this yields after 3, 6, 9 and 12, but not after the last one.
        if ((i + 1) % kSpawnPerFrame == 0 && i + 1 < param.FlyNum) co_await engine::NextFrame{};
    }
}

engine::Routine RewardCollectEffect::ShowTip(std::string tip) {
    // Tips begun while effects overlap wait longer in turn: 0.1 s, then 0.2 s.
    _tipDelay += kTipStep;
    co_await engine::Seconds{_tipDelay};
    // Tested after the wait: a tip is dropped if more than one effect is running by then.
    if (_effectCount > 1 || !_goTextPrefab || !_canvas) co_return;
    engine::GameObject* copy = engine::Instantiate(*_goTextPrefab, _canvas, false);
    copy->SetActive(true);
    if (auto* text = copy->GetComponentInChildren<engine::ui::Text>(true)) {
        text->set_text(tip);
        // Off and on again, so the node is enabled afresh with its text already set.
        text->gameObject().SetActive(false);
        text->gameObject().SetActive(true);
    }
    engine::Destroy(copy, TipLifeSeconds);
}

}  // namespace game

/*
 * Runs the reel machine on screen, from building the reels to showing a result, along with the
 * cash king bar. The manager calls SlotMachineReels, which passes the work to the Slot instance,
 * or to its SlotReels base where the machine or its effect is absent. SetDatas must have built the
 * reels before a spin can use them. StartRoll then sets them turning, and OnPlayResult waits for
 * that to finish, lands them, calls the stored finish callback and shows the text. The two
 * routines share _isInStartRoll, _startRotateTime and _rotateFinishCallback.
 */
#include "features/slot/Slot.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "assets/AudioPlayer.h"
#include "assets/GlobalAssets.h"
#include "assets/SpriteCache.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/FormatOrText.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/StealData.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Money.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/slot/SlotColumnView.h"
#include "features/slot/SlotData.h"
#include "features/slot/SlotEffect.h"
#include "features/slot/SlotPeers.h"
#include "features/slot/SlotRecords.h"
#include "state/GameCamera.h"
#include "state/IGuide.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"

namespace game::slot {

namespace {

}  // namespace

// Repeated calls do nothing once an instance exists. Without a prefab a bare object is made, so
// the machine still exists, only without its art.
void Slot::Initialize() {
    if (Instance()) return;
    engine::GameObject* go = nullptr;
    if (engine::GameObject* prefab = Global::Assets().SlotPrefab()) go = engine::Instantiate(*prefab);
    if (!go) {
        KTDebug::LogWarning(LogTag, "the global assets hold no \"Slot\"; a bare machine is made");
        go = engine::GameObject::Create("Slot");
    }
    go->SetActive(true);
    go->set_name("Slot");
    // A prefab may already carry the component; adding it unconditionally would give the object
    // two.
    if (!go->GetComponent<Slot>()) go->AddComponent<Slot>();
}

std::string Slot::ItemIconSpriteName(std::string_view type, bool isBlur) {
    std::string name(type);
    if (isBlur) name += BlurSpritePostfix;
    return name;
}

void Slot::OnAwake() {
    _slotEffect = gameObject().GetComponent<SlotEffect>();
    if (!_slotEffect) _slotEffect = gameObject().AddComponent<SlotEffect>();
    IGuide& guide = Services::Get<IGuide>();
    // The parent is the target, not the bar itself, which CashKingChange slides up and down.
    if (_cashKingInfoTrans && _cashKingInfoTrans->parent())
        guide.SetTarget(GuideTargetID::CashKing, _cashKingInfoTrans->parent(), GuideTargetType::UI);
    if (_resultTextLabel)
        guide.SetTarget(GuideTargetID::SlotResultArea, &_resultTextLabel->transform(), GuideTargetType::UI);
}

// Swaps each pointer for its counterpart in the clone map. A new field that points into the copied
// hierarchy needs its own line here. _slotColumns is absent because SetDatas fills it at run time.
void Slot::RemapReferences(const engine::CloneMap& map) {
    _slotEffect = map.Map(_slotEffect);
    _spriteCache = map.Map(_spriteCache);
    _contentTrans = map.Map(_contentTrans);
    _columnPrefab = map.Map(_columnPrefab);
    _resultTextLabel = map.Map(_resultTextLabel);
    _resultTextAnimator = map.Map(_resultTextAnimator);
    _cashKingInfoUI = map.Map(_cashKingInfoUI);
    _cashKingMoneyText = map.Map(_cashKingMoneyText);
    _cashKingChangeEffectGO = map.Map(_cashKingChangeEffectGO);
    _cashKingInfoTrans = map.Map(_cashKingInfoTrans);
    _cashKingImg = map.Map(_cashKingImg);
}

// Only an unblurred point type depends on the running score event; everything else is looked up in
// the cache by name. An event without its own picture falls back to a default sprite, and no event
// at all to the point icon.
std::shared_ptr<engine::assets::Sprite> Slot::GetItemIconSprite(std::string_view type, float& scale, bool isBlur) const {
    // Set before any return, so callers always get a valid scale; only the SmashEggs case changes
    // it.
    scale = 1;
    auto cached = [this](std::string_view name) { return _spriteCache ? _spriteCache->Get(name) : nullptr; };
    if (isBlur || type != SlotResultType::Point) return cached(ItemIconSpriteName(type, isBlur));
    const IScoreEvent::ScorePicture picture = Services::Get<IScoreEvent>().GetScorePicture();
    switch (picture.event) {
        case IScoreEvent::PictureEvent::WheelEvent:
            return picture.sprite ? picture.sprite : cached(DefaultWheelEventSprite);
        case IScoreEvent::PictureEvent::IslandChampionship:
            return picture.sprite ? picture.sprite : cached(DefaultIslandChampionshipSprite);
        case IScoreEvent::PictureEvent::SmashEggs:
            scale = SmashEggsScoreScale;
            return cached(DefaultSmashEggsSprite);
        case IScoreEvent::PictureEvent::None: break;
    }
    return cached(type);
}

void Slot::PlayResultTextAnim(const char* state) {
    // Recorded even without an animator, so the last requested state is known either way.
    _resultTextAnim = state;
    if (_resultTextAnimator) _resultTextAnimator->Play(state, 0);
}

void Slot::OnEnable() {
    EventCenter::AddListener(EventNames::CashKingChange, {this, &Slot::OnCashKingChange}, WhileEnabled());
    EventCenter::AddListener(EventNames::CameraStatus, {this, &Slot::OnCameraStatus}, WhileEnabled());
}

void Slot::OnCashKingChange(const CashKingUpdateParam& param) {
    // A change that is not to show yet waits for the wheel.
    if (!param.UpdateImmediately()) {
        // A flag is enough, however many changes arrive: the refresh reads the manager's current
        // data, so several waiting changes become one animation showing the latest.
        _needUpdateCashKing = true;
        return;
    }
    // This update covers any waiting change too, so the camera's return to the wheel does not play
    // it again.
    _needUpdateCashKing = false;
    PlayCashKingChange(param.WithAnim(), param.AnimDelay());
}

void Slot::OnCameraStatus(const CameraStatus& status) {
    if (status != CameraStatus::Wheel || !_needUpdateCashKing) return;
    _needUpdateCashKing = false;
    PlayCashKingChange(true, 0.5f);
}

void Slot::PlayCashKingChange(bool withAni, float delay) {
    // Stops a change still in progress, so two routines never move the bar at the same time.
    _cashKingRoutine.Stop();
    if (!withAni) {
        RefreshCashKingInfo();
        return;
    }
    _cashKingRoutine = StartRoutine(CashKingChange(delay));
}

engine::Routine Slot::CashKingChange(float delay) {
    if (delay > 0) co_await engine::Seconds{delay};
    if (_cashKingInfoTrans) {
        engine::anim::TweenLocalMoveY(*_cashKingInfoTrans, CashKingSlideY, 0.5f).SetEase(engine::anim::Ease::InOutExpo);
        co_await engine::Seconds{0.5};
    }
    RefreshCashKingInfo();
    AudioPlayer::Play("CashKingBarChange.mp3");
    if (_cashKingChangeEffectGO) {
        _cashKingChangeEffectGO->SetActive(true);
        // The earlier hide timer must go first, or it would switch off the effect just shown.
        _cashKingEffectRoutine.Stop();
        _cashKingEffectRoutine = StartRoutine(HideCashKingEffect());
    }
    if (_cashKingInfoTrans)
        engine::anim::TweenLocalMoveY(*_cashKingInfoTrans, 0, 0.8f).SetEase(engine::anim::Ease::OutCubic);
}

engine::Routine Slot::HideCashKingEffect() {
    co_await engine::Seconds{CashKingEffectSeconds};
    if (_cashKingChangeEffectGO) _cashKingChangeEffectGO->SetActive(false);
}

// Reads the manager's data at the moment of the call rather than the event's parameter, so a
// delayed refresh is up to date. Each widget is optional.
void Slot::RefreshCashKingInfo() {
    SlotMgr* mgr = SlotMgr::Instance();
    if (!mgr) {
        if (_cashKingInfoUI) _cashKingInfoUI->Init(std::nullopt);
        if (_cashKingMoneyText) _cashKingMoneyText->set_text({});
        return;
    }
    const auto& cashKing = mgr->slotData.cashKing;
    if (!cashKing || !cashKing->PlayerData) {
        if (_cashKingInfoUI) _cashKingInfoUI->Init(std::nullopt);
        return;
    }
    if (_cashKingInfoUI) _cashKingInfoUI->Init(PlayerInfoUI::PlayerInfoUIParam(cashKing->PlayerData, 6, false));
    if (_cashKingMoneyText) _cashKingMoneyText->set_text(Utils::FormatNum(cashKing->Money));
}

engine::Transform* Slot::GetCKImgTransform() const { return _cashKingImg ? &_cashKingImg->transform() : nullptr; }

// Builds the reels on the first call only; later calls keep them and change just their icons.
void Slot::SetDatas(const SlotData& data) {
    if (!_slotColumns.empty()) {
        UpdateIcons(data);
        return;
    }
    engine::Transform* content = _contentTrans ? _contentTrans : &transform();
    for (int index = 0; index < ItemCount; ++index) {
        SlotColumnView* column = nullptr;
        engine::GameObject* go = nullptr;
        if (_columnPrefab) {
            go = engine::Instantiate(*_columnPrefab, content);
            go->SetActive(true);
            column = go->GetComponent<SlotColumnView>();
        }
        // Reached with no prefab, or with one that lacks the view. The bare reel is wired by hand,
        // since no asset fills in its animator and target.
        if (!column) {
            if (go) KTDebug::LogError(LogTag, "the reel asset has no SlotColumnView; a bare reel is made");
            go = engine::GameObject::Create("SlotColumn", content);
            engine::GameObject* target = engine::GameObject::Create("Target", &go->transform());
            auto* animator = go->AddComponent<engine::anim::Animator>();
            animator->set_runtimeAnimatorController(SlotColumnView::DefaultStopAnimations());
            column = go->AddComponent<SlotColumnView>();
            column->_animator = animator;
            column->_targetTrans = &target->transform();
        }
        go->set_name("SlotColumn" + std::to_string(index));
        // Spaces the reels 240 apart with index 1 in the centre: indexes 0, 1 and 2 sit at x =
        // -240, 0 and 240.
        go->transform().set_localPosition({static_cast<float>(index) * 240.0f - 240.0f, 0, 1});
        column->reelIndex = index;
        if (static_cast<std::size_t>(index) < data.ReelItemDataList.size())
            column->SetData(data.ReelItemDataList[static_cast<std::size_t>(index)]);
        else
            column->SetData({});
        _slotColumns.push_back(column);
    }
}

// Reels beyond the end of the data list get empty data instead of an out-of-range read.
void Slot::UpdateIcons(const SlotData& data) {
    for (std::size_t i = 0; i < _slotColumns.size(); ++i)
        _slotColumns[i]->UpdateData(i < data.ReelItemDataList.size() ? data.ReelItemDataList[i] : SlotReelItemData{});
}

// Moves _percent linearly, one step a frame: from 0 to 1 over 0.6 s, it is 0.5 after 0.3 s. The
// cap at 1 stops a long frame from overshooting. A duration of 0 skips the loop, and with it the
// division, and sets the end value directly.
engine::Routine Slot::Tween(float from, float to, float seconds) {
    float elapsed = 0;
    _percent = from;
    while (elapsed < seconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        _percent = from + (to - from) * std::min(1.0f, elapsed / seconds);
    }
    _percent = to;
}

// Starts the reels one after another. A manual spin clears the old result text at once; an
// automatic one leaves it up until gapTime after the last reel has started.
engine::Routine Slot::StartRoll(std::function<void()> finishCallBack, bool isAutoPlay) {
    if (!isAutoPlay) PlayResultTextAnim(ANI_VANISH);
    _rotateFinishCallback = std::move(finishCallBack);
    // OnPlayResult waits on this flag, so it must be set before the first pause below.
    _isInStartRoll = true;
    _startRotateTime = engine::Time::time();
    CoroutineProxy::Start(Tween(0, 1, 0.6f));
    for (std::size_t i = 0; i < _slotColumns.size(); ++i) {
        _slotColumns[i]->StartRoll(velocity);
        // A list shorter than the reels is allowed: the remaining reels start without a pause.
        if (i < startTimeList.size()) co_await engine::Seconds{startTimeList[i]};
    }
    // Lowered before the gap wait, so an automatic spin's lingering text does not hold back the
    // result.
    _isInStartRoll = false;
    if (isAutoPlay) {
        co_await engine::Seconds{gapTime};
        PlayResultTextAnim(ANI_VANISH);
    }
}

// The data reference is read again after the reels land, so it must outlive this routine. Both
// callbacks may be empty: no effectReady counts as ready, and no presentResult shows nothing
// further.
engine::Routine Slot::OnPlayResult(std::optional<SlotPlayResultData> resultData, const SlotData& data,
                                   std::function<bool()> effectReady, std::function<void()> presentResult) {
    const engine::While starting{[this] { return _isInStartRoll; }};
    // A result may arrive while reels are still being started; ending them now would let the start
    // loop set a later reel rolling again.
    co_await starting;
    // A reel that is not built cannot land on a pattern: the spin stops without a result.
    const bool allBuilt = std::all_of(_slotColumns.begin(), _slotColumns.end(),
                                      [](const SlotColumnView* c) { return c->IsBuilt(); });
    if (!resultData || !allBuilt) {
        for (SlotColumnView* column : _slotColumns) column->EndRoll(0, {}, SlotAnimType::VeryFast);
        _percent = 0;
        _resultText.clear();
        ShowResultText();
        // The member is emptied before the call, so the callback runs at most once and may itself
        // store one for a new spin.
        if (auto finish = std::exchange(_rotateFinishCallback, {})) finish();
        co_return;
    }
    const double turned = engine::Time::time() - _startRotateTime;
    // The result's time is in milliseconds and counts from the start of the roll, while the
    // machine's own leastTime counts from here. A result asking for 3000 after 1.2 s of turning
    // leaves 1.8 s, unless the machine's minimum is longer.
    const double wait = std::max<double>(leastTime, resultData->leastTime / 1000.0 - turned);
    if (wait > 0) co_await engine::Seconds{wait};
    float scape = 0;
    for (float s : scapeTimeList) scape += s;
    // Brings _percent down over the sum of the stopping pauses, alongside the loop below.
    CoroutineProxy::Start(Tween(1, 0, scape));
    // Shared: a reel may report after this routine has been stopped.
    auto finished = std::make_shared<int>(0);
    for (std::size_t i = 0; i < _slotColumns.size(); ++i) {
        // Short lists are tolerated: a reel without an entry lands on icon 0 with the VeryFast
        // stop.
        const std::int32_t iconIndex = i < resultData->itemIconTypeList.size() ? resultData->itemIconTypeList[i] : 0;
        const SlotAnimType anim = i < resultData->itemAnimList.size() ? resultData->itemAnimList[i] : SlotAnimType::VeryFast;
        _slotColumns[i]->EndRoll(iconIndex, [finished] { ++*finished; }, anim);
        if (i < scapeTimeList.size()) co_await engine::Seconds{scapeTimeList[i]};
    }
    const int columns = static_cast<int>(_slotColumns.size());
    // Both conditions must hold in the same check, so a slow effect delays the finish callback
    // even after the last reel has landed.
    const engine::Until landed{[&] { return *finished >= columns && (!effectReady || effectReady()); }};
    co_await landed;
    if (auto finish = std::exchange(_rotateFinishCallback, {})) finish();
    PlayResultTextAnim(ANI_APPEAR);
    // Taken after the finish callback, so the text reflects whatever that callback left in the
    // data.
    _resultText = GetResultText(data);
    ShowResultText();
    if (presentResult) presentResult();
}

// The label stays where the guide points, drawn only while it has a result to tell (a
// points result has none).
void Slot::ShowResultText() {
    if (!_resultTextLabel) return;
    _resultTextLabel->set_text(_resultText);
    _resultTextLabel->set_enabled(!_resultText.empty());
}

// Money and energy show their total, points show nothing, and any other type uses the text whose
// key is "Slot.Result." plus the type. No result gives an empty string, which hides the label.
std::string Slot::GetResultText(const SlotData& data) const {
    if (!data.resultData) return {};
    const std::string& type = data.resultData->item.type();
    if (type == SlotResultType::Money) return Utils::FormatNum(data.resultData->totalNum);
    if (type == SlotResultType::Point) return {};
    if (type == SlotResultType::Energy) {
        return FormatOrText(Language::GetText("Slot.Result.tili"), data.resultData->totalNum);
    }
    return Language::GetText("Slot.Result." + type);
}

// ---- the manager's reels ----

void SlotMachineReels::StartRoll(const SlotSpin& spin, std::function<void()> afterRotate) {
    Slot* slot = Slot::Instance();
    // A machine whose reels are not built yet cannot roll, so the base class takes the spin and
    // the callback.
    if (!slot || slot->Columns().empty()) {
        SlotReels::StartRoll(spin, std::move(afterRotate));
        return;
    }
    CoroutineProxy::Start(slot->StartRoll(std::move(afterRotate), spin.autoPlay));
}

engine::Routine SlotMachineReels::OnPlayResult(std::optional<SlotPlayResultData> pattern) {
    Slot* slot = Slot::Instance();
    if (!slot || slot->Columns().empty() || !_mgr) {
        co_await SlotReels::OnPlayResult(std::move(pattern));
        co_return;
    }
    SlotMgr* mgr = _mgr;
    // Copied as a string, because the result may be dropped while the reels turn and the readiness
    // check still needs its type.
    auto type = mgr->slotData.resultData ? mgr->slotData.resultData->item.type() : std::string();
    // A result given up (or refused) plays no effect, so nothing is waited for.
    std::function<bool()> ready = [this, mgr, type] {
        return !mgr->slotData.resultData || !mgr->slotData.resultData->IsDataValid || IsEffectReady(type);
    };
    std::function<void()> present = [this, mgr] {
        // The result is looked up again at this point; one dropped during the spin plays no
        // effect.
        if (mgr->slotData.resultData) PlaySlotResultEffect(*mgr->slotData.resultData);
    };
    co_await slot->OnPlayResult(std::move(pattern), mgr->slotData, std::move(ready), std::move(present));
}

namespace {
// Null without a machine as well as without an effect, so the callers below need one test before
// using the base class.
SlotEffect* EffectOfMachine() { return Slot::Instance() ? Slot::Instance()->Effect() : nullptr; }
}  // namespace

bool SlotMachineReels::InitEffect(std::string_view type) {
    SlotEffect* effect = EffectOfMachine();
    return effect ? effect->Init(type) : SlotReels::InitEffect(type);
}

bool SlotMachineReels::IsEffectReady(std::string_view type) {
    SlotEffect* effect = EffectOfMachine();
    return effect ? effect->IsReady(type) : SlotReels::IsEffectReady(type);
}

void SlotMachineReels::PlaySlotResultEffect(const SlotResultData& result) {
    if (SlotEffect* effect = EffectOfMachine()) {
        effect->PlaySlotResultEffect(result);
        return;
    }
    SlotReels::PlaySlotResultEffect(result);
}

engine::Routine SlotMachineReels::ShowGainEnergyText(std::int32_t count, std::int32_t multiple) {
    if (SlotEffect* effect = EffectOfMachine()) {
        co_await effect->ShowGainEnergyText(count, multiple);
        co_return;
    }
    co_await SlotReels::ShowGainEnergyText(count, multiple);
}

// Unlike the effect calls, this has no base fallback: without a machine the data is not drawn.
void SlotMachineReels::SetDatas(const SlotData& data) {
    if (Slot* slot = Slot::Instance()) slot->SetDatas(data);
}

void SlotMachineReels::UpdateIcons() {
    // Needs the manager as well as the machine, since the icons come from the manager's slotData.
    if (Slot* slot = Slot::Instance(); slot && _mgr) slot->UpdateIcons(_mgr->slotData);
}

}  // namespace game::slot

/*
 * Carries one reward model from a start point to a target and removes it at the end. A Param holds
 * the path, and Init hangs the model under a holder and draws its random spin and burst direction.
 * Blow then stores a copy of the Param and starts the routine that moves holder and model frame by
 * frame, so Init has to come before Blow for a model to be seen flying. The holder follows the
 * straight path while the model moves within it, which is how the models of one reward spread out
 * and still meet at the target.
 */
#include "screens/reward/RewardCollectItem.h"

#include <algorithm>

#include "assets/ButtonShaker.h"
#include "assets/CurveRecord.h"
#include "assets/SpriteCache.h"
#include "core/Services.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "features/main/IWheelButton.h"
#include "screens/reward/RewardCollectEffect.h"
#include "state/Global.h"

namespace game {

RewardCollectItem::Param::Param(engine::Vector3 endPos, std::function<void()> arriveAction, engine::Transform* transTarget)
    : StartPos{0, -0.15f, 2}, EndPos(endPos), _arriveAction(std::move(arriveAction)), _transTarget(transTarget) {}

RewardCollectItem::Param::Param(float flyDuration, engine::Transform* transTarget, engine::Transform* startTrans, bool noTip,
                                std::function<void()> arriveAction)
    : FlyDuration(flyDuration), NoRewardNumTextTip(noTip), _arriveAction(std::move(arriveAction)), _transTarget(transTarget) {
    // With no start or target node the matching point keeps its default, so the caller has to set
    // it.
    if (startTrans) StartPos = RewardCollectEffect::CalculateTarPos(*startTrans);
    if (transTarget) EndPos = RewardCollectEffect::CalculateTarPos(*transTarget);
}

engine::Vector3 RewardCollectItem::Param::GetPos(float interpolated) const {
    const float t = std::clamp(interpolated, 0.0f, 1.0f);
    return StartPos + (EndPos - StartPos) * t;
}

// The action runs even when there is no target node; only the shake needs one. The flight routine
// below does not call this, so landing and arrival are tied together by whoever holds the Param.
void RewardCollectItem::Param::ArriveShake() const {
    if (_arriveAction) _arriveAction();
    if (!_transTarget) return;
    if (auto* shaker = _transTarget->gameObject().GetComponentInChildren<EntranceShakerWithCollectEffect>()) shaker->Shake();
}

// For energy this overwrites the start, duration and shaken node given to the constructor, but
// EndPos and the arrival action stay as they were.
void RewardCollectItem::Param::ResetByHandler(int flyNum, bool isEnergy) {
    FlyNum = flyNum;
    if (!isEnergy) return;
    FlyDuration = RewardCollectEffect::Energy2WheelDuration;
    StartPos = {0, -0.5f, 2};
    _transTarget = Services::Get<IWheelButton>().PawIconTrans();
}

void RewardCollectItem::Awake() {
    if (engine::Camera* camera = Global::AboveUICamera()) transform().SetParent(&camera->transform(), false);
}

void RewardCollectItem::Init(const engine::GameObject& goPref) {
    // The holder stays at zero scale until its delay in MoveWithCurve is over, so waiting models
    // are not seen piled up at the start.
    transform().set_localScale(engine::Vector3::zero());
    engine::GameObject* model = engine::Instantiate(goPref, &transform(), false);
    model->SetActive(true);
    _transModel = &model->transform();
    _transModel->set_localScale(engine::Vector3::one());
    _originalAngleY = static_cast<float>(engine::Random::Range(0, 360));
    _rotateSpeed = engine::Random::Range(0.0f, 720.0f);
    const float r1 = engine::Random::value(), r2 = engine::Random::value(), r3 = engine::Random::value();
    // Each axis falls between -0.5 and 0.5; a draw of 0.8 gives 0.3. The blow curve scales this
    // offset during the flight.
    _blowTarPos = {r1 - 0.5f, r2 - 0.5f, r3 - 0.5f};
}

void RewardCollectItem::Blow(const Param& param, float delay) {
    _param = param;
    _hasParam = true;
    transform().set_localPosition(_param.StartPos);
    StartRoutine(MoveWithCurve(delay));
}

engine::Routine RewardCollectItem::MoveWithCurve(float delay) {
    if (delay > 0) co_await engine::Seconds{delay};
    transform().set_localScale(engine::Vector3::one());
    const auto fly = CurveRecord::GetCurve(_CurveFly);
    const auto blow = CurveRecord::GetCurve(_CurveBlow);
    const auto scale = CurveRecord::GetCurve(_CurveScale);
    const auto rotate = CurveRecord::GetCurve(_CurveRotate);
    float time = 0;
    // The floor only keeps the division below from hitting zero; the loop still ends by the real
    // FlyDuration. With 1.4 s, a time of 0.7 samples the curves at 0.5.
    const float duration = std::max(_param.FlyDuration, 1e-4f);
    for (;;) {
        const float t = time / duration;
        transform().set_localPosition(_param.GetPos(fly.Evaluate(t)));
        if (_transModel) {
            _transModel->set_localPosition(_blowTarPos * blow.Evaluate(t));
            _transModel->set_localScale(engine::Vector3::one() * scale.Evaluate(t));
            _transModel->set_localEulerAngles({0, _originalAngleY + rotate.Evaluate(t) * _rotateSpeed, 0});
        }
        // Time is advanced before the test, so the last pose drawn is the one before the duration
        // was passed, and the exact end pose may not be shown.
        time += engine::Time::deltaTime();
        if (time > _param.FlyDuration) break;
        co_await engine::NextFrame{};
    }
    engine::Destroy(&gameObject());
}

// Needs the model that Init creates. If the cache, the renderer or the pictures are missing, the
// model keeps the look of its template.
void RewardCollectPetExpItem::Start() {
    if (!_transModel) return;
    _spriteCache = _transModel->gameObject().GetComponentInChildren<SpriteCache>(true);
    _renderer = _transModel->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    if (!_spriteCache || !_renderer || _spriteCache->resources.empty()) return;
    const auto& pick = _spriteCache->resources[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(_spriteCache->resources.size())))];
    const auto& material = _renderer->material();
    if (material && pick.resource) material->SetTexture(TextureProperty, pick.resource->texture());
}

}  // namespace game

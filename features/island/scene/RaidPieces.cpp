/*
 * Runs the animated pieces that show a raid's result. The money label drops in with its amount,
 * then counts up when a bet adds to it, either at once or when the bet window's drop calls back.
 * The treasure holds its animation still until opened, and the cash king effect loads once and
 * keeps its asset request for as long as its instance lives. The star flies to a target, raises
 * the player's star count on landing and destroys itself once its particles end. Tweens and
 * coroutines outlast single calls, so their callbacks hold references and check them before use.
 */
#include "features/island/scene/RaidPieces.h"

#include <algorithm>
#include <cmath>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/UIBetDropParam.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Money.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/island/scene/Island.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "state/IPopupState.h"
#include "ui/GameCanvas.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/WindowManager.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {
}  // namespace

// ---- StealMoney ----

void StealMoney::Awake() {
    // The authored place and color are where the drop ends. It starts two units higher with zero
    // alpha, so Play can restart it from these stored values.
    if (_textMesh) {
        _landingPosition = _textMesh->transform().localPosition();
        _fallPosition = _landingPosition + Vector3{0, 2, 0};
        _landingColor = _textMesh->color();
        _fallColor = _landingColor;
        _fallColor.a = 0;
    }
    if (_shadow) {
        // The authored x scale counts as the width for one character, and SetMoney multiplies it
        // by the text length.
        _shadowPerLength = _shadow->transform().localScale().x;
        _shadowMaterial = _shadow->material();
    }
    if (_effect) _effect->SetActive(false);
    gameObject().SetActive(false);
}

// The offsets and scales are local to the new parent. A scene other than Attack or Steal changes
// only the parent and keeps the current local position and scale.
void StealMoney::InitPos(engine::Transform* parent, Scene scene) {
    transform().SetParent(parent, false);
    if (scene == Scene::Attack) {
        transform().set_localPosition(_posAttack);
        transform().set_localScale(Vector3::one() * _scaleAttack);
    } else if (scene == Scene::Steal) {
        transform().set_localPosition(_posSteal);
        transform().set_localScale(Vector3::one() * _scaleSteal);
    }
}

void StealMoney::SetMoney(std::int64_t money) {
    _money = money;
    const std::string text = Utils::FormatNum(money);
    if (_textMesh) _textMesh->set_text(text);
    if (_shadow) {
        Vector3 s = _shadow->transform().localScale();
        // Separators count as characters too: with 0.5 per character, a nine-character text gives
        // an x scale of 4.5. Starting from the stored width keeps repeated calls from compounding.
        s.x = _shadowPerLength * static_cast<float>(text.size());
        _shadow->transform().set_localScale(s);
    }
}

// Reads the number back from the label, so a count starts from what is on display. "12,500"
// becomes "12500" and then 12500; a missing or empty text gives 0.
float StealMoney::MoneyText() const {
    if (!_textMesh) return 0;
    std::string digits;
    for (char c : _textMesh->text())
        if (c != ',' && c != '.') digits += c;
    return digits.empty() ? 0 : std::stof(digits);
}

void StealMoney::set_MoneyText(float value) {
    if (_textMesh) _textMesh->set_text(Utils::FormatNum(static_cast<std::int64_t>(value)));
}

void StealMoney::Play(std::int64_t money) {
    // Must come before the shadow tween below, which takes the current shadow scale as its landing
    // size.
    SetMoney(money);
    if (_effect) _effect->SetActive(false);
    // Switching off and on makes an already visible object go through disable and enable again,
    // and leaves it active in either case.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    using namespace engine::anim;
    if (_textMesh) {
        engine::Transform& t = _textMesh->transform();
        t.set_localPosition(_fallPosition);
        _textMesh->set_color(_fallColor);
        TweenLocalMove(t, _landingPosition, DropSeconds).SetEase(Ease::OutBounce).SetTarget(&t);
        engine::Ref<engine::ui::Text> text = _textMesh;
        Tweens::To<engine::Color>([text] { return text ? text->color() : engine::Color{}; },
                                  [text](engine::Color c) { if (text) text->set_color(c); }, _landingColor, DropSeconds)
            .SetEase(Ease::OutQuart)
            .SetTarget(text.get());
    }
    if (_shadow) {
        engine::Transform& t = _shadow->transform();
        const Vector3 s = t.localScale();
        // The shadow starts at 1.6 times its size and shrinks as the text falls, while its alpha
        // rises from 0 to 0.4 over the same time.
        t.set_localScale(s * 1.6f);
        TweenScale(t, s, DropSeconds).SetEase(Ease::OutBounce).SetTarget(&t);
        if (auto material = _shadowMaterial) {
            material->SetFloat("_Alpha", 0);
            Tweens::Value<float>(0, 0.4f, DropSeconds, [material](float a) { material->SetFloat("_Alpha", a); })
                .SetEase(Ease::Linear)
                .SetTarget(this);
        }
    }
    // The tween changes nothing and serves as a 0.2 second timer for the bounce sound. Having this
    // object as its target ties it to the label like the other tweens.
    Tweens::Value<float>(0, 1, 0.2f, [](float) {}).OnComplete([] { AudioPlayer::Play("StealCashBounce.mp3"); }).SetTarget(this);
}

void StealMoney::PlayExtra(std::int64_t extraMoney) {
    if (_effect) _effect->SetActive(true);
    const std::int64_t total = _money + extraMoney;
    // The total is stored before the count starts, so a further call adds to the full sum even if
    // the label is still counting. After Play(1000), PlayExtra(2000) sets 3000 here while the text
    // still climbs from 1000.
    _money = total;
    engine::Ref<StealMoney> self(this);
    engine::anim::Tweens::To<float>([self] { return self ? self->MoneyText() : 0.0f; },
                                    [self](float v) { if (self) self->set_MoneyText(v); }, static_cast<float>(total),
                                    CountSeconds)
        .SetEase(engine::anim::Ease::Linear)
        .SetTarget(this)
        .OnComplete([self, total] {
            // Floats lose large amounts' last digits; the count ends on the exact total.
            if (self && self->_textMesh) self->_textMesh->set_text(Utils::FormatNum(total));
        });
}

void StealMoney::PlayBet(std::int64_t extraMoney) {
    // Without the window (the reply's multiple above the local one) nothing would call
    // back, and the player would never see the multiplied total.
    UIManager* windows = UIManager::Instance();
    if (!windows || !windows->IsWinOpened(WinID::UIBetGainAnim)) {
        PlayExtra(extraMoney);
        return;
    }
    engine::Ref<StealMoney> self(this);
    // The target is a world position, taken from the text when there is one and from this object
    // otherwise.
    const engine::Vector3 target = _textMesh ? _textMesh->transform().position() : transform().position();
    EventCenter::Invoke(EventNames::BetGainDrop, UIBetDropParam{target, [self, extraMoney] {
                            if (self) self->PlayExtra(extraMoney);
                        }});
}

// ---- Treasure ----

void Treasure::Awake() {
    _animator = gameObject().GetComponentInChildren<engine::anim::Animator>(true);
    if (_animator) {
        _animator->set_speed(0);
        // Remembers the state the animator starts in, as a hash, so that Open can find it again
        // and replay it.
        _stateNameHash = _animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
    }
}

void Treasure::OnEnable() {
    // Each enable puts the treasure back to its closed look, frozen and without particles, at the
    // place set for the current island. Without island data, id 0 is used.
    if (particle) particle->SetActive(false);
    if (_animator) _animator->set_speed(0);
    const int islandId = Global::islandData ? Global::islandData->islandId : 0;
    transform().set_localPosition(Island::GetTreasureConfig(islandId));
}

engine::Routine Treasure::Open() {
    if (particle) particle->SetActive(true);
    if (_animator && _animator->runtimeAnimatorController()) {
        // CrossFade takes a name but only the hash was kept, so the controller's states are
        // searched for the matching name. The zero arguments restart that state on layer 0 from
        // its beginning, without a blend.
        for (const auto& state : _animator->runtimeAnimatorController()->states)
            if (engine::anim::Animator::StringToHash(state.name) == _stateNameHash) {
                _animator->CrossFade(state.name, 0, 0, 0);
                break;
            }
    }
    if (_animator) _animator->set_speed(1);
    while (!IsAnimationComplete()) co_await engine::NextFrame{};
}

bool Treasure::IsAnimationComplete() const {
    // A normalized time of 1 is one full pass of the state. Without an animator this is true at
    // once, so Open ends without waiting.
    return !_animator || _animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
}

// ---- CashKingEffect ----

engine::Routine CashKingEffect::Initialize(engine::Transform* stealIslandTrans) {
    if (instance) co_return;
    engine::Ref<engine::Transform> parent(stealIslandTrans);
    std::shared_ptr<GameAssetRequest> loading = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    co_await loading;
    auto prefab = loading->Get<engine::assets::Prefab>();
    // Checked again because another call may have set the instance during the load. Each exit from
    // here on that keeps no instance unloads its own request.
    if (instance || !prefab || !prefab->gameObject()) {
        loading->Unload();
        co_return;
    }
    GameObject* go = engine::Instantiate(*prefab->gameObject(), parent.get(), false);
    instance = go->GetComponent<CashKingEffect>();
    if (!instance) {
        loading->Unload();
        co_return;
    }
    // The request stays held while the instance lives, and OnDestroy unloads it.
    request = loading;
}

void CashKingEffect::OnDestroy() {
    // Only the registered instance may release the shared request; any other copy leaves it alone.
    if (instance.get() != this) return;
    if (request) request->Unload();
    request.reset();
    instance = nullptr;
}

// ---- StarFly ----

bool StarFly::HasAlphaTexture() const {
    const auto* split = dynamic_cast<const OImage*>(image.get());
    return split && split->_alphaTexture;
}

void StarFly::Awake() {
    _eulerAngles = transform().eulerAngles();
    ApplyMaterial();
}

void StarFly::ApplyMaterial() {
    if (!image) return;
    if (_zTest) {
        image->set_material(nullptr);
    } else {
        // The alpha variant is used only when the image has an alpha texture and that material is
        // set; otherwise the plain one serves.
        image->set_material(HasAlphaTexture() && _noZTestMatWithAlpha ? _noZTestMatWithAlpha : _noZTestMat);
    }
    _applied = true;
    _appliedWithAlpha = HasAlphaTexture();
}

void StarFly::set_ZTest(bool value) {
    // LateUpdate calls this every frame, so the material is set again only when the flag changes
    // or an alpha texture appears or goes away.
    if (_applied && value == _zTest && HasAlphaTexture() == _appliedWithAlpha) return;
    _zTest = value;
    if (_zTest) {
        const auto* split = dynamic_cast<const OImage*>(image.get());
        _alphaTextureId = split ? split->_alphaTexture.get() : nullptr;
    }
    ApplyMaterial();
}

void StarFly::EnableZTest() {
    // Changes the material but not the stored flag, so a later set_ZTest that finds nothing
    // changed returns early and keeps this material.
    if (image) image->set_material(nullptr);
}

void StarFly::set_NormalizedDistance(float t) {
    if (t == _normalizedDistance) return;
    _normalizedDistance = t;
    // A straight line between start and target: from (0,0,0) to (10,4,0), t = 0.5 gives (5,2,0).
    // The target is read on each call, so a target that moves during the flight is followed.
    transform().set_position(_startPosition + (targetPosition - _startPosition) * t);
}

void StarFly::LateUpdate() {
    if (GameCamera* camera = Global::Camera()) {
        const Vector3 c = camera->transform().eulerAngles();
        // Takes pitch and yaw from the camera to keep facing it, and keeps the star's own z
        // rotation.
        transform().set_eulerAngles({c.x, c.y, transform().eulerAngles().z});
    }
    set_ZTest(Services::Get<IPopupState>().IsPopupActive());
    // After landing the distance no longer changes, so its setter does nothing more; this line
    // keeps the star on a target that still moves.
    if (_normalizedDistance == 1) transform().set_position(targetPosition);
}

engine::Routine StarFly::Fly(Vector3 startPosition) {
    if (GameCanvas* canvas = Global::Canvas(); canvas && canvas->World)
        transform().SetParent(&canvas->World->transform(), false);
    transform().set_position(startPosition);
    _startPosition = startPosition;
    // The setter ignores an equal value, so -1 makes the following 0 take effect even when the
    // field already held 0.
    _normalizedDistance = -1;
    set_NormalizedDistance(0);
    engine::Ref<StarFly> self(this);
    engine::anim::Tween flight =
        engine::anim::Tweens::To<float>([self] { return self ? self->_normalizedDistance : 1.0f; },
                                        [self](float t) { if (self) self->set_NormalizedDistance(t); }, 1.0f, FlySeconds)
            .SetEase(engine::anim::Ease::InQuad)
            .SetTarget(this);
    engine::While flying{[flight] { return flight.IsActive(); }};
    co_await flying;
    // The star may have been destroyed during the wait, so no member is touched before this check,
    // and the count then stays as it was.
    if (!self) co_return;
    if (auto star = Global::userData->Star()) star->set_Value(star->Value() + 1);
    // Started as a separate routine, so whoever waits for Fly goes on at landing and not after the
    // particles fade.
    StartRoutine(Stop());
}

engine::Routine StarFly::Stop() {
    if (image) image->set_enabled(false);
    // With looping off the particles already out can finish. The loop below looks once a second,
    // so the object can outlive them by up to a second; without particles it is destroyed at once.
    if (particle) particle->main().loop = false;
    AudioPlayer::Play("StarGain.mp3");
    for (;;) {
        if (!particle || !particle->IsAlive()) break;
        co_await engine::Seconds{1};
    }
    engine::Destroy(&gameObject());
}

void StealMoney::RemapReferences(const engine::CloneMap& map) {
    // Passes the object references through the clone map so that a copy uses its own parts. A new
    // field that points to an object inside the prefab needs a line here, as in the methods below.
    engine::Remap(map, _effect);
    engine::Remap(map, _textMesh);
    engine::Remap(map, _shadow);
}

void Treasure::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, particle);
}

void CashKingEffect::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, headImage);
}

void StarFly::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, image);
    engine::Remap(map, particle);
}

void StealAssets::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, cashKingPanel);
    engine::Remap(map, islandLoading);
}

}  // namespace game

/*
 * Shows one reward as a card, flies it to its slot and reports taps on it. Awake finds the nodes
 * and hides the card; Show takes a Param, resets what an earlier use left behind, then starts the
 * icon setup and the move. Update tests taps with a ray from the above-UI camera, as long as the
 * Param has a click callback.
 */
#include "screens/reward/RewardCard.h"

#include "core/CoroutineProxy.h"
#include "core/Utils.Scene.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardItem.h"
#include "state/Global.h"

namespace game {

namespace {

// Longest reach of the tap ray; a card farther from the ray's origin cannot be tapped.
constexpr float kTapDistance = 3;

// Sets the icon, then its scale and the card's face, unless the card went meanwhile.
engine::Routine SetUpIcon(engine::Ref<RewardCard> card, engine::Ref<engine::ui::Image> icon,
                          std::shared_ptr<const RewardDetailData> reward, engine::Vector3 scale,
                          engine::Ref<engine::Renderer> mesh, std::shared_ptr<engine::assets::Texture2D> face) {
    if (icon) co_await PropertyUtils::SetRewardIcon(icon.get(), reward);
    // The card may be destroyed during the await, so each Ref is tested again after it.
    if (!card) co_return;
    if (icon) icon->transform().set_localScale(scale);
    if (mesh && face) {
        if (auto material = Utils::GetMaterial(*mesh)) material->SetTexture("_MainTex", face);
    }
}

}  // namespace

// A null reward becomes an empty one, since ImgScale and SetNum dereference it directly.
RewardCard::Param::Param(RewardDetailPtr reward, engine::Transform* endTrans)
    : _reward(reward ? std::move(reward) : std::make_shared<RewardDetailData>()), _endTrans(endTrans) {
    // By default the card starts in its slot and the move covers no distance, until SetStartPos
    // gives another point.
    _startPos = EndPos();
}

engine::Vector3 RewardCard::Param::EndPos() const { return _endTrans ? _endTrans->position() : engine::Vector3{}; }

engine::Vector3 RewardCard::Param::Scale() const { return _endTrans ? _endTrans->localScale() : engine::Vector3::one(); }

engine::Vector3 RewardCard::Param::ImgScale() const {
    return engine::Vector3::one() * (_reward->PropertyKey() == PropertyNames::Piece ? 0.35f : 0.5f);
}

void RewardCard::Awake() {
    auto find = [this](const char* path) { return transform().Find(path); };
    if (engine::Transform* icon = find("Icon")) _imgIcon = icon->gameObject().GetComponent<engine::ui::Image>();
    if (engine::Transform* num = find("Num")) _txtNum = num->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* selected = find("Selected")) _goSelected = &selected->gameObject();
    if (engine::Transform* mesh = find("Mesh")) _mesh = mesh->gameObject().GetComponent<engine::Renderer>();
    if (_goSelected) _goSelected->SetActive(false);
    gameObject().SetActive(false);
}

void RewardCard::Show(Param param) {
    if (engine::Camera* camera = Global::AboveUICamera()) transform().SetParent(&camera->transform(), false);
    _param = std::move(param);
    gameObject().SetActive(false);
    // A move still running from an earlier Show would pull the card towards its old slot.
    engine::anim::Tweens::Kill(&transform());
    transform().set_localPosition(_param.StartPos());
    transform().set_localScale(_param.Scale());
    // Started through the proxy while the card itself is still inactive; the icon may arrive when
    // the card is already moving.
    CoroutineProxy::Start(SetUpIcon(this, _imgIcon, _param.Reward(), _param.ImgScale(), _mesh, _textureNormal));
    SetNum();
    SetUnSelected();
    // StartPos is a world point, so this placement is the one that holds.
    transform().set_position(_param.StartPos());
    gameObject().SetActive(true);
    engine::anim::TweenMove(transform(), _param.EndPos(), MoveDuration);
}

void RewardCard::SetNum() { SetRewardAmountText(_txtNum, *_param.Reward()); }

void RewardCard::SetOnSelected() {
    _isSelected = true;
    if (_goSelected) _goSelected->SetActive(true);
}

void RewardCard::SetUnSelected() {
    _isSelected = false;
    if (_goSelected) _goSelected->SetActive(false);
}

void RewardCard::Update() {
    if (!_param.OnClick() || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = Global::AboveUICamera();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit, kTapDistance)) return;
    engine::GameObject* object = hit.gameObject();
    // The collider may sit on a child, so the owning card is looked up through the parents; a hit
    // on another card is ignored.
    if (object && object->GetComponentInParent<RewardCard>() == this) _param.OnClick()(*this);
}

}  // namespace game

/*
 * Derives the pile and the digging state from the manager's mine data and the camera status, so
 * nothing has to notify the scene when coins change. The pile follows the fill on every frame,
 * while particles, digging sound and the miners' work flag are rechecked at intervals. The root
 * only pushes that flag down; a miner turns it into sprites at its own next beat.
 */
#include "features/main/coinmine/SavingPotObject.h"

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Renderer.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "state/GameCamera.h"
#include "state/Global.h"

namespace game {

namespace {

const SavingPotData* Mine() {
    const SavingPotMgr* mgr = SavingPotMgr::Instance();
    return mgr ? mgr->Data.get() : nullptr;
}
bool MineFull() {
    const SavingPotData* data = Mine();
    return data && data->MoneyIsFull();
}
bool AtTheMine() {
    const GameCamera* camera = Global::Camera();
    return camera && camera->Status() == CameraStatus::SavingPot;
}

}  // namespace

// ---- Miners ----

void Miners::Awake() {
    // Drawn once against the Period of that moment. Update compares it with frameCount % Period,
    // so lowering Period to this value or below later would freeze the sprite.
    _randomDelay = Period > 0 ? engine::Random::Range(0, Period) : 0;
    const engine::Transform& t = transform();
    if (t.childCount() > 0) _sleepingSignGO = &t.GetChild(0)->gameObject();
    if (t.childCount() > 1) _workShadowGO = &t.GetChild(1)->gameObject();
    if (t.childCount() > 2) _upgradeEffect = t.GetChild(2)->gameObject().GetComponent<engine::anim::ParticleSystem>();
}

void Miners::Update() {
    // Runs before the period check so that the sprite keeps the dynamic camera's rotation on every
    // frame, not just on its beat.
    if (GameCamera* camera = Global::Camera())
        if (engine::Camera* face = camera->GetCamera(GameCamera::Dynamic))
            transform().set_rotation(face->transform().rotation());
    if (Period <= 0 || engine::Time::frameCount() % Period != _randomDelay) return;
    // With Period 15 and a phase of 4 this point is reached on frames 4, 19 and 34. A working
    // miner alternates status[0] and status[1]; coming from sleep, _current is status[2], so work
    // resumes with status[0].
    if (_isWork && status.size() >= 2)
        _current = _current == status[0] ? status[1] : status[0];
    else if (!_isWork && status.size() >= 3)
        _current = status[2];
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) renderer->set_sprite(_current);
    if (_sleepingSignGO) _sleepingSignGO->SetActive(!_isWork);
    if (_workShadowGO) _workShadowGO->SetActive(_isWork);
}

void Miners::SetWorkStatus(bool isWork) { _isWork = isWork; }

void Miners::PlayLevelUpParticle() {
    if (_upgradeEffect) _upgradeEffect->Play();
}

// ---- SavingPotObject ----

void SavingPotObject::OnAwake() {
    if (engine::Transform* wood = transform().Find("Wood"); wood && wood->childCount() > 0) {
        _woodGold = wood->GetChild(0);
        _woodGoldHeight = _woodGold->localPosition();
    }
    if (engine::Transform* particle = transform().Find("Particle"))
        _particle = particle->gameObject().GetComponent<engine::anim::ParticleSystem>();
    InitStatus();
}

// Clearing first lets this run again without listing a miner twice.
void SavingPotObject::InitStatus() {
    _miners.clear();
    if (engine::Transform* row = transform().Find("Miners"))
        for (int i = 0; i < row->childCount(); ++i)
            if (auto* miner = row->GetChild(i)->gameObject().GetComponent<Miners>()) _miners.push_back(miner);
    SetMinersStatus();
}

void SavingPotObject::OnDestroyed() { StopDigAudio(); }

void SavingPotObject::Update() {
    ActiveMinersWork();
    SetViewOfWood();
}

void SavingPotObject::ActiveMinersWork() {
    if (engine::Time::frameCount() % CheckFrames != 0) return;
    // The particle system doubles as the record of digging: the sound starts or stops only when
    // its playing state has to flip, so the loop is not restarted at every check.
    if (MineFull() || !AtTheMine()) {
        if (_particle && _particle->isPlaying()) {
            _particle->Stop();
            StopDigAudio();
        }
    } else if (_particle && !_particle->isPlaying()) {
        _particle->Play();
        StopDigAudio();
        if (AudioPlayer::HasInstance()) ID_digging = AudioPlayer::Instance().Play(AudioParms("Digging.mp3").Loop());
    }
    SetMinersStatus();
}

void SavingPotObject::StopDigAudio() {
    if (ID_digging >= 0 && AudioPlayer::HasInstance()) AudioPlayer::Instance().Stop(ID_digging);
    ID_digging = -1;
}

void SavingPotObject::SetMinersStatus() {
    const bool work = !MineFull();
    for (Miners* miner : _miners) miner->SetWorkStatus(work);
}

void SavingPotObject::SetViewOfWood() {
    const SavingPotData* data = Mine();
    // Without data, or with a maximum of zero, the fill stays 0, which shows the empty pile and
    // avoids dividing by zero.
    float fill = 0;
    if (data) {
        const auto maximum = static_cast<float>(data->GetMaxStorageGold(SavingPotData::CurrentLevel));
        if (maximum > 0) fill = data->Money() / maximum;
    }
    set_WoodGoldHightAndScale(fill);
}

void SavingPotObject::set_WoodGoldHightAndScale(float fill) {
    if (!_woodGold) return;
    // The position saved in OnAwake is that of a full pile. A fill of 0.25 gives empty 0.75, so
    // the pile sinks by 0.0075 and shrinks to 0.85.
    const float empty = 1 - fill;
    _woodGold->set_localPosition(_woodGoldHeight - engine::Vector3::up() * (0.01f * empty));
    const float scale = 1 - 0.2f * empty;
    _woodGold->set_localScale({scale, scale, scale});
}

void SavingPotObject::PlayMinersLevelUp() {
    AudioPlayer::Play("UpgradeBuy.mp3");
    if (transform().childCount() > 0)
        EventCenter::Invoke(EventNames::StarFly, transform().GetChild(0)->position() + engine::Vector3::up() * 0.02f);
    for (Miners* miner : _miners) miner->PlayLevelUpParticle();
}

}  // namespace game

/*
 * Runs the pet detail window: it shows a pet as owned, on trial or locked, and turns feeding taps
 * into requests, animations and a redraw. OnOpen picks the record and RefreshPanel chooses the
 * view from it; pet changes, the end of a trial and the end of a feeding animation lead back
 * there. A feed changes the record first, so the animations start from the values last drawn, kept
 * in _curMana, _lastExp and _lastMax, and the redraw comes after them. Routines and callbacks that
 * use the window after a wait hold a Ref and test it, as the window may be gone by then.
 */
#include "screens/pet/UIPetDetail.h"

#include <algorithm>
#include <map>
#include <memory>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Money.h"
#include "core/Utils.Scene.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideAudioPlayer.h"
#include "features/guide/GuideMgr.h"
#include "features/pet/PetCameraController.h"
#include "features/pet/PetGuide.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetQuickBuy.h"
#include "features/pet/PetShow.h"
#include "features/pet/PetText.h"
#include "screens/pet/PetPropertyWatch.h"
#include "screens/reward/RewardCollectEffect.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "screens/pet/PetLvUpEffect.h"
#include "screens/pet/UIPetManaBottleController.h"
#include "screens/pet/UIPetMgr.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/PhysicalBtnBack.h"
#include "struct.pb.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/UILittltTip.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "state/BackInfo.h"

namespace game::pet {

namespace {

bool PetGuideForced() {
    GuideMgr* guide = &GuideMgr::Instance();
    return guide && guide->IsForceGuideingById(GuideID::Pet);
}

// A missing user or property counts as 0, which the feeding handlers treat as having none left.
std::int64_t PropertyValue(const char* key) {
    const std::shared_ptr<UserData>& user = Global::userData;
    auto property = user ? user->GetUserPropertyData(key) : nullptr;
    return property ? property->RealValue() : 0;
}

void RaisePetRawImg(int id, PetRawImgAction::Kind kind) {
    EventCenter::Invoke(PetShow::EventName, PetRawImgAction{id, kind});
}

// The pet guide waits for the feeding step on this flag.
void SetFeedingFinished() { PetGuide::feedingFinished = true; }

}  // namespace

// ---- UIPetLevel ----

void UIPetLevel::Awake() {
    Find();
    widgets::Show(_expShakeParticle, false);
    SetExpShakeVisible(false);
}

void UIPetLevel::Find() {
    // SetLevel and PlayAddExp can run before Awake, for instance while a trial keeps the level
    // display inactive, so each of them looks the children up through this guard.
    if (_found) return;
    _found = true;
    engine::Transform& root = transform();
    _levelText = engine::ComponentAt<engine::ui::Text>(root, "levelText");
    _expDetail = engine::ComponentAt<engine::ui::Text>(root, "expDetail");
    _expProgress = engine::ComponentAt<UIFillSlicedImage>(root, "expProgress");
    _animExpShake = engine::ComponentAt<engine::anim::Animator>(root, "shake");
    _expShakeEffect = engine::ObjectAt(root, "shakeEffect");
    _expShakeParticle = engine::ObjectAt(root, "particle");
}

float UIPetLevel::Fill() const { return _expProgress ? _expProgress->sliceFillAmount() : 0.f; }

void UIPetLevel::SetFill(float fill) {
    if (_expProgress) _expProgress->set_sliceFillAmount(fill);
}

void UIPetLevel::SetLevel(const PetData& data) {
    Find();
    widgets::SetText(_levelText, std::to_string(data.Level));
    // At the top level the bar is pinned full and the remembered experience stays as it was.
    // Nothing animates from it, since OnExpBtnClicked refuses a pet at that level.
    if (data.Level == data.LvMax) {
        widgets::SetText(_expDetail, "Max");
        SetFill(1);
        return;
    }
    // These two are the starting point of the next PlayAddExp, which runs when the record already
    // holds newer numbers.
    _lastExp = data.ExpValue;
    _lastMax = data.LevelUpConsume;
    widgets::SetText(_expDetail, std::to_string(_lastExp) + "/" + std::to_string(_lastMax));
    // 30 of 120 fills a quarter of the bar; a requirement of 0 gives an empty bar instead of a
    // division by zero.
    SetFill(_lastMax > 0 ? static_cast<float>(_lastExp) / static_cast<float>(_lastMax) : 0.f);
}

void UIPetLevel::PlayAddExp(const PetData& data, bool isUpgrade, std::function<void()> onFinishAnim, float time) {
    Find();
    auto place = [this](float fill) {
        if (!_expShakeParticle) return;
        if (auto* rect = engine::ui::AsRectTransform(&_expShakeParticle->transform()))
            rect->set_anchoredPosition({ParticleTravel * fill, 0});
        else
            _expShakeParticle->transform().set_localPosition({ParticleTravel * fill, 0, 0});
    };
    // The particle is put at the bar's present end before it is shown, so it does not flash up
    // where the last run left it.
    place(Fill());
    SetExpShakeVisible(true);
    widgets::Show(_expShakeParticle, true);
    const float from = static_cast<float>(_lastExp);
    // After a level-up the record counts towards the new level, so the bar runs to the end of the
    // old one. With 80/100 drawn and the record now at 30, it goes from 80 to 100, not back to 30.
    const float to = static_cast<float>(isUpgrade ? _lastMax : data.ExpValue);
    // Copied, because a SetLevel during the tween may change _lastMax and the fill would then jump
    // to another scale.
    const int max = _lastMax;
    const engine::Ref<UIPetLevel> self(this);
    engine::anim::Tweens::Value<float>(from, to, time,
                                       [self, max, place](float v) {
                                           if (!self) return;
                                           const float fill = max > 0 ? v / static_cast<float>(max) : 0.f;
                                           self->SetFill(fill);
                                           widgets::SetText(self->_expDetail, std::to_string(static_cast<int>(v)) + "/" +
                                                                         std::to_string(max));
                                           place(fill);
                                       })
        .SetEase(engine::anim::Ease::OutSine)
        .OnComplete([self, onFinishAnim = std::move(onFinishAnim)] {
            if (self) widgets::Show(self->_expShakeParticle, false);
            // Called even if the level display is gone, so the callback has to check its own
            // window.
            if (onFinishAnim) onFinishAnim();
        });
}

// Compares with the level on screen, so it must be asked before SetLevel draws the new record:
// text "4" against level 5 is a level-up. Without the text it answers no.
bool UIPetLevel::IsLevelUp(int newLevel) const {
    return _levelText && _levelText->text() != std::to_string(newLevel);
}

// PlayAddExp switches the shake on, but its completion hides just the particle; PlayExpFeed ends
// the shake earlier, partway through the bar's run.
void UIPetLevel::SetExpShakeVisible(bool show) {
    if (_animExpShake) _animExpShake->set_enabled(show);
    widgets::Show(_expShakeEffect, show);
}

// ---- UIPetDetailDrawPicController ----

void UIPetDetailDrawPicController::OnEnable() {
    // The count covers windows opened while this component is enabled, so each enabling starts
    // from zero.
    openedWinCount = 0;
    EventCenter::AddListener(EventNames::OpenWindow, {this, &UIPetDetailDrawPicController::OnWindowChange},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::CloseWindow, {this, &UIPetDetailDrawPicController::OnCloseWindow},
                             WhileEnabled());
}

void UIPetDetailDrawPicController::OnDisable() { openedWinCount = 0; }

void UIPetDetailDrawPicController::SetWinActions(std::function<void(bool)> isCurWinCallback, std::string name) {
    _isCurWinCallback = std::move(isCurWinCallback);
    _keyName = std::move(name);
}

void UIPetDetailDrawPicController::OnWindowChange(const BackInfo& info) { Count(info, 1); }
void UIPetDetailDrawPicController::OnCloseWindow(const BackInfo& info) { Count(info, -1); }

void UIPetDetailDrawPicController::Count(const BackInfo& info, int step) {
    // The window's own opening and closing must not count, or it would look covered by itself.
    if (info.name == _keyName) return;
    openedWinCount += step;
    // Reported on each change: two windows opening on top give 1 and 2, both "not current"; once
    // both have closed the count is 0 and the callback gets true.
    if (_isCurWinCallback) _isCurWinCallback(openedWinCount == 0);
}

// ---- UIPetPropBtn ----

void UIPetPropBtn::Start() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener([this] { OnClick(); });
    // The tip needs something to point at, so the button itself stands in when no icon was
    // assigned.
    if (!icon) icon = &transform();
}

void UIPetPropBtn::OnClick() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    UILittltTip::Param param(icon.get(), Text(_key), {0, -35});
    CoroutineProxy::Start(ui->OpenWin(WindowIds::UILittleTipDown, {}, param));
}

// ---- UIPetDetail ----

void UIPetDetail::OnAwake() {
    engine::Transform& root = *_transform;
    _titleText = engine::ComponentAt<engine::ui::Text>(root, "titleText");
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "closeBtn");
    _confirmBtn = engine::ComponentAt<engine::ui::Button>(root, "confirmBtn");
    _lockedGo = engine::ObjectAt(root, "locked");
    _detailGo = engine::ObjectAt(root, "detail");
    _petEffectPos = engine::ObjectAt(root, "petEffectPos");
    _skillDescText1 = engine::ComponentAt<engine::ui::Text>(root, "skillDesc1");
    _skillDescText2 = engine::ComponentAt<engine::ui::Text>(root, "skillDesc2");
    _unlockDesc = engine::ComponentAt<engine::ui::Text>(root, "locked/unlockDesc");
    _petLevelUI = engine::ComponentAt<UIPetLevel>(root, "detail/level");
    _experience = engine::ObjectAt(root, "detail/experience");
    _experienceTime = engine::ComponentAt<engine::ui::Text>(root, "detail/experience/experienceTime");
    _manaController = engine::ComponentAt<UIPetManaBottleController>(root, "detail/mana");
    _manaValue = engine::ComponentAt<engine::ui::Text>(root, "detail/manaValue");
    _extraSkillRwd = engine::ComponentAt<engine::ui::Text>(root, "detail/extraSkillRwd");
    _nextSkillDesc = engine::ComponentAt<engine::ui::Text>(root, "detail/nextSkillDesc");
    _freeHeartBtn = engine::ComponentAt<engine::ui::Button>(root, "detail/freeHeartBtn");
    _heartBtn = engine::ComponentAt<engine::ui::Button>(root, "detail/heartBtn");
    _expBtn = engine::ComponentAt<engine::ui::Button>(root, "detail/expBtn");
    _freeHeartBottleNum = engine::ComponentAt<engine::ui::Text>(root, "detail/freeHeartBtn/freeHeartBottleNum");
    _heartBottleNum = engine::ComponentAt<engine::ui::Text>(root, "detail/heartBtn/heartBottleNum");
    _expBottleNum = engine::ComponentAt<engine::ui::Text>(root, "detail/expBtn/expBottleNum");
    _petLvUpEffectGo = engine::ObjectAt(root, "petLvUpEffect");
    _rotateEffect = engine::ObjectAt(root, "rotateEffect");
    _feedMpEffect = engine::ObjectAt(root, "feedMpEffect");
    _shuaxinAnim = engine::ComponentAt<engine::anim::Animator>(root, "shuaxin");
    _drawPicController = gameObject().GetComponent<UIPetDetailDrawPicController>();
    if (GuideMgr* guide = &GuideMgr::Instance(); guide && _petLevelUI)
        guide->SetTarget(GuideTargetID::PetPatch, &_petLevelUI->transform(), GuideTargetType::UI);
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseByButton(); });
    if (_confirmBtn) _confirmBtn->onClick().AddListener([this] { CloseByButton(); });
    if (_freeHeartBtn) _freeHeartBtn->onClick().AddListener([this] { OnFreeHeartBtnClicked(); });
    if (_heartBtn) _heartBtn->onClick().AddListener([this] { OnHeartBtnClicked(); });
    if (_expBtn) _expBtn->onClick().AddListener([this] { OnExpBtnClicked(); });
    // The object's name serves as the key the controller leaves out of its count. While another
    // window is open on top, the pet drawing is hidden, and it comes back when the last of them
    // closes.
    if (_drawPicController)
        _drawPicController->SetWinActions(
            [](bool shown) {
                PetCameraController& stages = PetCameraController::Instance();
                if (shown)
                    stages.OpenDraw();
                else
                    stages.HideDraw();
            },
            gameObject().name());
}

// The close button, the confirm button and the back button share this path, so the sound plays for
// each of them.
void UIPetDetail::CloseByButton() {
    AudioPlayer::Play("petDetailHideTime.mp3");
    CloseWithoutParam();
}

void UIPetDetail::HandlerForBackButton() { CloseByButton(); }

void UIPetDetail::OnWinEnable() {
    WatchPetProperties({this, &UIPetDetail::OnHeartChanged}, {this, &UIPetDetail::OnPetExpChanged},
                       {this, &UIPetDetail::OnPetChanged}, WhileEnabled());
}

// The event's value is ignored and the property read afresh, which lets SetCounts call the same
// handlers with an empty argument.
void UIPetDetail::OnHeartChanged(const std::int64_t&) { widgets::SetText(_heartBottleNum, std::to_string(PropertyValue("heart"))); }
void UIPetDetail::OnPetExpChanged(const std::int64_t&) { widgets::SetText(_expBottleNum, Utils::ShortenMoney(PropertyValue("petExp"))); }

void UIPetDetail::OnPetChanged(const std::int32_t& id) {
    // The event carries the id of the pet that changed; changes to other pets leave this panel
    // alone.
    if (_data && id == _data->Id) RefreshPanel();
}

void UIPetDetail::SetCounts() {
    OnHeartChanged({});
    OnPetExpChanged({});
}

void UIPetDetail::OnOpen(const std::optional<int>& p) {
    PetMgr* mgr = PetMgr::Instance();
    // Opening without a parameter asks for id 0. With no manager an empty record takes its place,
    // so the panel still has something to draw.
    _data = mgr ? mgr->GetData(p.value_or(0)) : std::make_shared<PetData>();
    AudioPlayer::Play("petDetailShowTime.mp3");
    widgets::Show(_petEffectPos, true);
    widgets::Show(_rotateEffect, false);
    // FeedHeart leaves this effect on when its tween completes, so the next opening has to clear
    // it.
    widgets::Show(_feedMpEffect, false);
    RefreshPanel();
    // A pet the player's records do not hold stands for no species: there is no model to draw.
    if (mgr && mgr->CheckID(Id())) _cShowModel = CoroutineProxy::Start(ShowModel(Id()));
    if (_data) _data->SetHasNewTag(false);
}

engine::Routine UIPetDetail::ShowModel(int id) {
    co_await PetCameraController::Instance().DrawPet(id, {0, 0, 0}, 60);
    // Raised after the drawing has been awaited, so listeners are told to show the image once
    // DrawPet is through.
    RaisePetRawImg(id, PetRawImgAction::Kind::Show);
}

void UIPetDetail::OnClose() {
    _freeHeartCountDown = {};
    GuideAudioPlayer::Instance().StopPetAudio();
    widgets::Show(_petEffectPos, false);
    if (PetCameraController* stages = PetCameraController::Existing()) stages->HideDraw();
    // The level-up copies are made without this window as their parent, so closing it does not
    // take them along; they are ended through this list.
    for (const engine::Ref<PetLvUpEffect>& effect : _listLvUpEffect)
        if (effect) effect->BreakOff();
    _listLvUpEffect.clear();
    // A drawing still in progress would otherwise go on to raise the Show action for a window that
    // has closed.
    if (_cShowModel.IsRunning()) CoroutineProxy::Stop(_cShowModel);
    UIWin::OnClose();
}

engine::Transform* UIPetDetail::HeartTran() const { return _manaController ? &_manaController->transform() : nullptr; }
engine::Transform* UIPetDetail::HeartClickTran() const { return _heartBtn ? &_heartBtn->transform() : nullptr; }
engine::Transform* UIPetDetail::LevelUpTran() const { return _expBtn ? &_expBtn->transform() : nullptr; }

// Ownership is tested first: an owned pet gets the full detail, a pet neither owned nor on trial
// the locked view, and a trial pet the detail with a countdown.
void UIPetDetail::RefreshPanel() {
    if (!_data) return;
    PetMgr* mgr = PetMgr::Instance();
    // A list load since the opening made the pet a new record.
    if (mgr && mgr->CheckID(_data->Id)) _data = mgr->GetData(_data->Id);
    widgets::SetText(_titleText, _data->Name);
    if (mgr && mgr->OwnPet(_data->Id)) {
        SetDetail();
    } else if (!_data->IsExperience()) {
        SetLocked();
    } else {
        SetDetail();
        // Each refresh during a trial comes through here; stopping the old countdown first keeps a
        // single one running.
        _expCountDown.Stop();
        _expCountDown = StartRoutine(TrialCountDown());
    }
}

engine::Routine UIPetDetail::TrialCountDown() {
    const engine::Ref<UIPetDetail> self(this);
    while (self && _data && _data->IsExperience()) {
        co_await engine::Seconds{1};
        if (!self) co_return;
        // The trial can run out during the second just waited, so it is tested again before the
        // time is written.
        if (_data && _data->IsExperience()) widgets::SetText(_experienceTime, _data->ExperienceLeftTimeStr());
    }
    // With the trial over, this switches the panel to the locked view, or to the owned one if the
    // player got the pet meanwhile. It does not start a new countdown, because the record no
    // longer reports a trial.
    if (self) RefreshPanel();
}

// Needs a non-null _data, which RefreshPanel has checked before calling; the same holds for
// SetLocked.
void UIPetDetail::SetDetail() {
    const PetData& data = *_data;
    widgets::Show(_lockedGo, false);
    widgets::Show(_detailGo, true);
    const bool trial = data.IsExperience();
    if (_petLevelUI) {
        _petLevelUI->gameObject().SetActive(!trial);
        _petLevelUI->SetLevel(data);
    }
    widgets::Show(_experience, trial);
    widgets::SetText(_manaValue, std::to_string(data.Mp()) + "/" + std::to_string(data.MpMax));
    // Kept as the share now on screen, from which the next FeedHeart tween starts: 45 of 60 is
    // 0.75. A maximum of 0 gives 0.
    _curMana = data.MpMax > 0 ? static_cast<float>(data.Mp()) / static_cast<float>(data.MpMax) : 0.f;
    if (_manaController) _manaController->SetValue(_curMana);
    const std::string skill = KeyText("Pet.skillShort{0}", data.Id);
    widgets::SetText(_skillDescText1, skill);
    widgets::SetText(_skillDescText2, skill);
    widgets::SetText(_extraSkillRwd, FormatText(KeyText("Pet.SkillExtra{0}", data.Id), data.Rate));
    // The top level has no next rate or star count to fill in, so a fixed text replaces the
    // preview.
    if (data.Level == data.LvMax)
        widgets::SetText(_nextSkillDesc, Text("UI.Pet.Detail.lvMax"));
    else
        widgets::SetText(_nextSkillDesc,
                StringUtils::Format(KeyText("Pet.SkillNext{0}", data.Id), data.NextRate, data.NextStars, StarRichTag));
    SetButtons();
}

void UIPetDetail::SetButtons() {
    PetMgr* mgr = PetMgr::Instance();
    const int free = mgr ? mgr->FreeHeart() : 0;
    if (free < 1) {
        if (_freeHeartBtn) Utils::SetGreyStatusRecursively(&_freeHeartBtn->gameObject(), false);
        // SetButtons runs on each detail refresh; a countdown already running is kept, so
        // refreshes do not stack up several.
        if (!_freeHeartCountDown.IsRunning()) _freeHeartCountDown = StartRoutine(FreeHeartCountDown());
    } else {
        if (_freeHeartBtn) Utils::SetGreyStatusRecursively(&_freeHeartBtn->gameObject(), true);
        widgets::SetText(_freeHeartBottleNum, std::to_string(free) + " " + Text("UI.Pet.Free"));
        // The countdown writes to the same text as the free count above, so it must not go on once
        // a free heart is there.
        _freeHeartCountDown.Stop();
    }
    // Experience cannot be fed during a trial. The tap still gets through to OnExpBtnClicked,
    // which explains this with a tip.
    if (_expBtn) Utils::SetGreyStatusRecursively(&_expBtn->gameObject(), !(_data && _data->IsExperience()));
    SetCounts();
}

engine::Routine UIPetDetail::FreeHeartCountDown() {
    const engine::Ref<UIPetDetail> self(this);
    while (self) {
        PetMgr* mgr = PetMgr::Instance();
        if (!mgr || mgr->FreeHeart() != 0) break;
        widgets::SetText(_freeHeartBottleNum, Utils::SecondToHMS(mgr->FreeHeartRecoverCountdown()));
        co_await engine::Seconds{1};
    }
    if (!self) co_return;
    // The handle is cleared first because this routine is still running: SetButtons would
    // otherwise take the countdown as active, or stop the very routine that is calling it.
    _freeHeartCountDown = {};
    SetButtons();
}

void UIPetDetail::SetLocked() {
    const PetData& data = *_data;
    widgets::Show(_lockedGo, true);
    widgets::Show(_detailGo, false);
    // The unlock type selects the sentence and the unlock value is filled into it.
    widgets::SetText(_unlockDesc, FormatText(KeyText("UI.Pet.UnlockType{0}.Desc", static_cast<int>(data.UnlockType)), data.UnlockValue));
    const std::string skill = KeyText("Pet.shortSkill{0}", data.Id);
    widgets::SetText(_skillDescText1, skill);
    widgets::SetText(_skillDescText2, skill);
}

void UIPetDetail::OnFreeHeartBtnClicked() {
    PetMgr* mgr = PetMgr::Instance();
    // While the button shows the countdown, a tap sends no request.
    if (!mgr || mgr->FreeHeart() == 0) return;
    const engine::Ref<UIPetDetail> self(this);
    mgr->Feed(Id(), PetFeedType::freeMp, [self](bool success, const std::any& extra) {
        // The answer can arrive after the window is gone, and a refused feed plays nothing.
        if (success && self) self->PlayHeartFeed(extra);
    });
}

void UIPetDetail::OnHeartBtnClicked() {
    if (!_data) return;
    // During the forced guide a pet with full mana completes the step on the tap itself, before
    // the heart count is looked at, so the guide does not depend on a feed going through.
    // Otherwise the flag is set at the end of the mana tween.
    if (PetGuideForced() && _data->IsMpFull()) SetFeedingFinished();
    // Without a heart the tap leads to the quick purchase and ends there; the player has to tap
    // again to feed.
    if (PropertyValue("heart") < 1) {
        Services::Get<IPetQuickBuy>().Buy("heart", IPetQuickBuy::PetReportModule, IPetQuickBuy::OrangeSkin);
        return;
    }
    PetMgr* mgr = PetMgr::Instance();
    if (!mgr) return;
    const engine::Ref<UIPetDetail> self(this);
    mgr->Feed(Id(), PetFeedType::mp, [self](bool success, const std::any& extra) {
        if (success && self) self->PlayHeartFeed(extra);
    });
}

void UIPetDetail::PlayHeartFeed(const std::any& extra) {
    // The pointer form of any_cast gives null when the answer holds some other type, so other
    // answers fall through to the plain feeding animation. An empty list still goes to Repair,
    // which then stops after the feed.
    const auto* list = std::any_cast<std::vector<pb::PetRecoveryBuild>>(&extra);
    if (Id() == PetID::starFish && list) {
        CoroutineProxy::Start(Repair(*list));
        return;
    }
    GameStateUtils::DisableInputUntil(FeedHeart(false));
}

engine::Routine UIPetDetail::FeedHeart(bool needRecover) {
    const engine::Ref<UIPetDetail> self(this);
    widgets::Show(_rotateEffect, true);
    if (_manaController) _manaController->PlayWave(FeedManaTime);
    AudioPlayer::Play("PetAddEnergy.mp3");
    // _curMana still holds the share drawn before the feed, while _data already has the mana after
    // it.
    const float from = _curMana;
    // When a repair follows, 100 is added to the record's mana for the tween: 20 of 120 then runs
    // to 1 instead of about 0.17. The clamp stops 50 + 100 of 100 at a full bar. The RefreshPanel
    // on completion sets the bar to the record's plain value.
    const float to = _data && _data->MpMax > 0
                         ? std::clamp((static_cast<float>(needRecover ? 100 : 0) + static_cast<float>(_data->Mp())) /
                                          static_cast<float>(_data->MpMax),
                                      0.f, 1.f)
                         : 0.f;
    engine::anim::Tweens::Value<float>(from, to, ManaTweenTime,
                                       [self](float v) {
                                           if (self && self->_manaController) self->_manaController->SetValue(v);
                                       })
        .SetEase(engine::anim::Ease::Linear)
        .OnComplete([self] {
            if (!self) return;
            widgets::Show(self->_rotateEffect, false);
            widgets::Show(self->_feedMpEffect, true);
            self->RefreshPanel();
            if (PetGuideForced()) SetFeedingFinished();
        });
    // The wait is on this constant and not on the tween, so it alone decides how long callers, and
    // the input lock, are held.
    co_await engine::Seconds{FeedManaTime};
}

// The list is taken by value because the routine outlives the callback that owns the original.
engine::Routine UIPetDetail::Repair(std::vector<pb::PetRecoveryBuild> list) {
    const bool needRecover = !list.empty();
    co_await GameStateUtils::DisableInputUntil(FeedHeart(needRecover));
    if (!needRecover) co_return;
    // Leaving the pet windows is not awaited, so it overlaps the camera move. From here on the
    // routine touches no member of this window.
    GameStateUtils::DisableInputUntil(UIPetMgr::Instance()->Quit());
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Build);
    co_await PetMgr::RepairSelfIsland(std::move(list));
    // The island was visited for the repair only: back to the wheel the pets were opened
    // from, where the experience gain the feed queued waits for the camera.
    GameCamera* camera = Global::Camera();
    // The camera goes back just when it is still at the island and the player is not on the build
    // page; if something else has moved it meanwhile, that position stands.
    if (camera && camera->Status() == CameraStatus::Build && !Services::Get<INavigation>().IsOnBuildPage())
        co_await camera->Play(CameraStatus::Wheel);
}

void UIPetDetail::OnExpBtnClicked() {
    if (!_data) return;
    // Trial and top level are ruled out before the stock is checked, so the player is not offered
    // experience that this pet could not take.
    if (_data->IsExperience()) {
        TopTip::ShowTopTip(Text("UIPet.FeedExp.IsExperience"), TipSeconds);
        return;
    }
    if (_data->Level >= _data->LvMax) {
        TopTip::ShowTopTip(Text("UI.Pet.Detail.lvMax"), TipSeconds);
        return;
    }
    if (PropertyValue("petExp") < 1) {
        Services::Get<IPetQuickBuy>().Buy("petExp", IPetQuickBuy::PetReportModule, IPetQuickBuy::OrangeSkin);
        return;
    }
    PetMgr* mgr = PetMgr::Instance();
    if (!mgr) return;
    const engine::Ref<UIPetDetail> self(this);
    mgr->Feed(Id(), PetFeedType::exp, [self](bool success, const std::any& extra) {
        if (!success || !self || !self->_data) return;
        // Must be asked here, while the old level is still on screen; the refresh after the
        // animation would make both levels equal.
        const bool isUpgrade = self->_petLevelUI && self->_petLevelUI->IsLevelUp(self->_data->Level);
        std::shared_ptr<const pb::PetUpgradeInfo> info;
        // Copied into shared ownership, because the level-up routine uses the details long after
        // this callback and its argument are gone.
        if (const auto* upgrade = std::any_cast<pb::PetUpgradeInfo>(&extra))
            info = std::make_shared<const pb::PetUpgradeInfo>(*upgrade);
        if (isUpgrade && !info) return;
        GameStateUtils::DisableInputUntil(self->PlayExpFeed(isUpgrade, std::move(info)));
    });
}

engine::Routine UIPetDetail::PlayExpFeed(bool isUpgrade, std::shared_ptr<const pb::PetUpgradeInfo> info) {
    const engine::Ref<UIPetDetail> self(this);
    auto reward = std::make_shared<RewardDetailData>("petExp", _param.binganNum, _param.binganNum, 0, "");
    if (_expBtn && _petLevelUI)
        CoroutineProxy::Start(RewardCollectEffect::Play(reward, &_petLevelUI->transform(), &_expBtn->transform(), true,
                                                        _param.flyTime, false));
    // The bar starts a quarter of a second after the flight time, so the bottles have arrived by
    // then.
    co_await engine::Seconds{_param.flyTime + 0.25f};
    if (!self || !_data) co_return;
    // Runs when the bar is full or has reached its new value. A level-up leaves the redraw to
    // PlayLvUpEffect, so the old level stays visible until its effect has played.
    auto onFinish = [self, isUpgrade, info] {
        if (!self) return;
        if (isUpgrade)
            GameStateUtils::DisableInputUntil(self->PlayLvUpEffect(info));
        else
            self->RefreshPanel();
    };
    if (_petLevelUI) _petLevelUI->PlayAddExp(*_data, isUpgrade, onFinish, _param.progressAddTime);
    co_await engine::Seconds{0.25f};
    if (!self) co_return;
    if (_petLevelUI) _petLevelUI->SetExpShakeVisible(false);
    // Together with the quarter second above this adds up to the bar's own time: for 1 s, the
    // shake ends at 0.25 s and 0.75 s remain, so the routine lasts as long as the bar moves.
    co_await engine::Seconds{_param.progressAddTime - 0.25f};
}

engine::Routine UIPetDetail::PlayLvUpEffect(std::shared_ptr<const pb::PetUpgradeInfo> info) {
    const engine::Ref<UIPetDetail> self(this);
    if (_petLvUpEffectGo) {
        engine::GameObject* copy = engine::Instantiate(*_petLvUpEffectGo);
        copy->SetActive(true);
        engine::Ref<PetLvUpEffect> effect = copy->GetComponent<PetLvUpEffect>();
        // The fresh copy gets one frame after its activation before Show is called on it. Both it
        // and the window may be gone after that, so each is tested.
        co_await engine::NextFrame{};
        if (!self) co_return;
        if (effect) {
            _listLvUpEffect.push_back(effect);
            const engine::Vector3 at = _petEffectPos ? _petEffectPos->transform().position() : engine::Vector3{};
            // Used just to compare addresses when the effect reports its end, and not dereferenced
            // there.
            PetLvUpEffect* raw = effect.get();
            effect->Show(at, Id(), [self, raw] {
                if (!self) return;
                auto& list = self->_listLvUpEffect;
                // Removes this one effect by identity, as others may still be in the list.
                list.erase(std::remove_if(list.begin(), list.end(), [raw](const auto& e) { return e.get() == raw; }),
                           list.end());
            });
        }
    }
    if (_shuaxinAnim) _shuaxinAnim->SetTrigger("saoguang");
    co_await engine::Seconds{LvUpWait};
    if (!self) co_return;
    // The new level, bar and skill texts appear after the wait, not under the running effect.
    RefreshPanel();
    // The star reward comes last, on top of the updated panel, and is skipped when the level gave
    // no stars or there is nothing to display.
    if (info && info->awardstars() >= 1)
        if (auto display = RewardMgr::GetDisplayParamsForStar(static_cast<int>(info->awardstars()))) display->Display();
}

}  // namespace game::pet

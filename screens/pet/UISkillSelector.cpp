/*
 * Runs the bar that offers pet skills, from loading its prefab to playing the chosen skill. Show
 * creates the single bar if needed and passes the pet list to ShowPanel, which fills it with
 * pooled options. A tap goes to OnOptionClick, which either starts UseSkill or toggles the panel
 * for feeding, and a successful feed comes back to OnOptionClick once its effect has played. The
 * list, the pet in use, its model and the load requests are static, so they outlast a single bar;
 * the camera's return to the wheel clears the list and the pet in use.
 */
#include "screens/pet/UISkillSelector.h"

#include <algorithm>
#include <utility>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/IFucUnlock.h"
#include "assets/SkeletonGraphic.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/ObjectPool.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Images.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/attack/AttackController.h"
#include "features/attack/PanelLayer.h"
#include "features/attack/StealController.h"
#include "features/guide/GuideMgr.h"
#include "features/pet/PetData.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetModel.h"
#include "features/pet/PetQuickBuy.h"
#include "features/pet/PetText.h"
#include "screens/pet/UIPetManaBottleController.h"
#include "screens/pet/UISkillPet.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/Popup.h"
#include "ui/Widgets.h"

namespace game::pet {

namespace {

// The owner of the listeners this file's static functions add: they live as long as the
// process, not with any one object.
constexpr struct StaticListeners {
} kStaticListeners{};

using engine::GameObject;

// Gives null both when the child is missing and when it lacks the component, so an incomplete
// prefab leaves a null field that later code has to test.
template <class T>
T* PartOf(engine::Transform& root, const char* path) {
    GameObject* go = engine::ObjectAt(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Without a manager this returns an empty record instead of null, which lets the callers read it
// without a test of their own.
PetMgr::PetPtr Record(int id) {
    PetMgr* mgr = PetMgr::Instance();
    return mgr ? mgr->GetData(id) : std::make_shared<PetData>();
}

CameraStatus CurrentCameraStatus() {
    GameCamera* rig = Global::Camera();
    return rig ? rig->Status() : CameraStatus::None;
}

std::int64_t Hearts() {
    auto heart = Global::userData ? Global::userData->Heart() : nullptr;
    return heart ? heart->Value() : 0;
}

bool ContentEnabled() {
    GameStateMgr* states = GameStateMgr::Instance();
    // No state manager counts as enabled, so the polling loop in OpenQuickBuyProp cannot wait
    // forever for a manager that does not exist.
    return !states || states->ContentEnabled().Value();
}

}  // namespace

// ---- class-wide ----

game::pet::PetModel* UISkillSelector::PetModel() { return s_petModel.get(); }

bool UISkillSelector::IsUsingPet(int petId) {
    PetMgr* mgr = PetMgr::Instance();
    return mgr && mgr->CheckID(petId) && petId == s_usingId;
}

bool UISkillSelector::Active() { return Instance() && Instance()->_popup && Instance()->_popup->visible(); }

bool UISkillSelector::IsPlayingEffect() { return Instance() && Instance()->_isPlayingEffect; }

bool UISkillSelector::SelectorEnabled() { return !(Global::userData && Global::userData->IsOnNoviceGuide()); }

std::string UISkillSelector::SharkShellPath() { return FormatText(SharkShellPattern, PetID::shark); }

engine::Transform* UISkillSelector::GetOptionByID(int id) {
    if (!Instance()) return nullptr;
    for (UISkillPet* option : Instance()->Options())
        if (option->Id() == id) return &option->transform();
    return nullptr;
}

void UISkillSelector::Hide() {
    // While the novice guide is on this does nothing, so the bar cannot be hidden through here
    // during it.
    if (Instance() && SelectorEnabled()) Instance()->HidePanel();
}

void UISkillSelector::Destroy() {
    if (UISkillSelector* selector = Instance()) {
        engine::Destroy(&selector->gameObject());
        selector->LeaveSlot();
    }
}

void UISkillSelector::CleanUsing() {
    if (s_petModel) engine::Destroy(&s_petModel->gameObject());
    // The shark's shell is loaded by path in UseSkill, apart from the other models, and has to be
    // unloaded here. The test must come before s_usingId is set to 0, and the copy is destroyed
    // before its asset goes.
    if (s_usingId == PetID::shark) GameAssets::Unload(SharkShellPath());
    s_petModel = nullptr;
    s_usingId = 0;
}

// The full teardown: the bar, the model in use, the remembered list and the camera listener. The
// flag is tested so that only a listener that was added is removed.
void UISkillSelector::Reset() {
    Destroy();
    CleanUsing();
    s_showingPets.clear();
    if (s_cameraListening)
        EventCenter::RemoveListener(EventNames::CameraStatus, {&OnCameraStatus});
    s_cameraListening = false;
}

ISLAND_PROCESS_STATE("UISkillSelector.statics", &game::pet::UISkillSelector::ForgetStatics);

// Unlike Reset, this only drops the references and flags. It destroys no object, unloads no asset
// and removes no listener.
void UISkillSelector::ForgetStatics() {
    s_request.reset();
    s_requestItem.reset();
    s_showingPets.clear();
    s_petModel = nullptr;
    s_usingId = 0;
    s_cameraListening = false;
}

void UISkillSelector::ListenCamera() {
    // Every new bar calls this from OnAwake, and the flag keeps the listener from being added
    // twice.
    if (s_cameraListening) return;
    s_cameraListening = true;
    EventCenter::AddListener(EventNames::CameraStatus, {&OnCameraStatus}, &kStaticListeners);
}

void UISkillSelector::OnCameraStatus(const CameraStatus& status) {
    // Other camera positions keep the pet in use. Coming back to the wheel ends the round:
    // s_usingId returns to 0, which lets Show work again, and the listener takes itself off until
    // the next bar is made.
    if (status != CameraStatus::Wheel) return;
    s_showingPets.clear();
    CleanUsing();
    EventCenter::RemoveListener(EventNames::CameraStatus, {&OnCameraStatus});
    s_cameraListening = false;
}

engine::Routine UISkillSelector::Show(std::optional<std::vector<int>> newPets) {
    if (!Services::Get<IFucUnlock>().IsActOpen("pet", false)) co_return;
    // A non-zero id means a pet has already been used since the last CleanUsing, so the bar is not
    // offered again until that id is cleared.
    if (s_usingId != 0) co_return;
    // No list means reopening with the remembered one, which needs that to have entries. An empty
    // list given while an earlier one exists gets through and makes ShowPanel empty the memory and
    // destroy the bar.
    const bool noneGiven = !newPets || newPets->empty();
    if (noneGiven && s_showingPets.empty()) co_return;
    if (!Instance()) {
        // Calls that overlap share one load. The local copy taken next keeps the request alive
        // even if OnDestroyed clears the static during the wait.
        if (!s_request) s_request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
        std::shared_ptr<GameAssetRequest> request = s_request;
        co_await request;
        co_await engine::NextFrame{};
        // Tested again after the waits, since another Show on the same request may have created
        // the bar meanwhile and a second one must not appear.
        if (!Instance()) {
            auto prefab = request->Get<engine::assets::Prefab>();
            if (!prefab || !prefab->gameObject()) {
                KTDebug::LogError(LogTag, std::string("no skill bar \"") + AssetPath + "\"");
                co_return;
            }
            GameObject* go = engine::Instantiate(*prefab->gameObject(), PanelLayer(), false);
            go->SetActive(true);
            Register(go->GetComponent<UISkillSelector>());
            // If registering left no instance, for example because the prefab has no selector
            // component, the fresh object is removed instead of staying on the layer without an
            // owner.
            if (!Instance()) {
                engine::Destroy(go);
                co_return;
            }
        }
    }
    if (!SelectorEnabled()) co_return;
    // Loading takes time, and a pet may have been put to use during it. A reopening without a list
    // is therefore checked once more.
    if (!newPets && s_usingId != 0) co_return;
    engine::Ref<UISkillSelector> selector(Instance());
    engine::Routine panel = selector->ShowPanel(std::move(newPets));
    co_await std::move(panel);
}

// ---- one selector ----

void UISkillSelector::OnAwake() {
    engine::Transform& root = transform();
    _popup = gameObject().GetComponent<Popup>();
    if (_popup) _popup->isPopup = false;
    _bg = engine::ObjectAt(root, "bg");
    _content = engine::ObjectAt(root, "content");
    _desc1 = PartOf<engine::ui::Text>(root, "content/desc1");
    _desc2 = PartOf<engine::ui::Text>(root, "content/desc2");
    _unlockTip = PartOf<engine::ui::Text>(root, "content/unlockTip");
    _useHeart = engine::ObjectAt(root, "content/useHeart");
    _locked = engine::ObjectAt(root, "content/locked");
    _freeFeedBtn = PartOf<engine::ui::Button>(root, "content/useHeart/freeFeedBtn");
    _freeHeartNumText = PartOf<engine::ui::Text>(root, "content/useHeart/freeFeedBtn/freeHeartNum");
    _freeHeartTimeText = PartOf<engine::ui::Text>(root, "content/useHeart/freeFeedBtn/freeHeartTime");
    _feedBtn = PartOf<engine::ui::Button>(root, "content/useHeart/feedBtn");
    _heartNumText = PartOf<engine::ui::Text>(root, "content/useHeart/feedBtn/heartNum");
    _manaController = PartOf<UIPetManaBottleController>(root, "content/useHeart/mana");
    _manaValueText = PartOf<engine::ui::Text>(root, "content/useHeart/mana/manaValue");
    _experience = engine::ObjectAt(root, "content/useHeart/experience");
    _experienceTimeCount = PartOf<engine::ui::Text>(root, "content/useHeart/experience/experienceTimeCount");
    _closeBtn = PartOf<engine::ui::Button>(root, "content/closeBtn");
    if (engine::Transform* socket = root.Find("petSocket")) _petSocket = socket;
    _rotateEffect = engine::ObjectAt(root, "rotateEffect");
    _chargeSpine = engine::ObjectAt(root, "chargeSpine");

    // The bar starts with just the background and the options; the content panel waits for a tap
    // or for a purchase of hearts.
    widgets::Show(_content, false);
    widgets::Show(_rotateEffect, false);
    widgets::Show(_chargeSpine, false);
    widgets::Show(_bg, true);
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseContent(); });
    if (_freeFeedBtn) _freeFeedBtn->onClick().AddListener([this] { OnFreeFeed(); });
    if (_feedBtn) _feedBtn->onClick().AddListener([this] { OnFeed(); });
    ListenCamera();
    EventCenter::AddListener(EventNames::PetEnergyUpdate,
                             {this, &UISkillSelector::OnPetEnergyUpdate}, this);
    EventCenter::AddListener(EventNames::TradeGoodsSucc, {this, &UISkillSelector::OnTradeGoodsSucc}, this);
    // The option prefab loads on its own, and ShowPanel waits until the pool it produces is there.
    CoroutineProxy::Start(LoadOptions());
}

void UISkillSelector::OnDestroyed() {
    // The pool goes before the prefabs it was built from are unloaded. Clearing both requests
    // makes the next Show and LoadOptions load afresh instead of waiting on an unloaded request.
    if (_skillIconPool) _skillIconPool->Destroy();
    _skillIconPool.reset();
    if (s_request) s_request->Unload();
    if (s_requestItem) s_requestItem->Unload();
    s_request = nullptr;
    s_requestItem = nullptr;
}

engine::Routine UISkillSelector::LoadOptions() {
    engine::Ref<UISkillSelector> self(this);
    if (!s_requestItem) s_requestItem = GameAssets::LoadAsync<engine::assets::Prefab>(ItemPath);
    std::shared_ptr<GameAssetRequest> request = s_requestItem;
    co_await request;
    // The bar can be destroyed while the prefab loads, so no member may be touched before this
    // test.
    if (!self) co_return;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogError(LogTag, std::string("no skill option \"") + ItemPath + "\"");
        co_return;
    }
    self->_skillIconPool = std::make_shared<ObjectPool>(prefab->gameObject(), 2, true);
}

std::vector<UISkillPet*> UISkillSelector::Options() const {
    std::vector<UISkillPet*> options;
    if (!_petSocket) return options;
    for (engine::Transform* child : _petSocket->children()) {
        // Inactive children and those already marked for destruction stay in the socket for a
        // while. Counting them would let an old option answer for an id.
        if (!child->gameObject().activeSelf() || child->gameObject().IsDestroyPending()) continue;
        if (auto* option = child->gameObject().GetComponent<UISkillPet>()) options.push_back(option);
    }
    return options;
}

engine::Routine UISkillSelector::ShowPanel(std::optional<std::vector<int>> newPets) {
    engine::Ref<UISkillSelector> self(this);
    // Without a new list the remembered one stays as it is, which is how the bar returns after the
    // heart shop.
    if (newPets) s_showingPets = std::move(*newPets);
    if (s_showingPets.empty()) {
        // With no pets to offer the bar removes itself. The routine must return right after, as it
        // runs on the object being destroyed.
        Destroy();
        co_return;
    }
    while (self && !self->_skillIconPool) co_await engine::NextFrame{};
    // The wait for the pool may have ended because the bar is gone, so the members below are used
    // only after this test.
    if (!self) co_return;
    if (_popup) CoroutineProxy::Start(_popup->Show());
    gameObject().SetActive(true);
    // Every option goes back to the pool before the list is laid out, so options of an earlier
    // list do not remain beside the new ones.
    _skillIconPool->Recycle();
    for (int id : s_showingPets) {
        GameObject* go = _skillIconPool->Retrive();
        if (!go) continue;
        if (_petSocket) go->transform().SetParent(_petSocket, false);
        // A pooled object may keep its former place among the children; moving each one to the end
        // makes the order on screen follow s_showingPets.
        go->transform().SetAsLastSibling();
        go->SetActive(true);
        if (auto* option = go->GetComponent<UISkillPet>()) {
            option->SetPet(id, [self](int petId) {
                if (self) self->OnOptionClick(petId);
            });
        }
        if (id == PetID::octopus && GuideMgr::HasInstance()) GuideMgr::Instance().ActiveGuide(GuideID::Usectopus);
    }
    // Set by a purchase of hearts during an attack. The panel then opens straight away for the pet
    // in _contentShowingId, so the player can go on feeding without another tap.
    if (_onTradeSuccShowContent) {
        SetContent();
    } else {
        CloseContent();
    }
    if (GuideMgr::HasInstance()) GuideMgr::Instance().InvokeEvent(GuideEvent::UISkillSelectorShow);
}

void UISkillSelector::HidePanel() {
    widgets::Show(_bg, true);
    widgets::Show(_content, false);
    if (_popup) CoroutineProxy::Start(_popup->Hide());
    if (GuideMgr::HasInstance()) GuideMgr::Instance().RemoveEvent(GuideEvent::UISkillSelectorShow);
}

void UISkillSelector::OnOptionClick(int id) {
    // Remembered before any branch, because UseSkill, SetContent and the feeding steps all take
    // the pet from this field.
    _contentShowingId = id;
    const PetMgr::PetPtr record = Record(id);
    if (record->CanUseSkill()) {
        if (CurrentCameraStatus() == CameraStatus::AttackPrepare) {
            AttackController* attack = AttackController::Instance();
            const auto island = attack ? attack->CurrentIslandData() : nullptr;
            // An attack on an island with nothing on it would waste the skill, so a tip is shown
            // and the pet keeps its energy.
            if (island && island->IsEmpty()) {
                TopTip::ShowTopTip(Text("AttackTarget.targetEmpty"), EmptyTargetTipSeconds);
                return;
            }
        }
        CoroutineProxy::Start(UseSkill());
        return;
    }
    // A toggle that does not look at the pet: with the panel open, a tap on another option that
    // cannot use its skill closes it, and the next tap opens it for the new id.
    if (ContentOpen()) {
        CloseContent();
    } else {
        SetContent();
    }
}

engine::Routine UISkillSelector::UseSkill() {
    engine::Ref<UISkillSelector> self(this);
    // Set before the first wait, so from here on Show refuses to bring the bar back while this pet
    // is in use.
    s_usingId = _contentShowingId;
    _contentShowingId = 0;
    Hide();
    _isPlayingEffect = true;
    const int petId = s_usingId;
    GameObject* copy = nullptr;
    if (petId == PetID::shark) {
        auto prefab = GameAssets::Load<engine::assets::Prefab>(SharkShellPath());
        if (prefab && prefab->gameObject()) copy = engine::Instantiate(*prefab->gameObject());
    } else if (PetMgr* mgr = PetMgr::Instance()) {
        if (GameObject* model = mgr->GetModel(petId)) copy = engine::Instantiate(*model);
    }
    game::pet::PetModel* model = copy ? copy->GetComponent<game::pet::PetModel>() : nullptr;
    // Stored before the skill runs, so a CleanUsing in the middle of it can still find the model
    // and destroy it.
    s_petModel = model;
    if (!model) {
        KTDebug::LogError(LogTag, "no model for pet " + std::to_string(petId));
    } else if (petId == PetID::electricEel) {
        // This pet goes through ShowTime with input off until that routine has ended; the others
        // run UseSkill without such a block here.
        engine::RoutineHandle hold = GameStateUtils::DisableInputUntil(model->ShowTime());
        co_await hold;
    } else {
        engine::Routine skill = model->UseSkill({}, {});
        co_await std::move(skill);
    }
    // The bar may have been destroyed while the skill played, so the flag is reset only on a
    // living one.
    if (self) self->_isPlayingEffect = false;
}

bool UISkillSelector::ContentOpen() const { return _content && _content->activeSelf(); }

void UISkillSelector::SetContent() {
    // The flag serves one opening only. Left set, it would open the panel on every later
    // ShowPanel.
    _onTradeSuccShowContent = false;
    if (_bg) {
        _bg->SetActive(true);
        // The background grows from nothing to full size in 0.4 seconds, and OutBack carries it
        // slightly past 1 before it settles.
        _bg->transform().set_localScale({0, 0, 0});
        engine::anim::TweenScale(_bg->transform(), 1.0f, 0.4f).SetEase(engine::anim::Ease::OutBack);
    }
    widgets::Show(_content, true);
    const int id = _contentShowingId;
    const std::string desc = KeyText("Pet.name{0}", id) + ":" + KeyText("Pet.shortSkill{0}", id);
    widgets::SetText(_desc1, desc);
    widgets::SetText(_desc2, desc);
    // A countdown for the pet shown before would go on writing its time into the same text, and
    // would close the panel when that trial ran out.
    _limitExperienceTimer.Stop();
    _limitExperienceTimer = {};
    const PetMgr::PetPtr record = Record(id);
    // An owned pet and one on trial both get the feeding controls, the trial adding its clock.
    // Other pets get the text that says how to unlock them.
    if (record->IsOwn || record->IsExperience()) {
        widgets::Show(_useHeart, true);
        widgets::Show(_locked, false);
        widgets::Show(_experience, record->IsExperience());
        if (record->IsExperience()) {
            widgets::SetText(_experienceTimeCount, record->ExperienceLeftTimeStr());
            _limitExperienceTimer = StartRoutine(ExperienceCountdown(id));
        }
        FreshButtons();
        FreshMana(*record);
        return;
    }
    _specialCDNImg = Utils::GetCdnImageUrlByI18N(FormatText("PetSkillBanner.Pet{0}", id), "img/changeLog/");
    widgets::Show(_useHeart, false);
    widgets::Show(_locked, true);
    // Filled in two steps: the unlock type picks the text key, so type 2 reads
    // "UI.Pet.UnlockType2.Desc", and the unlock value then goes into the text found there.
    widgets::SetText(_unlockTip,
            FormatText(KeyText("UI.Pet.UnlockType{0}.Desc", static_cast<int>(record->UnlockType)), record->UnlockValue));
}

engine::Routine UISkillSelector::ExperienceCountdown(int petId) {
    engine::Ref<UISkillSelector> self(this);
    while (self) {
        // The record is fetched again every second, so a list load that replaces it does not leave
        // the clock on outdated data.
        const PetMgr::PetPtr record = Record(petId);
        if (record->ExperienceLeftTime() <= 0) break;
        widgets::SetText(_experienceTimeCount, record->ExperienceLeftTimeStr());
        co_await engine::Seconds{1};
    }
    if (!self) co_return;
    // Dropped before CloseContent, which stops whatever this handle refers to and would otherwise
    // stop the routine it is called from.
    _limitExperienceTimer = {};
    if (ContentOpen()) CloseContent();
}

void UISkillSelector::CloseContent() {
    // Both clocks write into texts of the panel, so they end with it. SetContent and FreshButtons
    // start them again when they are needed.
    _freeHeartTimer.Stop();
    _freeHeartTimer = {};
    _limitExperienceTimer.Stop();
    _limitExperienceTimer = {};
    widgets::Show(_content, false);
}

void UISkillSelector::FreshButtons() {
    widgets::SetText(_heartNumText, std::to_string(Hearts()));
    PetMgr* mgr = PetMgr::Instance();
    const int free = mgr ? mgr->FreeHeart() : 0;
    auto* image = _freeFeedBtn ? _freeFeedBtn->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    if (free < 1) {
        _freeFeedGreyed = true;
        if (image) image->set_color({UISkillPet::LockedGrey, UISkillPet::LockedGrey, UISkillPet::LockedGrey, 1});
        if (_freeHeartNumText) _freeHeartNumText->gameObject().SetActive(false);
        // FreshButtons runs after each successful feed and each energy update, so a countdown that
        // is already running is left alone rather than doubled.
        if (!_freeHeartTimer.IsRunning()) _freeHeartTimer = StartRoutine(FreeHeartCountdown());
        return;
    }
    _freeFeedGreyed = false;
    if (image) image->set_color({1, 1, 1, 1});
    if (_freeHeartNumText) {
        _freeHeartNumText->gameObject().SetActive(true);
        _freeHeartNumText->set_text(std::to_string(free) + " " + Text("UI.Pet.Free"));
    }
    widgets::SetText(_freeHeartTimeText, "");
    _freeHeartTimer = {};
}

engine::Routine UISkillSelector::FreeHeartCountdown() {
    while (true) {
        PetMgr* mgr = PetMgr::Instance();
        // Ends as soon as a free heart is there, and FreshButtons then turns the button back to
        // its normal colour and shows the count.
        if (!mgr || mgr->FreeHeart() != 0) break;
        widgets::SetText(_freeHeartTimeText, Utils::SecondToHMS(mgr->FreeHeartRecoverCountdown()));
        co_await engine::Seconds{1};
    }
    _freeHeartTimer = {};
    FreshButtons();
}

void UISkillSelector::FreshMana(const PetData& record) {
    const int mp = record.Mp();
    // The divisor is at least 1, so a record without a maximum cannot cause a division by zero,
    // while the text keeps the real MpMax. With 3 of 4 the level is 0.75; an empty record shows
    // "0/0" and level 0.
    const int max = std::max(1, record.MpMax);
    widgets::SetText(_manaValueText, std::to_string(mp) + "/" + std::to_string(record.MpMax));
    _curMana = static_cast<float>(mp) / static_cast<float>(max);
    if (_manaController) _manaController->SetValue(_curMana);
}

void UISkillSelector::Feed(int type) {
    PetMgr* mgr = PetMgr::Instance();
    if (!mgr) return;
    engine::Ref<UISkillSelector> self(this);
    // The answer may come after the bar has been destroyed, so the callback holds a Ref and drops
    // the result in that case.
    mgr->Feed(_contentShowingId, static_cast<PetFeedType>(type), [self](bool success, const std::any& extra) {
        if (self) self->OnFeedBack(success, extra);
    });
}

void UISkillSelector::OnFreeFeed() {
    PetMgr* mgr = PetMgr::Instance();
    // The greyed button still receives taps. This test is what turns them away while no free heart
    // is left.
    if (mgr && mgr->FreeHeart() > 0) Feed(static_cast<int>(PetFeedType::freeMp));
}

void UISkillSelector::OnFeed() {
    // With no heart to spend the tap leads to the quick purchase instead of a feed request.
    if (Hearts() < 1) {
        CoroutineProxy::Start(OpenQuickBuyProp());
        return;
    }
    Feed(static_cast<int>(PetFeedType::mp));
}

void UISkillSelector::OnFeedBack(bool success, const std::any&) {
    // A failed feed leaves the panel as it was and plays no effect.
    if (!success) return;
    FreshButtons();
    engine::RoutineHandle effect = CoroutineProxy::Start(PlayFeedEffectAndUseSkill());
    // Input stays off until the effect routine has ended. It closes the panel and repeats the
    // option tap at its end, and taps in between would disturb that.
    GameStateUtils::DisableInputUntil(GameStateUtils::Condition([effect] { return !effect.IsRunning(); }));
    RefreshOption(_contentShowingId);
}

engine::Routine UISkillSelector::PlayFeedEffectAndUseSkill() {
    engine::Ref<UISkillSelector> self(this);
    // Copied once, so the whole effect and the tap at its end stay with the pet that was fed, even
    // if the field changes during the waits.
    const int id = _contentShowingId;
    const PetMgr::PetPtr record = Record(id);
    if (_manaController) _manaController->PlayWave(WaveSeconds);
    AudioPlayer::Play("PetAddEnergy.mp3");
    widgets::Show(_rotateEffect, true);
    // The record already holds the new mana, while _curMana still holds the level last shown, so
    // the tween fills the gap between them. Going from 1 to 2 of 4 moves the liquid from 0.25 to
    // 0.5.
    const float target = std::clamp(static_cast<float>(record->Mp()) / static_cast<float>(std::max(1, record->MpMax)), 0.0f, 1.0f);
    engine::anim::Tweens::To<float>(
        [self] { return self ? self->_curMana : 0.0f; },
        [self](float value) {
            if (!self) return;
            self->_curMana = value;
            if (self->_manaController) self->_manaController->SetValue(value);
        },
        target, ChargeSeconds)
        .SetEase(engine::anim::Ease::Linear)
        .SetTarget(this);
    // As long as the tween, so the charge animation starts when the liquid has reached its level.
    // After each wait the bar is tested again, since it may be gone.
    co_await engine::Seconds{ChargeSeconds};
    if (!self) co_return;
    if (_chargeSpine) {
        _chargeSpine->SetActive(true);
        if (auto* spine = _chargeSpine->GetComponent<game::SkeletonGraphic>()) spine->play = true;
    }
    co_await engine::Seconds{ChargeAnimationSeconds};
    if (!self) co_return;
    // The tween moved only the liquid. This also brings the number up to date and sets the exact
    // level from a freshly fetched record.
    FreshMana(*Record(id));
    co_await engine::Seconds{AfterChargeSeconds};
    if (!self) co_return;
    // Must come before OnOptionClick, which toggles the panel. If the pet still lacks mana, the
    // repeated tap then opens the panel again for the next feed; if it has enough, the skill
    // starts.
    CloseContent();
    widgets::Show(_chargeSpine, false);
    widgets::Show(_rotateEffect, false);
    OnOptionClick(id);
}

engine::Routine UISkillSelector::OpenQuickBuyProp() {
    // The bar and the panels of the current raid make room for the purchase, and the steps after
    // the wait bring them back.
    Hide();
    const CameraStatus before = CurrentCameraStatus();
    if (before == CameraStatus::StealPrepare) {
        if (StealController* raid = StealController::Instance()) raid->HideCashKingPanel();
    } else if (before == CameraStatus::AttackPrepare) {
        AttackController::HidePanels();
    }
    co_await engine::Seconds{0.5f};
    Services::Get<IPetQuickBuy>().Buy("heart", IPetQuickBuy::PetReportModule, IPetQuickBuy::OrangeSkin);
    co_await engine::NextFrame{};
    while (!ContentEnabled()) co_await engine::NextFrame{};
    // Read again instead of reusing `before`, because the camera may have moved on while the
    // purchase was open. Only the panels that fit the present position return.
    const CameraStatus now = CurrentCameraStatus();
    if (now == CameraStatus::AttackPrepare) {
        if (AttackController* attack = AttackController::Instance()) attack->ShowPanels();
    } else if (now == CameraStatus::StealPrepare) {
        if (StealController* raid = StealController::Instance()) raid->ShowCashKingPanel();
    }
    // Passing no list reopens the bar with the remembered pets. ShowPanel then opens the content
    // at once if the purchase set its flag.
    engine::Routine again = Show(std::nullopt);
    co_await std::move(again);
}

void UISkillSelector::RefreshOption(int petId) {
    // The same pet may stand in the list more than once, so the search does not stop at the first
    // match.
    for (UISkillPet* option : Options())
        if (option->Id() == petId) option->UpdateStatus();
}

void UISkillSelector::OnPetEnergyUpdate(const int& obj) {
    const int* id = &obj;
    if (!id) return;
    for (UISkillPet* option : Options())
        if (option->Id() == *id) option->UpdateStatus();
    // The panel of that pet shows its mana and hearts as the pet was set.
    if (ContentOpen() && *id == _contentShowingId) {
        // The panel shows one pet only, so an update for a different pet changes its option but
        // not the figures here.
        FreshButtons();
        FreshMana(*Record(*id));
    }
}

void UISkillSelector::OnTradeGoodsSucc(const std::shared_ptr<ShopListItem>& item) {
    if (!Services::Get<IPetQuickBuy>().IsQuickBuyOf(item, "heart")) return;
    // Only notes the purchase; ShowPanel acts on it when the bar returns. Hearts bought at another
    // camera position leave the panel closed.
    if (CurrentCameraStatus() == CameraStatus::AttackPrepare) _onTradeSuccShowContent = true;
}

}  // namespace game::pet

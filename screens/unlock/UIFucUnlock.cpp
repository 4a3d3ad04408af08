/*
 * Runs two windows about one feature: a notice that it is still locked, and a presentation whose
 * button unlocks it. Both take the manager's current feature in OnAwake, and OnOpen replaces it
 * when an id is passed. The notice fills its picture, name and condition line, then reveals the
 * texts after a delay. In the other window a press goes through Unlock to the manager, whose
 * answer comes back to UnlockFucResultHandle. Success leads to the picture's flight and the guide,
 * failure straight to Hide, which closes and destroys the window.
 */
#include "screens/unlock/UIFucUnlock.h"

#include <utility>

#include "assets/AudioPlayer.h"
#include "assets/ObjectCache.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/reward/PropFlyDestinationAnchor.h"
#include "features/unlock/FucUnlockMgr.h"
#include "features/unlock/FucUnlockWinParams.h"

namespace game {

namespace {

// Falls back to the unformatted pattern when Format throws, so a translation with a bad
// placeholder still shows text instead of breaking the window's opening.
std::string Formatted(const std::string& key, std::int32_t value) {
    const std::string pattern = Language::GetText(key);
    try {
        return StringUtils::Format(pattern, value);
    } catch (const FormatException&) {
        return pattern;
    }
}

// Null when there is no manager, so whoever stores the result must test it before use.
FucUnlockItemPtr CurrentFeature() {
    FucUnlockMgr* mgr = FucUnlockMgr::Instance();
    return mgr ? mgr->CurFucUnlockItemData() : nullptr;
}

// Where the picture of a just-unlocked feature flies on the main screen.
PushRewardInfo::PropFlyDestinationInfo DestinationOf(const std::string& id) {
    using D = PushRewardInfo::PropFlyDestination;
    // Only "pet" carries a name along with its destination. An id not listed here, including an
    // empty one, yields None.
    if (id == "family" || id == "mineShell") return {D::MainMenu, ""};
    if (id == "bet") return {D::WheelRotate, ""};
    if (id == "pet") return {D::MainEntrance, "pet"};
    return {D::None, ""};
}

}  // namespace

// ---- the condition line ----

void UIUnlockStar::Awake() {
    // A field that is already set is kept; the lookup by child name fills only the empty ones.
    if (!_txt0) _txt0 = engine::ComponentAt<engine::ui::Text>(transform(), "Txt0");
    if (!_txt1) _txt1 = engine::ObjectAt(transform(), "Txt1");
    if (!_star) _star = engine::ObjectAt(transform(), "Star");
}

// Txt1 and the star are hidden for every limit type, leaving Txt0 as the whole condition line. An
// unhandled type clears Txt0, so text from an earlier Init cannot linger.
void UIUnlockStar::Init(const FucUnlockItemData& data) {
    if (_txt1) _txt1->SetActive(false);
    if (_star) _star->SetActive(false);
    if (!_txt0) return;
    switch (data.LimitType) {
        case FucUnlockLimitType::Planet:
            _txt0->set_text(Formatted("FuncUnlock.Island.desc", data.UnlockIsland));
            break;
        case FucUnlockLimitType::MixCondition:
            _txt0->set_text(Language::GetText("FuncUnlock.mix.desc"));
            break;
        default:
            _txt0->set_text("");
    }
}

// ---- the character's picture ----

void UnlockRoleAttacher::Attach(const std::string& slot, std::shared_ptr<engine::assets::Sprite> picture) {
    slots[slot] = std::move(picture);
}

// Null means either that the slot was never filled or that a null picture was attached to it.
std::shared_ptr<engine::assets::Sprite> UnlockRoleAttacher::Picture(const std::string& slot) const {
    auto it = slots.find(slot);
    return it == slots.end() ? nullptr : it->second;
}

// ---- the lock window ----

void UIFucUnlock::OnAwake() {
    // This is the default for an opening without params; OnOpen overwrites it when an id is given.
    _data = CurrentFeature();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/CloseBtn");
    if (_closeBtn) _closeBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIFucUnlock::OnCloseBtn));
    _roleGo = engine::ObjectAt(transform(), "Container/Role");
    if (_roleGo) _unlockAttacher = _roleGo->GetComponentInChildren<UnlockRoleAttacher>(true);
    _roleAssets = engine::ComponentAt<ObjectCache>(transform(), "RoleAssets");
    _unlockNameText = engine::ComponentAt<engine::ui::Text>(transform(), "Container/Texts/Name");
    _uiCanvas = engine::ComponentAt<engine::ui::CanvasGroup>(transform(), "Container/Texts");
    _unlockStar = engine::ComponentAt<UIUnlockStar>(transform(), "Container/Texts/UnlockStar");
    if (popup()) SetMaskAlpha(BackdropAlpha);
}

void UIFucUnlock::OnOpen(const std::optional<FucUnlockWinParams>& params) {
    if (params) {
        FucUnlockMgr* mgr = FucUnlockMgr::Instance();
        // A feature opened by id must still need unlocking. Otherwise the window closes before any
        // of its content is touched.
        if (!mgr || !mgr->IsFucNeedUnlockById(params->id)) {
            CloseWithoutParam();
            return;
        }
        _data = mgr->GetUnlockDataById(params->id);
    }
    // Reached with null when no id was passed and there is no current feature, or when the manager
    // has no data for the id. Everything below dereferences _data.
    if (!_data) {
        CloseWithoutParam();
        return;
    }
    if (_roleGo) _roleGo->SetActive(true);
    if (_unlockAttacher) {
        // The picture is looked up by feature id. Without a cache, null is attached, which
        // replaces whatever the slot held before.
        _unlockAttacher->Attach(PictureSlot, _roleAssets ? _roleAssets->GetSprite(_data->Id) : nullptr);
        _unlockAttacher->Play(_animationList);
    }
    // The text block and close button stay hidden until ShowTexts turns them on, so the window
    // cannot be closed with its button during TextDelay.
    if (_uiCanvas) _uiCanvas->gameObject().SetActive(false);
    if (_closeBtn) _closeBtn->gameObject().SetActive(false);
    if (_unlockNameText) _unlockNameText->set_text(Language::GetText("ActivityName.Name." + _data->Id));
    if (_unlockStar) _unlockStar->Init(*_data);
    // Stops a ShowTexts left from an earlier opening. If the window were reopened after 0.2 s, the
    // old routine would otherwise reveal the texts 0.1 s later instead of the full 0.3 s.
    StopAllRoutines();
    StartRoutine(ShowTexts());
}

engine::Routine UIFucUnlock::ShowTexts() {
    co_await engine::Seconds{TextDelay};
    if (_uiCanvas) _uiCanvas->gameObject().SetActive(true);
    if (_closeBtn) _closeBtn->gameObject().SetActive(true);
}

// ---- the unlock window ----

engine::Vector2 UIFucUnlockAni::FitSize(engine::Vector2 box, engine::Vector2 texture) {
    // Keeps the full box for an empty texture and avoids dividing by a zero height.
    if (texture.x <= 0 || texture.y <= 0) return box;
    const float ratio = texture.x / texture.y;
    // The longer side fills the box and the other shrinks by the ratio. In a 310 by 310 box, a 400
    // by 200 texture has ratio 2 and becomes 310 by 155, while 200 by 400 has ratio 0.5 and
    // becomes 155 by 310. The proportions hold because the boxes are square; a box with unequal
    // sides would distort the picture.
    if (ratio >= 1) return {box.x, box.y / ratio};
    return {box.x * ratio, box.y};
}

engine::Vector2 UIFucUnlockAni::BoxOf(const std::string& id) const {
    // The ids here must match the feature ids in the data exactly; one that matches none gets the
    // general 256 by 256 box.
    if (id == "bet" || id == "pet") return _targetStaticTextureWH;
    if (id == "family") return _targetStatic2TextureWH;
    if (id == "guardCard") return _targetStatic3TextureWH;
    return _targetTextureWH;
}

void UIFucUnlockAni::OnAwake() {
    _unlockSprite = engine::ComponentAt<engine::ui::Image>(transform(), "Container/Picture");
    _unlockId = engine::ComponentAt<engine::ui::Text>(transform(), "Container/Name");
    _startNewFuc = engine::ComponentAt<engine::ui::CanvasGroup>(transform(), "Container/StartNewFuc");
    _starUnlockBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/StartNewFuc/UnlockBtn");
    _roleAssets = engine::ComponentAt<ObjectCache>(transform(), "RoleAssets");
    if (_starUnlockBtn)
        _starUnlockBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIFucUnlockAni::UnlockBtnClick));
    if (_startNewFuc) _startNewFuc->gameObject().SetActive(false);
    _data = CurrentFeature();
}

void UIFucUnlockAni::OnOpen(const std::optional<FucUnlockWinParams>& params) {
    // Without a manager the feature taken in OnAwake stays. With one, its answer is used even if
    // null, and the check below then ends the opening.
    if (params)
        if (FucUnlockMgr* mgr = FucUnlockMgr::Instance()) _data = mgr->GetUnlockDataById(params->id);
    AudioPlayer::Play(OpenSound);
    if (!_data) return;
    if (_unlockSprite) {
        std::shared_ptr<engine::assets::Sprite> picture = _roleAssets ? _roleAssets->GetSprite(_data->Id) : nullptr;
        _unlockSprite->set_sprite(picture);
        _unlockSprite->transform().set_localPosition({0, 0, 0});
        if (picture && picture->texture()) {
            const engine::Vector2 texture{static_cast<float>(picture->texture()->width()),
                                          static_cast<float>(picture->texture()->height())};
            // The size changes only when the picture has a texture; otherwise the rect keeps the
            // size it had.
            if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&_unlockSprite->transform()))
                rect->set_sizeDelta(FitSize(BoxOf(_data->Id), texture));
        }
    }
    if (_unlockId) _unlockId->set_text(_data->FunctionName());
    StartRoutine(ShowButton());
}

engine::Routine UIFucUnlockAni::ShowButton() {
    co_await engine::Seconds{ButtonDelay};
    if (!_startNewFuc) co_return;
    _startNewFuc->gameObject().SetActive(true);
    // The group must start transparent, or the fade to 1 would have nothing to show.
    _startNewFuc->set_alpha(0);
    engine::ui::TweenFade(*_startNewFuc, 1, ButtonFadeSeconds);
}

void UIFucUnlockAni::UnlockBtnClick() {
    // Blocks further presses while an unlock is under way, so one press sends one request. Hide
    // sets the flag back.
    if (!isCanClick) return;
    isCanClick = false;
    StartRoutine(Unlock());
}

engine::Routine UIFucUnlockAni::Unlock() {
    FucUnlockMgr* mgr = FucUnlockMgr::Instance();
    // The condition is checked at the moment of the press, since it may have changed while the
    // window was open. A refusal reports the guide task as not finished, closes the window and
    // shows a tip.
    if (!mgr || !mgr->IsCurLockFucCanUnlock()) {
        if (mgr) mgr->GuideTaskFinish(false);
        Hide();
        TopTip::ShowTopTip(Language::GetText("FucUnlock.starless"), FucUnlockMgr::TipSeconds);
        co_return;
    }
    // The answer can arrive after the window is gone, so the callback holds a Ref and tests it
    // rather than capturing a bare this.
    engine::Ref<UIFucUnlockAni> self(this);
    auto onResult = [self](bool ok) {
        if (self) self->UnlockFucResultHandle(ok);
    };
    co_await mgr->UnlockCurFucUntilOperationBack(onResult);
}

// Failure closes the window at once; on success FlyAndGuide closes it after the flight has been
// announced.
void UIFucUnlockAni::UnlockFucResultHandle(bool isSuccess) {
    if (!isSuccess) {
        if (FucUnlockMgr* mgr = FucUnlockMgr::Instance()) mgr->GuideTaskFinish(false);
        Hide();
        return;
    }
    StartRoutine(FlyAndGuide());
}

engine::Routine UIFucUnlockAni::FlyAndGuide() {
    co_await engine::NextFrame{};
    const std::string id = _data ? _data->Id : std::string();
    if (_unlockSprite) {
        // The event receives a copy at the same position with scale 1, so the window's own picture
        // stays in place. This routine owns the copy and destroys it after raising the event.
        engine::GameObject* copy = engine::Instantiate(_unlockSprite->gameObject(), _unlockSprite->transform().parent());
        copy->transform().set_position(_unlockSprite->transform().position());
        copy->transform().set_localScale({1, 1, 1});
        copy->SetActive(true);
        auto fly = std::make_shared<PropFlyDestinationAnchor::PropFlyParam>(copy, DestinationOf(id), nullptr, nullptr,
                                                                            false);
        EventCenter::Invoke(EventNames::SpriteFly, fly);
        engine::Destroy(copy);
    }
    // Must come before Hide, which destroys the window. GuideRoutine is static and takes the id by
    // value, so it needs nothing from the window.
    CoroutineProxy::StartWithoutStop(GuideRoutine(id));
    EventCenter::Invoke(EventNames::RefreshActivityStatus, id);
    Hide();
}

// On the shared runner, so it outlives the window.
engine::Routine UIFucUnlockAni::GuideRoutine(std::string id) {
    if (FucUnlockMgr* mgr = FucUnlockMgr::Instance()) {
        // The guide is started before the task is reported as finished.
        mgr->GuideFuncUnlock(id);
        mgr->GuideTaskFinish(true);
    }
    co_await engine::EndOfFrame{};
}

// After this call the window's members must not be used. Unlock shows its tip afterwards, but only
// through static calls.
void UIFucUnlockAni::Hide() {
    isCanClick = true;
    CloseWithoutParam();
    engine::Destroy(&gameObject());
}

}  // namespace game

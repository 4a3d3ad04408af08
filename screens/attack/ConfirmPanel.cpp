/*
 * Shows one reusable result panel and makes sure each showing ends in a single close. Show loads
 * the panel if needed, SetParms turns the parameters into texts, buttons and icons, and
 * ShowInternal makes it visible and may start the auto-close timer. The confirm button, the share
 * button and the timer all end in Hide, with _visible as the gate that lets only the first of them
 * through. The detail view fills its list from a pool when it is first opened.
 */
#include "core/Language.h"
#include "core/ProcessState.h"
#include "screens/attack/ConfirmPanel.h"

#include <exception>

#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "assets/SpriteAssets.h"
#include "core/ObjectPool.h"
#include "core/FormatArg.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "screens/attack/AttackPanelAsset.h"
#include "ui/ConfirmContent.h"
#include "ui/IPlatformSocial.h"
#include "features/attack/AttackRecords.h"
#include "engine/Remap.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "ui/Widgets.h"

namespace game {

namespace {

// The message type's numeric value doubles as the sprite's key, so renumbering the enum would
// change the icons. Gives null when the icon asset is not there.
std::shared_ptr<engine::assets::Sprite> IconOf(ConfirmMsgType type) {
    const PetAndPropSpriteAssets* icons = Global::Assets().PetPropIconAsset();
    return icons ? icons->GetSprite(static_cast<int>(type)) : nullptr;
}

}  // namespace

void ConfirmPanelDetail::Init(std::shared_ptr<engine::assets::Sprite> sprite, const std::string& message) {
    if (icon) {
        icon->set_sprite(std::move(sprite));
        // Has to follow the sprite change, as the size is taken from the sprite now set.
        icon->SetNativeSize();
    }
    if (content) content->set_text(message);
}

void ConfirmPanelDetail::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, icon);
    engine::Remap(map, content);
}

ConfirmPanel::ConfirmPanel() = default;

ConfirmPanel::~ConfirmPanel() {
    if (_detailPool) _detailPool->Destroy();
}

engine::Routine ConfirmPanel::Show(std::shared_ptr<ConfirmParms> parms) {
    // Registered once, at the first call, thanks to the function-local static.
    [[maybe_unused]] static const bool joined = ProcessState::Join("ConfirmPanel.request", [] { s_request.reset(); });
    co_await AttackPanelAsset::Create(s_request, &Register,
                                      {.logTag = LogTag, .missing = "the result panel could not be loaded"});
    ConfirmPanel* panel = Instance();
    // The load may have failed; the parameters are then dropped and none of their callbacks run.
    if (!panel) co_return;
    // Comes before ShowInternal, whose timer reads ShowCountDown from these parameters.
    panel->SetParms(std::move(parms));
    panel->ShowInternal();
}

void ConfirmPanel::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, confirmButton);
    engine::Remap(map, shareButton);
    engine::Remap(map, contentText);
    engine::Remap(map, countDownText);
    engine::Remap(map, confirmButtonText);
    engine::Remap(map, msgIcons);
    engine::Remap(map, detailTemplate);
    engine::Remap(map, detailButton);
    engine::Remap(map, detailCloseButton);
}

void ConfirmPanel::OnAwake() {
    // The false marks a real tap, so OnConfirm runs the confirm callback and not the auto-close
    // one.
    if (confirmButton) confirmButton->onClick().AddListener([this] { OnConfirm(false); });
    if (shareButton) shareButton->onClick().AddListener([this] { OnShareClick(); });
    if (detailButton) detailButton->onClick().AddListener([this] { OnBtnDetailClick(); });
    if (detailCloseButton) detailCloseButton->onClick().AddListener([this] { CloseDetaile(); });
    // The detail view is found by its child name, not by a remapped reference; without that child
    // the detail button does nothing.
    if (engine::Transform* detail = transform().Find("detail")) {
        _detailCanvasGroup = detail->gameObject().GetComponent<engine::ui::CanvasGroup>();
        detail->gameObject().SetActive(false);
    }
    if (detailTemplate) _detailPool = std::make_shared<ObjectPool>(detailTemplate.get(), DetailPoolSize, true);
}

void ConfirmPanel::OnDestroyed() {
    // A copy that is not the registered panel must leave the shared request alone.
    if (Existing() == this) AttackPanelAsset::Release(s_request);
}

void ConfirmPanel::SetParms(std::shared_ptr<ConfirmParms> parms) {
    // Null parameters become default ones, so the code below can read _params without checking.
    if (!parms) parms = std::make_shared<ConfirmParms>();
    // Writes into the caller's own object, which is shared and not copied.
    if (Global::IsHideShareEntry) parms->showShare = false;
    _params = std::move(parms);
    _shownText = ConfirmContent::ShownText(_params->content, {});
    if (contentText) contentText->set_text(_shownText);
    // An empty button text falls back to the localized OK.
    _confirmText = _params->ConfirmButtonText.empty() ? Language::GetText("Common.ok") : _params->ConfirmButtonText;
    if (confirmButtonText) confirmButtonText->set_text(_confirmText);
    // The share switch of the kind must allow sharing one way or the other.
    const ShareSwitchConfigPtr share = Services::Get<IPlatformSocial>().GetShareSwitchConfig(_params->shareType);
    // Needs three things at once: the parameters ask for it, a config exists for this share type,
    // and that config allows at least one way.
    _shareShown = _params->showShare && share && share->IsShareEnable(ShareWay::Either);
    if (shareButton) shareButton->gameObject().SetActive(_shareShown);
    ShowIcons();
}

void ConfirmPanel::ShowIcons() {
    if (!msgIcons) return;
    // Old icons go first, otherwise a second SetParms would add to them.
    ClearIcons();
    msgIcons->gameObject().SetActive(!_params->msgs.empty());
    for (const auto& [type, message] : _params->msgs) {
        engine::GameObject* go = engine::GameObject::Create("Icon", msgIcons.get());
        auto* rect = go->AddComponent<engine::ui::RectTransform>();
        auto* image = go->AddComponent<engine::ui::Image>();
        image->set_sprite(IconOf(type));
        image->SetNativeSize();
        rect->set_anchoredPosition({-0.5f, -2});
    }
}

void ConfirmPanel::ClearIcons() {
    if (!msgIcons) return;
    // Walks a copy of the child list, so destroying icons cannot disturb the loop.
    for (engine::Transform* icon : std::vector<engine::Transform*>(msgIcons->children()))
        engine::Destroy(&icon->gameObject());
}

// The list is the first child of the detail view, so the order of children in the asset matters.
engine::Transform* ConfirmPanel::DetailList() const {
    if (!_detailCanvasGroup || _detailCanvasGroup->transform().childCount() == 0) return nullptr;
    return _detailCanvasGroup->transform().GetChild(0);
}

void ConfirmPanel::OnBtnDetailClick() {
    if (!_params || _params->msgs.empty() || !_params->showDetailEnable || !_detailCanvasGroup) return;
    _detailCanvasGroup->gameObject().SetActive(true);
    engine::ui::TweenFade(*_detailCanvasGroup, 1, DetailFadeSeconds);
    engine::Transform* list = DetailList();
    // A list that already has lines is kept, so reopening the view does not add them twice.
    if (!list || list->childCount() > 0 || !_detailPool) return;
    for (const auto& [type, message] : _params->msgs) {
        engine::GameObject* item = _detailPool->Retrive();
        // The false keeps the item's local placement instead of its world position.
        item->transform().SetParent(list, false);
        if (auto* detail = item->GetComponent<ConfirmPanelDetail>()) detail->Init(IconOf(type), message);
    }
}

void ConfirmPanel::CloseDetaile() {
    if (!_detailCanvasGroup) return;
    // The fade outlasts this call, so the callback holds its own Ref and checks it.
    const engine::Ref<engine::ui::CanvasGroup> group = _detailCanvasGroup;
    engine::ui::TweenFade(*group, 0, DetailFadeSeconds).OnComplete([group] {
        if (group) group->gameObject().SetActive(false);
    });
}

void ConfirmPanel::ShowInternal() {
    // While the panel is up, another Show only swaps the content; the running timer goes on.
    if (_visible) return;
    _visible = true;
    // Made once, at the first result; panels a later raid or attack adds to the same
    // layer would otherwise cover it and take its taps.
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    // Starts transparent, so the first opening of the detail view fades in from 0.
    if (_detailCanvasGroup) _detailCanvasGroup->set_alpha(0);
    _countDownText.clear();
    if (countDownText) countDownText->gameObject().SetActive(false);
    // An optional guide may sit over the panel; only a forced one keeps it up.
    if (!Services::Get<IGuide>().IsGuideing()) _autoHideRoutine = StartRoutine(AutoHide());
}

engine::Routine ConfirmPanel::AutoHide() {
    // Read once at the start; the setting stays the same for the whole run of the timer.
    const bool countDown = _params && _params->ShowCountDown;
    if (countDownText) countDownText->gameObject().SetActive(countDown);
    for (int i = 0; i < AutoHideSeconds; ++i) {
        // The first two seconds pass without a number. Then i = 2, 3, 4 shows 5 - i, that is 3, 2,
        // 1, and the panel closes after the fifth second.
        if (i >= 2 && countDown) {
            _countDownText = widgets::Fmt(Language::GetText("UI.Confirm.CountDown"), AutoHideSeconds - i);
            if (countDownText) countDownText->set_text(_countDownText);
        }
        co_await engine::Seconds{1.0};
    }
    // Dropped before OnConfirm, so the auto-close callback already finds no share callback in the
    // shared parameters.
    if (_params) _params->OnShare = nullptr;
    // Clears the handle first, because Hide stops a running routine and would otherwise stop the
    // one it is being called from.
    _autoHideRoutine = {};
    OnConfirm(true);
}

void ConfirmPanel::OnConfirm(bool isAutoClose) {
    if (!_visible) return;
    // A local copy keeps the parameters and the running callback alive even if that callback sets
    // new ones.
    const auto parms = _params;
    try {
        // An auto-close without its own callback falls through to OnConfirm, so the caller still
        // hears of it.
        if (isAutoClose && parms && parms->OnAutoClose) {
            parms->OnAutoClose();
        } else if (parms && parms->OnConfirm) {
            parms->OnConfirm();
        }
    } catch (const std::exception& e) {
        // The error is logged and not passed on, so the panel still closes when a callback throws.
        KTDebug::LogError(LogTag, e.what());
    }
    Hide();
}

void ConfirmPanel::OnShareClick() {
    if (!_visible) return;
    const auto parms = _params;
    try {
        // Sharing replaces confirming: OnConfirm is not called on this way out.
        if (parms && parms->OnShare) parms->OnShare();
    } catch (const std::exception& e) {
        KTDebug::LogError(LogTag, e.what());
    }
    Hide();
}

void ConfirmPanel::Hide() {
    // Makes a second call harmless, for instance when a callback has already led to a close.
    if (!_visible) return;
    // After a tap the timer is still counting; left running, it could close a later showing early.
    if (_autoHideRoutine.IsRunning()) _autoHideRoutine.Stop();
    _autoHideRoutine = {};
    _visible = false;
    gameObject().SetActive(false);
    Services::Get<IGuide>().SetTarget(GuideTargetID::ConfirmButton, nullptr, GuideTargetType::UI);
    // Detail lines go back to the pool for reuse, while the icons are destroyed and made anew by
    // ShowIcons.
    if (_detailPool) _detailPool->Recycle();
    ClearIcons();
}

}  // namespace game

#include "core/Language.h"
#include "features/attack/PanelLayer.h"
#include "screens/attack/ConfirmPanel.h"

#include <exception>

#include "assets/GameAssets.h"
#include "core/FormatArg.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/attack/AttackRecords.h"
#include "engine/Remap.h"
#include "state/Global.h"
#include "state/IGuide.h"

namespace game {

namespace {

std::string Formatted(const std::string& text, std::initializer_list<FormatArg> args) {
    try {
        return StringUtils::Format(text, std::span<const FormatArg>(args.begin(), args.size()));
    } catch (const FormatException&) {
        return text;  // a broken language pack's text is shown as it is
    }
}

std::string WithoutMarks(const std::string& content) {
    std::string out;
    for (char c : content)
        if (c != '[' && c != ']' && c != '$') out.push_back(c);
    return out;
}

}  // namespace

engine::Routine ConfirmPanel::Show(std::shared_ptr<ConfirmParms> parms) {
    if (!Instance()) {
        auto request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
        co_await request;
        auto prefab = request->Get<engine::assets::Prefab>();
        if (!Instance()) {
            if (!prefab || !prefab->gameObject()) {
                KTDebug::LogError(LogTag, "the result panel could not be loaded");
                request->Unload();
                co_return;
            }
            engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), PanelLayer(), false);
            Register(go->GetComponent<ConfirmPanel>());
            if (!Instance()) {
                request->Unload();
                co_return;
            }
            [[maybe_unused]] static const bool joined =
                ProcessState::Join("ConfirmPanel.request", [] { s_request.reset(); });
            s_request = request;
        } else {
            request->Unload();
        }
    }
    Instance()->SetParms(std::move(parms));
    Instance()->ShowInternal();
}

void ConfirmPanel::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, confirmButton);
    engine::Remap(map, shareButton);
    engine::Remap(map, contentText);
    engine::Remap(map, countDownText);
}

void ConfirmPanel::OnAwake() {
    if (confirmButton) confirmButton->onClick().AddListener([this] { OnConfirm(false); });
    if (shareButton) shareButton->onClick().AddListener([this] { OnShareClick(); });
}

void ConfirmPanel::OnDestroyed() {
    if (Existing() != this) return;
    if (s_request) s_request->Unload();
    s_request.reset();
}

void ConfirmPanel::SetParms(std::shared_ptr<ConfirmParms> parms) {
    if (!parms) parms = std::make_shared<ConfirmParms>();
    if (Global::IsHideShareEntry) parms->showShare = false;
    _params = std::move(parms);
    _shownText = WithoutMarks(_params->content);
    if (contentText) contentText->set_text(_shownText);
    _confirmText = _params->ConfirmButtonText.empty() ? Language::GetText("Common.ok") : _params->ConfirmButtonText;
    _shareShown = _params->showShare;
    if (shareButton) shareButton->gameObject().SetActive(_shareShown);
}

void ConfirmPanel::ShowInternal() {
    if (_visible) return;
    _visible = true;
    // Made once, at the first result; panels a later raid or attack adds to the same
    // layer would otherwise cover it and take its taps.
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    _countDownText.clear();
    if (countDownText) countDownText->gameObject().SetActive(false);
    if (!Services::Get<IGuide>().IsGuidingIncludeOptional()) _autoHideRoutine = StartRoutine(AutoHide());
}

engine::Routine ConfirmPanel::AutoHide() {
    const bool countDown = _params && _params->ShowCountDown;
    if (countDownText) countDownText->gameObject().SetActive(countDown);
    for (int i = 0; i < AutoHideSeconds; ++i) {
        if (i >= 2 && countDown) {
            _countDownText = Formatted(Language::GetText("UI.Confirm.CountDown"), {FormatArg(AutoHideSeconds - i)});
            if (countDownText) countDownText->set_text(_countDownText);
        }
        co_await engine::Seconds{1.0};
    }
    if (_params) _params->OnShare = nullptr;
    _autoHideRoutine = {};
    OnConfirm(true);
}

void ConfirmPanel::OnConfirm(bool isAutoClose) {
    if (!_visible) return;
    const auto parms = _params;
    try {
        if (isAutoClose && parms && parms->OnAutoClose) {
            parms->OnAutoClose();
        } else if (parms && parms->OnConfirm) {
            parms->OnConfirm();
        }
    } catch (const std::exception& e) {
        KTDebug::LogError(LogTag, e.what());
    }
    Hide();
}

void ConfirmPanel::OnShareClick() {
    if (!_visible) return;
    const auto parms = _params;
    try {
        if (parms && parms->OnShare) parms->OnShare();
    } catch (const std::exception& e) {
        KTDebug::LogError(LogTag, e.what());
    }
    Hide();
}

void ConfirmPanel::Hide() {
    if (!_visible) return;
    if (_autoHideRoutine.IsRunning()) _autoHideRoutine.Stop();
    _autoHideRoutine = {};
    _visible = false;
    gameObject().SetActive(false);
    Services::Get<IGuide>().SetTarget(GuideTargetID::ConfirmButton, nullptr, GuideTargetType::UI);
}

}  // namespace game

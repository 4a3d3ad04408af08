/*
 * Runs the window that places a mini shield and the help window that explains it. In the first,
 * OnOpen stores the parameter, OnConfirm sends its building index to BuildMgr, and one of two
 * callbacks closes the window and raises HideMiniShieldUseUI. In the second, OnOpen keeps the
 * caller's callback for the confirm button and fills both text lists through SetupContent.
 */
#include "screens/island/UIUseMiniShield.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/island/MiniShieldGuideData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/island/build/BuildMgr.h"
#include "state/Global.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::island {

namespace {

// Gives null both for a missing path and for an object without a Button, so callers skip the
// wiring in either case.
engine::ui::Button* ButtonAt(engine::Transform& root, std::string_view path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
}

// key0, key1, ... up to the first missing one.
std::vector<std::string> TextArray(const std::string& key) {
    std::vector<std::string> out;
    // With numbers 0, 1 and 3 defined, the result has two texts: the gap at 2 ends the search.
    for (int i = 0;; ++i) {
        const std::string numbered = key + std::to_string(i);
        if (!Language::ContainsKey(numbered)) break;
        out.push_back(Language::GetText(numbered));
    }
    return out;
}

}  // namespace

engine::Routine UIUseMiniShield::Show(OpenParam param, CloseCallback onClose) {
    UIManager* ui = UIManager::Instance();
    // Without a window manager the routine ends at once and onClose is not called.
    if (!ui) co_return;
    co_await ui->OpenWin(WindowIds::UIUseMiniShield, std::move(onClose), param);
}

void UIUseMiniShield::OnAwake() {
    if (auto* cancel = ButtonAt(transform(), "Container/Buttons/Cancel"))
        cancel->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIUseMiniShield::OnCancel));
    if (auto* confirm = ButtonAt(transform(), "Container/Buttons/Confirm"))
        confirm->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIUseMiniShield::OnConfirm));
}

void UIUseMiniShield::OnOpen(const std::optional<UseMiniShieldParam>& p) {
    if (p) {
        _param = *p;
        if (GuideData::Instance().MiniShieldData_.CanGuide()) GuideMgr::Instance().ActiveGuide(GuideID::MiniShield);
        return;
    }
    _param.reset();
    LogWrongOpenParams();
    CloseWithoutParam();
}

void UIUseMiniShield::OnCancel() {
    CloseWithoutParam();
    // OnConfirm's unknown outcome also ends here, so an empty result does not prove that no shield
    // was placed.
    EventCenter::Invoke(EventNames::HideMiniShieldUseUI, MiniShieldUseEnded{});
}

void UIUseMiniShield::OnConfirm() {
    BuildMgr* mgr = BuildMgr::Instance();
    if (!mgr || !_param) return;
    std::function<void()> done = [this] { OnUseSuccess(); };
    // The shield may have been placed: the window does not offer the same one again.
    std::function<void()> unknown = [this] { OnCancel(); };
    // Nothing is closed here; that is left to the callbacks.
    StartRoutine(mgr->UseMiniShield(_param->BuildingIndex, std::move(done), std::move(unknown)));
}

void UIUseMiniShield::OnUseSuccess() {
    // Copied before closing, so the event's content does not depend on what closing does to the
    // member.
    const std::optional<OpenParam> param = _param;
    CloseWithoutParam();
    if (param) EventCenter::Invoke(EventNames::HideMiniShieldUseUI, MiniShieldUseEnded{param});
}

void UIUseMiniShieldTips::OnAwake() {
    if (auto* close = ButtonAt(transform(), "Container/CloseBtn"))
        close->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIUseMiniShieldTips::OnCloseBtn));
    if (auto* confirm = ButtonAt(transform(), "Container/ConfirmBtn"))
        confirm->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIUseMiniShieldTips::OnConfirm));
    _usageTrans = transform().Find("Container/Usage");
    _howtogetTrans = transform().Find("Container/HowToGet");
    if (engine::Transform* count = transform().Find("Container/ItemCount"))
        _itemCount = count->gameObject().GetComponent<engine::ui::Text>();
}

void UIUseMiniShieldTips::OnOpen(const std::optional<UIUseMiniShieldTipsOpenParam>& p) {
    // Opening without a parameter is valid here: it clears the callback of an earlier opening, and
    // confirming then just closes.
    _confirmCallback = p ? p->ConfirmCallback : nullptr;
    if (_itemCount && Global::userData) _itemCount->set_text(std::to_string(Global::userData->MiniShield()->Value()));
    if (_usageTrans) SetupContent(*_usageTrans, UsageKey);
    if (_howtogetTrans) SetupContent(*_howtogetTrans, HowToGetKey);
}

void UIUseMiniShieldTips::SetupContent(engine::Transform& container, const std::string& key) {
    // Child 1 must exist to serve as the template.
    if (container.childCount() < 2) return;
    engine::Transform* lineTemplate = container.GetChild(1);
    const std::vector<std::string> texts = TextArray(key);
    const int lines = container.childCount() - 1;
    // Covers the longer of texts and existing lines, so one loop both adds and hides. With three
    // lines, five texts fill three and clone two more, while one text fills the first and hides
    // the other two.
    const int count = std::max(static_cast<int>(texts.size()), lines);
    for (int i = 0; i < count; ++i) {
        // The child count is read again on each pass because cloning adds children to the
        // container.
        engine::Transform* line = i + 1 < container.childCount() ? container.GetChild(i + 1) : nullptr;
        if (i >= static_cast<int>(texts.size())) {
            if (line) line->gameObject().SetActive(false);
            continue;
        }
        if (!line) line = &engine::Instantiate(lineTemplate->gameObject(), &container, false)->transform();
        // A line may still be hidden from an earlier call that had fewer texts.
        line->gameObject().SetActive(true);
        if (engine::Transform* text = line->Find("Text"))
            if (auto* label = text->gameObject().GetComponent<engine::ui::Text>()) label->set_text(texts[static_cast<std::size_t>(i)]);
    }
}

void UIUseMiniShieldTips::OnCloseBtn() { CloseWithoutParam(); }

void UIUseMiniShieldTips::OnConfirm() {
    // The local copy stays callable whatever closing does to the window, and the callback runs
    // only after the close call.
    auto callback = _confirmCallback;
    CloseWithoutParam();
    if (callback) callback();
}

}  // namespace game::island

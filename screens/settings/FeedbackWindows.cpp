/*
 * Runs the rating, support and e-mail windows, each of which finds its controls by path in OnAwake
 * and resets its state in OnOpen where it has any. A rating goes from a star's object name to
 * _currentSelectStarNum and then to RatingController, after which the window closes. An e-mail
 * passes CheckEmailValid, locks the controls and is sent by a routine outside the window, whose
 * answer returns through OnSubmitted. Success opens a further window, and closing that one closes
 * the e-mail window as well.
 */
#include "screens/settings/FeedbackWindows.h"

#include <charconv>
#include <memory>

#include <re2/re2.h>

#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/WWWForm.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/ads/AIHelpFacade.h"
#include "features/settings/GameDebuger.h"
#include "features/settings/ISettingsHost.h"
#include "features/settings/ISubmitEmail.h"
#include "features/settings/RatingController.h"
#include "features/settings/SettingsWinParams.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "screens/settings/SettingsWindows.h"
#include "state/Global.h"

namespace game {

void UIRatingPanel::OnAwake() {
    engine::Transform& root = transform();
    CloseBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Close");
    SureBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Sure");
    if (CloseBtn) CloseBtn->onClick().AddListener([this] { CloseWithoutParam(); });
    if (SureBtn) SureBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIRatingPanel::OnSureClickBtn));
    // StarBtns and StarImages are filled side by side, so one index means the same star in both.
    StarBtns.clear();
    StarImages.clear();
    if (engine::Transform* stars = root.Find("Container/Stars")) {
        for (int i = 0; i < stars->childCount(); ++i) {
            engine::GameObject& star = stars->GetChild(i)->gameObject();
            auto* button = star.GetComponent<engine::ui::Button>();
            if (!button) continue;
            // The object's name carries the rating that OnStarBtn reads back. Children without a
            // Button take no number: button, decoration, button become "1", untouched, "2".
            star.set_name(std::to_string(StarBtns.size() + 1));
            engine::GameObject* starObject = &star;
            button->onClick().AddListener([this, starObject] { OnStarBtn(*starObject); });
            StarBtns.emplace_back(button);
            engine::Transform* lit = star.transform().Find("Lit");
            // A star without a "Lit" child still gets a null entry; skipping it would shift the
            // images of the stars after it.
            StarImages.emplace_back(lit ? &lit->gameObject() : nullptr);
        }
    }
}

// Clears the previous choice, so each opening starts with dark stars and a rating of 0, which
// OnSureClickBtn refuses.
void UIRatingPanel::OnOpen(const std::any&) {
    _currentSelectStarNum = 0;
    for (auto& image : StarImages)
        if (image) image->SetActive(false);
    sureGrey = true;
}

void UIRatingPanel::OnStarBtn(engine::GameObject& star) {
    int n = 0;
    const std::string& name = star.name();
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number of at least 1: "3" passes, while "3a", "0" and an empty name
    // leave the earlier choice in place.
    if (ec != std::errc() || end != name.data() + name.size() || n < 1) return;
    _currentSelectStarNum = n;
    // Lights every star up to the chosen one: a rating of 3 lights indexes 0, 1 and 2 and darkens
    // the rest.
    for (std::size_t i = 0; i < StarImages.size(); ++i)
        if (StarImages[i]) StarImages[i]->SetActive(static_cast<int>(i) < n);
    sureGrey = false;
}

void UIRatingPanel::OnSureClickBtn() {
    // The button still takes clicks while sureGrey is set, so a missing choice is answered here
    // with a tip and the window stays open.
    if (_currentSelectStarNum == 0) {
        SettingsWindows::Tip(SettingsWindows::Text("UI.rating.tip4"));
        return;
    }
    StartRoutine(ReportRating());
}

engine::Routine UIRatingPanel::ReportRating() {
    // The window stays open until the report routine has finished, then closes without looking at
    // a result.
    co_await RatingController::Instance()->ReportRating(_currentSelectStarNum);
    CloseWithoutParam();
}

// ---- feedback choice ----

void FeedbackSelectPanel::OnAwake() {
    engine::Transform& root = transform();
    _faqButton = engine::ComponentAt<engine::ui::Button>(root, "Container/Faq");
    _assistantButton = engine::ComponentAt<engine::ui::Button>(root, "Container/Assistant");
    _closeButton = engine::ComponentAt<engine::ui::Button>(root, "Container/SmallWin/Close");
    _versionTxt = engine::ComponentAt<engine::ui::Text>(root, "Container/Version");
    // Version 1.2 with version code 34 reads "V1.2.34".
    if (_versionTxt)
        _versionTxt->set_text(StringUtils::Format("V{0}.{1}", Global::Version(),
                                                  Services::Get<ISettingsHost>().VersionCode()));
    if (_faqButton)
        _faqButton->onClick().AddListener([] {
            // The facade is fetched at the click, not when the window is built; without one the
            // click does nothing.
            if (auto* facade = AIHelpFacade::Instance()) facade->ShowFAQ();
        });
    if (_assistantButton)
        _assistantButton->onClick().AddListener([] {
            if (auto* facade = AIHelpFacade::Instance()) facade->ShowConversation();
        });
    if (_closeButton) _closeButton->onClick().AddListener([this] { CloseWithoutParam(); });
}

// ---- e-mail ----

bool SubmitEmailPanel::IsEmail(const std::string& text) {
    // Compiled on the first call and reused. PartialMatch still tests the whole text, because the
    // pattern is anchored at both ends; blanks around the address are accepted. The last part must
    // have 2 to 5 word characters, so an ending such as ".museum" is refused.
    static const RE2 pattern(Pattern);
    return RE2::PartialMatch(text, pattern);
}

void SubmitEmailPanel::OnAwake() {
    engine::Transform& root = transform();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Close");
    _submitBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Submit");
    _emailInputField = engine::ComponentAt<engine::ui::InputField>(root, "Container/Input");
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseWithoutParam(); });
    if (_submitBtn)
        _submitBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &SubmitEmailPanel::OnSubmitEmail));
}

void SubmitEmailPanel::OnOpen(const std::optional<SubmitEmailWinParams>& params) {
    // Without parameters _reportType keeps the value it had, which is 0 in a new window.
    if (params)
        _reportType = params->reportType;
    else
        LogWrongOpenParams();
    // OnSubmitEmail locks both controls, and OnSubmitted does not unlock them when the window was
    // closed before the answer came, so each opening has to.
    if (_emailInputField) _emailInputField->set_interactable(true);
    if (_submitBtn) _submitBtn->set_interactable(true);
}

bool SubmitEmailPanel::CheckEmailValid() {
    const std::string text = _emailInputField ? _emailInputField->text() : std::string();
    if (text.empty()) {
        SettingsWindows::Tip(SettingsWindows::Text("SubmitEmail.inputErr1"));
        return false;
    }
    // Commands are tried before the pattern, since one like "@log" has nothing before the @ and
    // would be turned away as a bad address. Text that was a command is cleared and not submitted.
    // The field needs no null test here: a missing field gives empty text, which has already
    // returned.
    if (GameDebuger::ExcuteCommand(text)) {
        _emailInputField->set_text("");
        return false;
    }
    if (IsEmail(text)) return true;
    SettingsWindows::Tip(SettingsWindows::Text("SubmitEmail.inputErr2"));
    return false;
}

void SubmitEmailPanel::OnSubmitEmail() {
    if (!CheckEmailValid()) return;
    // Locked until OnSubmitted, so that the address cannot be edited or sent twice while the
    // request is under way. A passed check also proves that the field exists.
    _emailInputField->set_interactable(false);
    if (_submitBtn) _submitBtn->set_interactable(false);
    // The request runs on CoroutineProxy rather than on this window and may outlast it, so the
    // callback tests self before using it.
    engine::Ref<SubmitEmailPanel> self(this);
    // The request layer shows no error for this request: a failure leaves the window
    // for another try.
    CoroutineProxy::Start(Services::Get<ISubmitEmail>().OnSubmitEmailHandler(
        _emailInputField->text(), _reportType, [self](bool success) {
            if (self) self->OnSubmitted(success);
        }));
}

void SubmitEmailPanel::OnSubmitted(bool success) {
    // An answer that arrives after the window was closed changes nothing and opens no success
    // window.
    if (!IsOpened()) return;
    if (_emailInputField) {
        _emailInputField->set_text("");
        _emailInputField->set_interactable(true);
    }
    if (_submitBtn) _submitBtn->set_interactable(true);
    // Both outcomes have cleared and unlocked the field by now; a failure stops here with the
    // window still open.
    if (!success) return;
    engine::Ref<SubmitEmailPanel> self(this);
    SettingsWindows::Open(WinID::SubmitEmailSuccPanel, [self](const WinClosed<>&) {
        if (self) self->CloseWithoutParam();
    });
}

void SubmitEmailSuccPanel::OnAwake() {
    if (engine::Transform* t = transform().Find("Container/Ok")) _okBtn = t->gameObject().GetComponent<engine::ui::Button>();
    if (_okBtn) _okBtn->onClick().AddListener([this] { CloseWithoutParam(); });
}

void SubmitEmailSuccPanel::OnOpen(const std::any&) {
    if (_okBtn) _okBtn->set_interactable(true);
}

}  // namespace game

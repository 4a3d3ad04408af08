#pragma once
// The player's feedback windows: the star rating, the choice between the support FAQ and a
// conversation, and the e-mail submission (opened with SubmitEmailWinParams) with its
// success window.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/settings/SettingsWinParams.h"
#include "ui/WindowBase.h"

namespace game {

class UIRatingPanel : public UIWin {
public:
    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnStarBtn(engine::GameObject& star);
    void OnSureClickBtn();
    int currentSelectStarNum() const { return _currentSelectStarNum; }

    engine::Ref<engine::ui::Button> CloseBtn, SureBtn;
    std::vector<engine::Ref<engine::ui::Button>> StarBtns;
    std::vector<engine::Ref<engine::GameObject>> StarImages;
    // SureBtn shown grey: nothing chosen yet.
    bool sureGrey = true;

private:
    engine::Routine ReportRating();
    std::int32_t _currentSelectStarNum = 0;
};

class FeedbackSelectPanel : public UIWin {
public:
    void OnAwake() override;
    engine::Ref<engine::ui::Button> _faqButton, _assistantButton, _closeButton;
    engine::Ref<engine::ui::Text> _versionTxt;
};

class SubmitEmailPanel : public UIWinOf<std::optional<SubmitEmailWinParams>> {
public:
    static constexpr const char* Pattern = R"(^\s*([a-zA-Z0-9_-]+(\.\w+)*@(\w+\.)+\w{2,5})\s*$)";

    // Whether the text is an address the pattern accepts.
    static bool IsEmail(const std::string& text);

    void OnAwake() override;
    void OnOpen(const std::optional<SubmitEmailWinParams>& params) override;
    bool CheckEmailValid();
    void OnSubmitEmail();
    int reportType() const { return _reportType; }

    engine::Ref<engine::ui::Button> _closeBtn, _submitBtn;
    engine::Ref<engine::ui::InputField> _emailInputField;

private:
    void OnSubmitted(bool success);
    std::int32_t _reportType = 0;
};

class SubmitEmailSuccPanel : public UIWin {
public:
    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    engine::Ref<engine::ui::Button> _okBtn;
};

}  // namespace game

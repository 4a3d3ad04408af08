#pragma once
// The player's feedback: the star-rating prompt and its report, the choice between the
// support FAQ and a conversation, and the e-mail submission with its success window.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/PlainSingleton.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class RatingController : public PlainSingleton<RatingController> {
public:
    static constexpr int TaskPriority = 24;
    // The server grants no reward for this rating.
    static constexpr std::int32_t E_MARK_REWARD_STAR_LESS = 127802;

    // Queues the rating window for a signed-in player until the camera is at or near
    // the play or island view; guests never see it.
    void ShowRatePanel();
    // Opens the rating window on the shared routine runner.
    void ShowCoroutine();
    // Reports the stars (370010); a reward, when granted, then the store's review page.
    engine::Routine ReportRating(int selectStarNum);
};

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

class SubmitEmailPanel : public UIWin {
public:
    static constexpr int ExchangeCode = 1;
    static constexpr int SystemReward = 2;
    static constexpr int BindFacebook = 3;
    static constexpr const char* ReportPath = "email/report";
    static constexpr const char* Pattern = R"(^\s*([a-zA-Z0-9_-]+(\.\w+)*@(\w+\.)+\w{2,5})\s*$)";

    // Offers the window with its open type (the gift-code flow's e-mail prompt).
    static void Offer(int reportType);
    // Whether the text is an address the pattern accepts.
    static bool IsEmail(const std::string& text);

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    bool CheckEmailValid();
    void OnSubmitEmail();
    int reportType() const { return _reportType; }

    engine::Ref<engine::ui::Button> _closeBtn, _submitBtn;
    engine::Ref<engine::ui::InputField> _emailInputField;

private:
    engine::Routine Submit(std::string email);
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

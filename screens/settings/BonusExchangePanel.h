#pragma once
// The gift-code window: a code field, redeem, the rules window and the fan page. Codes
// are checked for length only on the device; a debug console command typed into the
// field runs and never reaches the server.

#include <any>
#include <set>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {
class UICdnImage;
}

namespace game {

class KeyboardMover;

class BonusExchangePanel : public UIWin {
public:
    static constexpr const char* RewardPath = "code/reward/";
    static constexpr const char* InvalidCodeKey = "E.E_CODE_INVALID_CODE";
    // The CDN pictures of the fan-page button and the banner, by language.
    static constexpr const char* FanPageImageKey = "FBBtn.Fanpage";
    static constexpr const char* BannerImageKey = "GiftCode.Bg";
    static constexpr const char* CdnDirectory = "img/changeLog/";

    // In app-review mode only calls onWinClose (when given); otherwise opens the window.
    static engine::Routine Show(CloseCallback onWinClose = {});

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnExchange();
    bool IsLegalCode(const std::string& code) const;
    void ToFbPage();
    float SetKeyboardMoverOffset() const;
    // The redemption; runs on the shared routine runner, past the window's close.
    engine::Routine Submit(std::string code);

    engine::Ref<engine::ui::Button> _closeBtn, _bonusCodeExchangBtn, _fbLinkButton, _tipsBtn;
    engine::Ref<engine::ui::InputField> _bonusCodeInputField;
    engine::Ref<UICdnImage> _topBgImage, _fbBtnImage;
    // Lifts the container above the soft keyboard while the code is typed.
    engine::Ref<KeyboardMover> _mover;
    const std::set<int> _legalCodeLengthSet{4, 10};
};

// The rules window: numbered sections from the rule texts of "BonusExchange.UIRule".
class UIBonusTips : public UIWin {
public:
    static constexpr const char* RuleKey = "BonusExchange.UIRule";
    void OnAwake() override;

    engine::Ref<engine::GameObject> _titlePrefab;
    engine::Ref<engine::Transform> _contentTrans;
    std::vector<engine::Ref<engine::GameObject>> _insertPrefabs;
    engine::Ref<engine::ui::Button> _closeBtn;
};

}  // namespace game

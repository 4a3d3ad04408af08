#pragma once
// What the result panel of an attack, a raid or a friend help shows and does: its line,
// its confirm text, the share and countdown it offers, and the callbacks of its buttons.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ui/OnlineInformData.h"
#include "ui/ShareTypes.h"

namespace game {

class AttackResultData;

class ConfirmParms {
public:
    ConfirmParms() = default;
    // An attack's result: its text, and a share only for a building brought to nothing.
    ConfirmParms(const AttackResultData& result, bool isGuest, bool inNoviceGuide);

    // "[${0}]" with the amount in groups of three digits.
    static std::string MoneyText(std::int64_t amount);
    // A player's name as the result texts show it: at most six characters (counted as the
    // current language counts them).
    static std::string NickText(const std::string& name);
    // The language key of an attack result's text.
    static std::string GetConfirmLanguageKey(const AttackResultData& result, bool usingPetTwo);

    std::string content;
    std::string ConfirmButtonText;
    bool ShowCountDown = false;
    bool showShare = true;
    bool showDetailEnable = true;
    ShareType shareType = ShareType::None;
    std::function<void()> OnConfirm;
    std::function<void()> OnShare;
    std::function<void()> OnAutoClose;
    // The pets and props the result names, with their lines: an icon row, and the
    // detail view.
    std::map<ConfirmMsgType, std::string> msgs;
};

}  // namespace game

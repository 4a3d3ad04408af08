/*
 * Gives a notice its sender's shortened nick and the wording for the name slot, and maps an icon
 * kind to a fixed name; none of it changes any state.
 */
#include "ui/OnlineInformData.h"

#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Utils.Text.h"
#include "ui/ConfirmContent.h"

namespace game {

std::vector<std::string> OnlineInformData::NameList() const {
    return {Utils::ShortenNick(Nick, NickWidth, LanguageController::Instance()->IsCurrentAlphabeticLanguage())};
}

std::string OnlineInformData::PlaceholderName() const {
    return Language::GetText(_isFriend ? "LBSRV.TipsNew.friend" : "LBSRV.TipsNew.nick",
                             ConfirmContent::GetNamePlaceholderText(0));
}

const char* ConfirmMsgTypeName(ConfirmMsgType type) {
    switch (type) {
        case ConfirmMsgType::goldFish:
            return "goldFish";
        case ConfirmMsgType::electricEel:
            return "electricEel";
        case ConfirmMsgType::turtle:
            return "turtle";
        case ConfirmMsgType::octopus:
            return "octopus";
        case ConfirmMsgType::starFish:
            return "starFish";
        case ConfirmMsgType::shark:
            return "shark";
        case ConfirmMsgType::snowBall:
            return "snowBall";
        case ConfirmMsgType::miniShield:
            return "miniShield";
    }
    // Reached only by a value outside the listed kinds, such as 8 cast to the enum; the caller
    // then gets an empty string and not a null pointer.
    return "";
}

}  // namespace game

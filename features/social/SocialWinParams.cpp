/*
 * Builds the share window's texts from language keys holding the subsidy's type: type "abc" gives
 * the title key "UISocialShare.abc.title".
 */
#include "features/social/SocialWinParams.h"

#include "core/Language.h"
#include "core/StringUtils.h"

namespace game {

std::string SocailShareShowInfo::Title() const {
    return Language::GetText(StringUtils::Format("UISocialShare.{0}.title", Type()));
}

std::string SocailShareShowInfo::ShareTips() const {
    return Language::GetText(StringUtils::Format("UISocialShare.{0}.share", Type()), _data.FirstRewardAmount);
}

}  // namespace game

/*
 * Picks the key by whether the app is installed, then by platform: with the app, every device but
 * an iPhone gets the Android key.
 */
#include "features/social/JoinFbGroup.h"

#include "core/Utils.Platform.h"

namespace game {

const char* JoinFbGroupPageKey() {
    if (!Utils::IsAppInstalled(Utils::FBAppName())) return "JoinFbGroup.FbGroupPage.WebUrl";
    return Utils::IsIPhone() ? "JoinFbGroup.FbGroupPage.iOS" : "JoinFbGroup.FbGroupPage.Android";
}

}  // namespace game

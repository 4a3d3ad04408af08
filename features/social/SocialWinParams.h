#pragma once
// The open parameters of the platform layer's windows: the quiet-message friend list
// (WinID::UIQuietMessageListPanel, opened by QuietMgr.ShowQuietFriendList and the free
// spins' quiet messages) and the scene subsidy's share offer (WinID::UISocialShare,
// opened by SocialShareMgr.Show).

#include <memory>
#include <string>
#include <vector>

#include "features/social/ISceneSubsidyReward.h"
#include "ui/ShareTypes.h"

namespace game {

class FriendData;

using QuietFriendList = std::vector<std::shared_ptr<FriendData>>;

// The quiet list's open parameter; the texts are shown as given.
struct UIQuietMessageListPanelData {
    UIQuietMessageListPanelData(ShareType type, std::string title, std::string tips, QuietFriendList friends)
        : QuietType(type), TitleText(std::move(title)), TipsText(std::move(tips)), FriendListData(std::move(friends)) {}
    ShareType QuietType = ShareType::None;
    std::string TitleText;
    std::string TipsText;
    QuietFriendList FriendListData;
};

// The open parameter of UISocialShare.
class SocailShareShowInfo {
public:
    SocailShareShowInfo(SocialShareSubsidy data, ShareOpenType openType) : _data(std::move(data)), OpenType(openType) {}

    SocialShareSubsidy _data;
    ShareOpenType OpenType = ShareOpenType::Default;

    const std::string& Type() const { return _data.Type; }
    game::ShareType ShareType() const { return _data.ShareType; }
    // "UISocialShare.{0}.title" with the type.
    std::string Title() const;
    // "UISocialShare.{0}.share" with the type, formatted with the first reward's amount.
    std::string ShareTips() const;
};

}  // namespace game

#pragma once
// The share offer of a scene subsidy (window 33): its title and reward text, one button
// per allowed way (dialogue, Messenger) and the text naming the allowed ways. A share
// closes the window with the ShareParam; closing it otherwise declines the offer.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/social/ISceneSubsidyReward.h"
#include "features/social/SocialWinParams.h"
#include "ui/ShareTypes.h"
#include "ui/WindowBase.h"

namespace game {

class PlatformSocialSwitchConfig;

class UISocialShare : public UIWinOf<std::optional<SocailShareShowInfo>, ShareParam> {
public:
    static constexpr const char* AssetPath = "UI/UISocialShare";

    // Set by the window asset.
    engine::Ref<engine::ui::Text> _title, _shareText, _shareWayText;
    engine::Ref<engine::ui::Button> _closeBtn, _sendDialogueBtn, _sendShareBtn;

    const std::shared_ptr<SocailShareShowInfo>& shareShowInfo() const { return _shareShowInfo; }

    void OnAwake() override;
    void OnOpen(const std::optional<SocailShareShowInfo>& info) override;
    void HandlerForBackButton() override { OnCancelBtn(); }
    void OnCancelBtn();
    // A guest is asked to bind the account instead, and the offer ends declined.
    void Share(ShareWay way);
    void RemapReferences(const engine::CloneMap& map) override;

    // The allowed ways' names joined into "UISocialShare.ShareWayDescription".
    static std::string ShareWayText(const PlatformSocialSwitchConfig& config);

private:
    void OnDialogueClick() { Share(ShareWay::Dialogue); }
    void OnShareAllClick() { Share(ShareWay::ShareAll); }

    std::shared_ptr<SocailShareShowInfo> _shareShowInfo;
    std::shared_ptr<const PlatformSocialSwitchConfig> _switchConfig;
};

}  // namespace game

#pragma once
// Another player's profile card (window 87), read-only: nameplate, uid, place, rank,
// union, social number, constellation and signature as the "profile/get" reply gives
// them, the large head, and the buttons that visit the player's island or open a chat
// (by friendship and the scene the card was opened from).

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/UserId.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/social/profile/UserCardRules.h"
#include "ui/UserInfoShow.h"
#include "ui/WindowBase.h"

namespace game {

class PlayerInfoUI;
class UserCardData;

class UIUserInfoShow : public UIWinOf<std::optional<UserInfoShow>> {
public:
    static constexpr const char* AssetPath = "UserInfoCard/UI_UserInfoShow";
    static constexpr int ShownNameLimit = 6;
    static constexpr int ShownUnionLimit = 6;
    static constexpr float RankedUnionLift = 18;

    // Set by the window asset.
    engine::Ref<PlayerInfoUI> _nickInfo;
    engine::Ref<engine::ui::Text> _uidText, _rankText, _unionName, _placeText, _socialCountText, _constellationText,
        _signatureText, _extraTipsText;
    engine::Ref<engine::ui::Image> _genderIcon, _unionFlag, _constellationIcon;
    engine::Ref<engine::ui::Button> _largeHeadBtn, _copyUnionBtn, _visitBtn, _chatBtn, _closeBtn;
    engine::Ref<engine::GameObject> _loadingGo, _unionBlock;

    void OnAwake() override;
    void OnStart() override;
    void OnOpen(const std::optional<UserInfoShow>& show) override;
    void OnClose() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void Fill();
    void OnLargeHead();
    void OnVisitIsland();
    void OnChat();
    void OnCopyUnionName();

    const std::shared_ptr<UserCardData>& card() const { return _card; }
    UserId uid() const { return _uid; }
    const std::vector<std::string>& defaultSigns() const { return _defaultSigns; }
    // The large head's asks of the social layer, by social id (tests).
    const std::vector<std::string>& headRequests() const { return _headRequests; }

private:
    engine::Routine LoadCard();
    void ReportClick(int operationType) const;
    static bool Alphabetic();

    std::optional<UserInfoShow> _userInfoShow;
    std::shared_ptr<UserCardData> _card;
    UserId _uid = 0;
    float _unionStartY = 0;
    std::vector<std::string> _defaultSigns;
    std::vector<std::string> _headRequests;
};

}  // namespace game

#pragma once
// The component on a player's head image that opens the player's card: the player's own
// card for the own head, another player's card (which carries on to the island visit)
// for anyone else. Nothing opens during the novice tutorial, nor on a head set up with
// Init(uid).

#include <memory>
#include <string>

#include "core/UserId.h"
#include "engine/Component.h"
#include "ui/CheckIslandInfo.h"
#include "ui/UserInfoShow.h"

namespace game::map {

class HeadClickUtils : public engine::Component {
public:
    void Init(UserHeadInfo headInfo, std::shared_ptr<CheckIslandInfo> checkIslandInfo, HeadClickInfo headClickInfo,
              UserCardScene userCardSence, std::string exreaTips);
    // Clears what a click would open; the uid is not used.
    void Init(UserId uid);
    void OnClick();

    void Awake() override;

    // What a tap opens, as set up last.
    const UserHeadInfo& userHeadInfo() const { return _userHeadInfo; }
    const std::shared_ptr<CheckIslandInfo>& checkIslandInfo() const { return _checkIslandInfo; }
    const HeadClickInfo& headClickInfo() const { return _headClickInfo; }
    UserCardScene userCardScene() const { return _userCardSence; }

private:
    UserHeadInfo _userHeadInfo;
    UserCardScene _userCardSence = UserCardScene::None;
    std::shared_ptr<CheckIslandInfo> _checkIslandInfo;
    HeadClickInfo _headClickInfo;
    std::string _extraTips;
};

}  // namespace game::map

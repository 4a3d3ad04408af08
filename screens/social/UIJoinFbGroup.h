#pragma once
// Invites the player to the game's group on the social network (window 116). Join opens
// the group's address from the language table: the app's link when the app is installed
// (iPhone or Android form), else the web address. The window stays open.

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class UIJoinFbGroup : public UIWin {
public:
    static constexpr const char* AssetPath = "JoinFbGroup/UIJoinFbGroup";

    // Set by the window asset.
    engine::Ref<engine::ui::Button> _buttonJoin, _buttonClose;

    void OnAwake() override;
    void OnJoinClick();
    void OnCloseClick() { CloseWithoutParam(); }
    // The address key for the device as it is now (asked anew each time).
    static const char* GroupPageKey();
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game

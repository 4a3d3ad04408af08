#pragma once
// What the friends' logic and other features' windows ask of the friends window
// ("MyFriends/UI_MyFriends"), which loads itself instead of opening by a window id: show
// it on a tab, hide it. The social screens provide it; until then nothing shows and a
// show ends at once.

#include <cstdint>
#include <string_view>

#include "engine/Routine.h"

namespace game {

// The tab the window shows: none keeps the tab strip's choice.
enum class MyFriendsShowType : std::int32_t { none = 0, platfrom = 1, chatList = 2 };

class IMyFriendsWindow {
public:
    static constexpr std::string_view ServiceName = "IMyFriendsWindow";
    static IMyFriendsWindow& Null();
    virtual ~IMyFriendsWindow() = default;

    // UIMyFriends.Show: loads the window when there is none, then shows the tab.
    virtual engine::Routine Show(MyFriendsShowType type, bool checkData) = 0;
    // UIMyFriends.Hide: with autoDestroy the window goes after its hide animation.
    virtual void Hide(bool autoDestroy) = 0;
};

}  // namespace game

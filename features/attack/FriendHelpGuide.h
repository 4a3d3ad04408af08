#pragma once
// The two guides of the friend help. FriendHelpGuide (forced, id 37) leads the first
// help from the card to the helped island and back, with its dialog lines on the dark
// mask; it is marked finished however it ends. FriendHelpUseGuide (optional, id 39)
// shows the drag hint while a help card waits to be used on the island; it is never
// marked finished, so it comes back at every use.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game {

enum class FriendHelpActionStage : std::int32_t;

class FriendHelpGuide : public ForceGuideBase {
public:
    static constexpr float StartPause = 0.7f;
    static constexpr int CardMiddleDialog = 192;
    static constexpr int IslandDialog = 193;
    static constexpr int UsedDialog = 194;
    static constexpr int EndDialog = 198;
    inline static const engine::Vector2 DragFrom{0, 0};
    inline static const engine::Vector2 DragTo{0, 200};

    FriendHelpGuide() : ForceGuideBase(GuideID::HelpUnlock) {}
    engine::Routine MainGuide() override;
    void OnGuideExit() override;

    engine::Routine Guide();
    engine::Routine ToIsland();
    // The drag hint while the card waits on the island: hidden while the target list is
    // open, gone once the card is used or the view leaves the island.
    engine::Routine ShowDrag();
    bool IsShowingDrag() const { return _isShowingDrag; }

    // The line a limited help shows, by its limit type.
    static int LimitDialog(int limitType);

    // Makes guide id 37 build this guide.
    static void Register();

private:
    bool _isShowingDrag = false;
};

class FriendHelpUseGuide : public OptionalGuideBase {
public:
    FriendHelpUseGuide() : OptionalGuideBase(GuideID::FriendHelpUseGuide) {}
    engine::Routine MainGuide() override;
    // A tab of the target panel is selected, or the card no longer waits for its use.
    bool IsPause() override;

    // Makes guide id 39 build this guide.
    static void Register();
};

}  // namespace game

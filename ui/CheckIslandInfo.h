#pragma once
// What a tap on a player's head carries on to that player's card and from there to the
// island visit: whose head it is (UserHeadInfo), whose island to show and what to run
// when it is entered and left (CheckIslandInfo), and one extra option of the card
// (HeadClickInfo).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/UserId.h"

namespace game {

class PlayerBaseData;

class UserHeadInfo {
public:
    UserHeadInfo();
    explicit UserHeadInfo(std::shared_ptr<PlayerBaseData> baseData);

    std::shared_ptr<PlayerBaseData> BaseData;
    UserId Uid() const;
    // The stars of the player's card, for a head that is not the signed-in player's own
    // (the card feature passes its StarNum: the card record lies above this one).
    void Refresh(std::int32_t cardStarNum);
};

class HeadClickInfo {
public:
    HeadClickInfo() = default;
    HeadClickInfo(std::string language, std::function<void()> callBack)
        : Language(std::move(language)), CallBack(std::move(callBack)) {}

    std::string Language;  // text key of the option
    std::function<void()> CallBack;
};

class CheckIslandInfo {
public:
    struct JumpInfo {
        std::function<void()> showIslandAction;   // once the island is entered
        std::function<void()> closeIslandAction;  // when the visit window closes
    };

    // The visit's actions; the owner comes later (ParseBase).
    CheckIslandInfo(std::function<void()> enterIsland, std::function<void()> exitIsland);
    explicit CheckIslandInfo(const UserHeadInfo& headInfo);
    // One of the player's own islands.
    explicit CheckIslandInfo(std::int32_t islandId);

    std::shared_ptr<PlayerBaseData> BaseData;
    std::int32_t islandID = 0;  // 0 until known for another player's island
    JumpInfo CheckJumpInfo;

    UserId Uid() const;
    std::string Name() const;
    std::int32_t StarNum() const;

    void ParseBase(const UserHeadInfo& headInfo);
    void ParseSelfBase();

    // Only completed islands (1 to the current one - 1) can be browsed.
    bool CanCheckPrevious() const { return islandID > 1; }
    bool CanCheckNext() const;
    void PreviousIsland();
    void NextIsland();
};

}  // namespace game

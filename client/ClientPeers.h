#pragma once
// What the client's start-up steps and game controller ask of features that provide
// nothing yet: the novice tutorial, the shortcut offers, the slingshot, the
// start-up gift bags and packs and the online-earning event. Each is a service the feature provides
// when it lands; until then the null objects answer as idle features (nothing shown,
// every routine ends at once), so each one shows in Services::Missing().

#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace pb {
class GuideInfo;
}

namespace game {

class INoviceTutorial {
public:
    static constexpr std::string_view ServiceName = "INoviceTutorial";
    static INoviceTutorial& Null();
    virtual ~INoviceTutorial() = default;

    // The tutorial table's configuration key of the login's guide.
    virtual void SetGuideConfigKeys(const std::string& key) = 0;
    // The login reply's guide record, for the tutorial's local server.
    virtual void InitGuideData(const pb::GuideInfo& guide) = 0;
};

class IShortcutOffers {
public:
    static constexpr std::string_view ServiceName = "IShortcutOffers";
    static IShortcutOffers& Null();
    virtual ~IShortcutOffers() = default;

    // Once, at the game controller's start.
    virtual void Initialize() = 0;
};

class ISlingshot {
public:
    static constexpr std::string_view ServiceName = "ISlingshot";
    static ISlingshot& Null();
    virtual ~ISlingshot() = default;

    // At the first loading phase of each login.
    virtual void Initialize() = 0;
};

class IGiftBags {
public:
    static constexpr std::string_view ServiceName = "IGiftBags";
    static IGiftBags& Null();
    virtual ~IGiftBags() = default;

    // The start-up greeting of the super gift bag, shown when due.
    virtual void TryShowSuperGiftBag(bool waitForPreparation) = 0;
    // The achievement gift bag the passage's end offers once the tutorial's island is done.
    virtual void ShowAchieveGiftBagPanel() = 0;
};

class IStartupPacks {
public:
    static constexpr std::string_view ServiceName = "IStartupPacks";
    static IStartupPacks& Null();
    virtual ~IStartupPacks() = default;

    // The start-up greetings after the super gift bag: the big pack and the multi-stage
    // pack, each shown when due.
    virtual engine::Routine AutoShowBigPack() = 0;
    virtual engine::Routine AutoShowMultiStagePack() = 0;
};

class IEarningOnline {
public:
    static constexpr std::string_view ServiceName = "IEarningOnline";
    static IEarningOnline& Null();
    virtual ~IEarningOnline() = default;

    // The event entrance's guide at the end of the start-up greetings.
    virtual void ActiveEntranceGuide() = 0;
};

}  // namespace game

#include "client/ClientPeers.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullNoviceTutorial final : public NullService<INoviceTutorial> {
public:
    void SetGuideConfigKeys(const std::string&) override { Missing("SetGuideConfigKeys"); }
    void InitGuideData(const pb::GuideInfo&) override { Missing("InitGuideData"); }
};

class NullShortcutOffers final : public NullService<IShortcutOffers> {
public:
    void Initialize() override { Missing("Initialize"); }
};

class NullSlingshot final : public NullService<ISlingshot> {
public:
    void Initialize() override { Missing("Initialize"); }
};

class NullGiftBags final : public NullService<IGiftBags> {
public:
    // The argument is dropped; the report carries the method name alone.
    void TryShowSuperGiftBag(bool) override { Missing("TryShowSuperGiftBag"); }
    void ShowAchieveGiftBagPanel() override { Missing("ShowAchieveGiftBagPanel"); }
};

class NullStartupPacks final : public NullService<IStartupPacks> {
public:
    // The caller expects a routine it can await, so the report has to come with one in place of a
    // plain return.
    engine::Routine AutoShowBigPack() override { return MissingRoutine("AutoShowBigPack"); }
    engine::Routine AutoShowMultiStagePack() override { return MissingRoutine("AutoShowMultiStagePack"); }
};

class NullEarningOnline final : public NullService<IEarningOnline> {
public:
    void ActiveEntranceGuide() override { Missing("ActiveEntranceGuide"); }
};

}  // namespace

// The accessors are defined after the null classes and in this file, since the unnamed namespace
// hides those classes from all others.
INoviceTutorial& INoviceTutorial::Null() { return NullInstance<NullNoviceTutorial>(); }
IShortcutOffers& IShortcutOffers::Null() { return NullInstance<NullShortcutOffers>(); }
ISlingshot& ISlingshot::Null() { return NullInstance<NullSlingshot>(); }
IGiftBags& IGiftBags::Null() { return NullInstance<NullGiftBags>(); }
IStartupPacks& IStartupPacks::Null() { return NullInstance<NullStartupPacks>(); }
IEarningOnline& IEarningOnline::Null() { return NullInstance<NullEarningOnline>(); }

ISLAND_SERVICE(INoviceTutorial);
ISLAND_SERVICE(IShortcutOffers);
ISLAND_SERVICE(ISlingshot);
ISLAND_SERVICE(IGiftBags);
ISLAND_SERVICE(IStartupPacks);
ISLAND_SERVICE(IEarningOnline);

}  // namespace game

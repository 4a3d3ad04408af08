#include "client/ClientPeers.h"

#include "core/Services.h"

namespace game {

namespace {

engine::Routine Nothing() { co_return; }

class NullNoviceTutorial final : public INoviceTutorial {
public:
    void SetGuideConfigKeys(const std::string&) override { Services::LogMissing(ServiceName, "SetGuideConfigKeys"); }
    void InitGuideData(const pb::GuideInfo&) override { Services::LogMissing(ServiceName, "InitGuideData"); }
};

class NullShortcutOffers final : public IShortcutOffers {
public:
    void Initialize() override { Services::LogMissing(ServiceName, "Initialize"); }
};

class NullSlingshot final : public ISlingshot {
public:
    void Initialize() override { Services::LogMissing(ServiceName, "Initialize"); }
};

class NullGiftBags final : public IGiftBags {
public:
    void TryShowSuperGiftBag(bool) override { Services::LogMissing(ServiceName, "TryShowSuperGiftBag"); }
    void ShowAchieveGiftBagPanel() override { Services::LogMissing(ServiceName, "ShowAchieveGiftBagPanel"); }
};

class NullStartupPacks final : public IStartupPacks {
public:
    engine::Routine AutoShowBigPack() override {
        Services::LogMissing(ServiceName, "AutoShowBigPack");
        return Nothing();
    }
    engine::Routine AutoShowMultiStagePack() override {
        Services::LogMissing(ServiceName, "AutoShowMultiStagePack");
        return Nothing();
    }
};

class NullEarningOnline final : public IEarningOnline {
public:
    void ActiveEntranceGuide() override { Services::LogMissing(ServiceName, "ActiveEntranceGuide"); }
};

}  // namespace

INoviceTutorial& INoviceTutorial::Null() {
    static NullNoviceTutorial instance;
    return instance;
}
IShortcutOffers& IShortcutOffers::Null() {
    static NullShortcutOffers instance;
    return instance;
}
ISlingshot& ISlingshot::Null() {
    static NullSlingshot instance;
    return instance;
}
IGiftBags& IGiftBags::Null() {
    static NullGiftBags instance;
    return instance;
}
IStartupPacks& IStartupPacks::Null() {
    static NullStartupPacks instance;
    return instance;
}
IEarningOnline& IEarningOnline::Null() {
    static NullEarningOnline instance;
    return instance;
}

ISLAND_SERVICE(INoviceTutorial);
ISLAND_SERVICE(IShortcutOffers);
ISLAND_SERVICE(ISlingshot);
ISLAND_SERVICE(IGiftBags);
ISLAND_SERVICE(IStartupPacks);
ISLAND_SERVICE(IEarningOnline);

}  // namespace game

#pragma once
// The union store: goods sold for the player's contribution, each with a price, a limit of
// units, the union level that unlocks it and a reward. The store fetches the goods list
// ("family/mall"), keeps it between visits (an exchange that fails drops it), sends
// exchanges ("family/exchange") and tells its listeners. It checks neither price, limit nor level: the store page does,
// and the server decides.
//
// One store per union model (GetUnionStore), made on first use.
//
// Read first: UnionStore::ApplyStoreReply and ApplyExchangeReply.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/JsonUtils.h"
#include "core/OwnedEvent.h"
#include "core/Owner.h"
#include "features/reward/RewardData.h"

namespace game {

class UnionModel;

// A sellable good; Use runs after a successful exchange with the reply's reward document.
class StoreProperty {
public:
    virtual ~StoreProperty() = default;
    virtual void Use(const Json& obj) { (void)obj; }
};

class UnionStoreProperty : public StoreProperty {
public:
    std::int32_t Id = 0;
    std::string GoodName;
    std::int32_t Level = 0;
    std::int32_t Contribution = 0;
    std::int32_t Limit = 0;
    std::int32_t ExchangedNum = 0;
    ::game::RewardData RewardData;

    // The level of the player's union reaches the good's.
    bool IsUnLock() const;
    bool CanExchange() const { return ExchangedNum < Limit; }
    // The player's contribution pays for one unit.
    bool EnoughToExchange() const;
    void SetExchanged(std::int32_t n) { ExchangedNum = n; }
    virtual void ParseData(const Json& json);
};

// "goodID" 222: a guard-card box, named by its first reward's sub-key as well.
class UnionStoreProperty_GuardCardBox : public UnionStoreProperty {
public:
    static constexpr std::int32_t GoodId = 222;
    ::game::RewardData rewardData;
    void ParseData(const Json& json) override;
    void Use(const Json& obj) override;
};

// "goodID" 220: refreshes the union's tasks; the union page switches to its target tab.
class UnionStoreProperty_TaskRefresh : public UnionStoreProperty {
public:
    static constexpr std::int32_t GoodId = 220;
    void Use(const Json& obj) override;
};

// Any other "goodID": a plain reward.
class UnionStoreProperty_Reward : public UnionStoreProperty {
public:
    void Use(const Json& obj) override;
};

using UnionStorePropertyPtr = std::shared_ptr<UnionStoreProperty>;
using UnionStorePropertyList = std::vector<UnionStorePropertyPtr>;

class UnionStorePropertyProxy {
public:
    // A good of the kind the record's "goodID" selects, filled from the record.
    static UnionStorePropertyPtr CreateUnionStorePropety(const Json& json);
};

class UnionStore {
public:
    static constexpr const char* ErrorPrefix = "UnionRequest";

    OwnedEvent<UnionStorePropertyList> OnGoodsDataGetFinishEvent;
    OwnedEvent<UnionStorePropertyPtr> OnPropertyExchangeFinishEvent;

    // The held list at once, else fetched; the goods callback runs either way.
    void RequestStoreData();
    const UnionStorePropertyList& GetUnionStorePropertyList() const { return _storeProperty; }
    void ExchangeProp(const UnionStorePropertyPtr& prop, std::int32_t exchangeNum);
    bool IsHeld() const { return _storeDatas; }

    // A reply (null: a failed transfer), after the request was sent.
    void ApplyStoreReply(const Json* reply);
    void ApplyExchangeReply(const UnionStorePropertyPtr& prop, const Json* reply);
    // The reply rule of both requests: "ret" 0 passes, anything else (none included) is
    // shown by the error-code helper.
    static bool PassesReplyRule(const Json* reply);

private:
    UnionStorePropertyList _storeProperty;
    bool _storeDatas = false;
};

// The store of a union model, made on first use.
UnionStore& GetUnionStore(UnionModel& model);
// That of the running union manager; without one, a spare store (dropped with the next
// manager's).
UnionStore& GetUnionStore();

}  // namespace game

/*
 * Turns the union store's replies into goods and carries an exchange through to its effects. A
 * fetch runs from RequestStoreData to ApplyStoreReply, which builds one good per record through
 * UnionStorePropertyProxy; an exchange runs from ExchangeProp to ApplyExchangeReply and ends in
 * the good's own Use. Both paths share _storeDatas, which says whether the list may answer without
 * a request: sending an exchange clears it, and a reply that passes sets it again. The player's
 * contribution lives in UnionData, and both replies overwrite it there.
 */
#include "features/union/store/UnionStore.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/NetUtils.h"
#include "core/ProcessState.h"
#include "core/WWWForm.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRequest.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "state/GameStateUtils.h"

namespace game {

namespace {

constexpr const char* kMallPath = "family/mall";
constexpr const char* kExchangePath = "family/exchange";

// A document that yields no display info shows nothing.
void ShowReward(const Json& obj) {
    if (auto info = RewardMgr::GetRewardDisplayInfo(obj)) info->Display();
}

// Keeps the loading cover up until the returned flag is set.
std::shared_ptr<bool> CoverUntilDone() {
    // The loading predicate and the caller share the flag, so neither has to outlive the other.
    // The caller must set it on every outcome, or the cover stays up; the reply callbacks do so
    // before anything else.
    auto done = std::make_shared<bool>(false);
    GameStateUtils::ActiveLoadingUntil([done] { return *done; });
    return done;
}

}  // namespace

// ---- goods ----

bool UnionStoreProperty::IsUnLock() const { return UnionData::Instance()->MyData->Level >= Level; }

// A balance equal to the price is enough. The number of units is not considered, so a larger
// purchase can still be refused by the server.
bool UnionStoreProperty::EnoughToExchange() const { return UnionData::Instance()->CurrentContribution() >= Contribution; }

// Numbers absent from the record read as 0, so an empty record gives a good with limit 0, which
// CanExchange refuses.
void UnionStoreProperty::ParseData(const Json& json) {
    Id = JsonUtils::GetInt(json, "id");
    GoodName = JsonUtils::GetString(json, "goodName");
    Level = JsonUtils::GetInt(json, "level");
    Contribution = JsonUtils::GetInt(json, "contribution");
    Limit = JsonUtils::GetInt(json, "limit");
    ExchangedNum = JsonUtils::GetInt(json, "exchanged");
    RewardData.Clear();
    RewardData.Parse(JsonUtils::GetJson(json, "rewardList"));
    // The good's picture is named by its kind.
    RewardDetailPtr first = RewardData.GetRewardByIndex(0);
    first->SetupSpecialImage(std::to_string(JsonUtils::GetInt(json, "goodID")));
}

// The base runs first because it sets GoodName from the record; the sub-key is then added, so
// "guardBox" with sub-key 4 becomes "guardBox4". Parsing again starts from the plain name and does
// not add the number twice. The rewardData filled here is a separate member from the base's
// RewardData.
void UnionStoreProperty_GuardCardBox::ParseData(const Json& json) {
    UnionStoreProperty::ParseData(json);
    rewardData.Clear();
    rewardData.Parse(JsonUtils::GetJson(json, "rewardList"));
    GoodName += std::to_string(rewardData.GetRewardByIndex(0)->SubKey());
}

void UnionStoreProperty_GuardCardBox::Use(const Json& obj) { ShowReward(obj); }

// The reply's document is ignored and no reward is shown. The argument is sent as an int, the type
// listeners must read it as.
void UnionStoreProperty_TaskRefresh::Use(const Json&) { EventCenter::Invoke(EventNames::ToUnionPanel, 0); }

void UnionStoreProperty_Reward::Use(const Json& obj) { ShowReward(obj); }

UnionStorePropertyPtr UnionStorePropertyProxy::CreateUnionStorePropety(const Json& json) {
    UnionStorePropertyPtr prop;
    switch (JsonUtils::GetInt(json, "goodID")) {
        case UnionStoreProperty_GuardCardBox::GoodId: prop = std::make_shared<UnionStoreProperty_GuardCardBox>(); break;
        case UnionStoreProperty_TaskRefresh::GoodId: prop = std::make_shared<UnionStoreProperty_TaskRefresh>(); break;
        default: prop = std::make_shared<UnionStoreProperty_Reward>(); break;
    }
    // ParseData is virtual, so the object has to be of its final kind before the record is read.
    prop->ParseData(json);
    return prop;
}

// ---- the store ----

bool UnionStore::PassesReplyRule(const Json* reply) {
    // A missing reply gets a code that cannot be 0, so it takes the same failing path as a
    // refusal.
    const std::int32_t code = reply ? JsonUtils::GetRequestRet(*reply) : std::numeric_limits<std::int32_t>::min();
    if (code == 0) return true;
    ErrorCodeHelper::ProcessErrorCodeGenerally(code, ErrorPrefix);
    return false;
}

void UnionStore::RequestStoreData() {
    // The flag decides, not the list's size: a store that is held but empty also answers without a
    // request. The event then runs inside this call, so listeners must be added beforehand.
    if (_storeDatas) {
        OnGoodsDataGetFinishEvent.Invoke(_storeProperty);
        return;
    }
    auto done = CoverUntilDone();
    HTTP::SubmitWithoutStop(kMallPath, std::make_shared<WWWForm>(),
                            [done](const std::shared_ptr<Json>& json, const std::shared_ptr<google::protobuf::Message>&) {
                                *done = true;
                                // The reply belongs to the store current now (a new login
                                // may have replaced the one that asked).
                                GetUnionStore().ApplyStoreReply(json.get());
                            });
}

void UnionStore::ApplyStoreReply(const Json* reply) {
    const bool ok = PassesReplyRule(reply);
    // Emptied on failure too, so listeners get an empty list and not the goods of an earlier
    // fetch.
    _storeProperty.clear();
    if (ok) {
        UnionData::Instance()->SetCurrentContribution(JsonUtils::GetInt(*reply, "contribution"));
        _storeDatas = true;
        for (const Json& record : JsonUtils::GetArray(*reply, "goodList"))
            _storeProperty.push_back(UnionStorePropertyProxy::CreateUnionStorePropety(record));
    }
    OnGoodsDataGetFinishEvent.Invoke(_storeProperty);
}

void UnionStore::ExchangeProp(const UnionStorePropertyPtr& prop, std::int32_t exchangeNum) {
    if (!prop) return;
    // Cleared before sending, so a refusal, or a reply that never comes, makes the next visit
    // fetch again. The goods themselves stay listed until then.
    _storeDatas = false;
    auto form = std::make_shared<WWWForm>();
    form->AddField("goodID", std::to_string(prop->Id));
    form->AddField("num", std::to_string(exchangeNum));
    auto done = CoverUntilDone();
    HTTP::SubmitWithoutStop(kExchangePath, std::move(form),
                            [done, prop](const std::shared_ptr<Json>& json, const std::shared_ptr<google::protobuf::Message>&) {
                                *done = true;
                                // The callback keeps the good alive, since a fetch may replace the
                                // list while the exchange is under way.
                                GetUnionStore().ApplyExchangeReply(prop, json.get());
                            });
}

void UnionStore::ApplyExchangeReply(const UnionStorePropertyPtr& prop, const Json* reply) {
    // Tested ahead of the reply rule, which would report a null reply as an error code.
    if (!reply) {
        // No readable reply: the server may have made the exchange. The store's counts and
        // the contribution are read back, so the page shows what the server holds. A lost
        // reply has had its tip from the request layer.
        if (!UnionRequest::ReadingBackLostReply(reply)) NetUtils::BadNetwork();
        // Another reply may have set the flag since the exchange was sent, and RequestStoreData
        // would then answer from the old list.
        _storeDatas = false;
        RequestStoreData();
        return;
    }
    if (!PassesReplyRule(reply) || !prop) return;
    _storeDatas = true;
    // This is the server's count and replaces the old one; it is not added to it.
    const std::int32_t exchanged = JsonUtils::GetInt(*reply, "exchanged");
    UnionData::Instance()->SetCurrentContribution(JsonUtils::GetInt(*reply, "contribution"));
    // Matched by id and not by pointer: the list may hold the id twice, or may have been rebuilt
    // since the exchange was sent, which leaves prop outside it.
    for (const auto& good : _storeProperty)
        if (good && good->Id == prop->Id) good->SetExchanged(exchanged);
    if (OnPropertyExchangeFinishEvent.Count() > 0) {
        prop->SetExchanged(exchanged);
        OnPropertyExchangeFinishEvent.Invoke(prop);
    }
    // Runs once the counts and the contribution are up to date, so whatever it opens reads the new
    // values.
    prop->Use(JsonUtils::GetJson(*reply, "data"));
    EventCenter::Invoke(EventNames::UnionStoreExchangeSuc);
}

// ---- the store's home ----

UnionStore& GetUnionStore(UnionModel& model) {
    // The model owns the store through an untyped slot, so the store ends with its model. The cast
    // below is valid only while nothing but a UnionStore is put there.
    std::shared_ptr<void>& slot = model.StoreModel();
    if (!slot) slot = std::make_shared<UnionStore>();
    return *std::static_pointer_cast<UnionStore>(slot);
}

UnionStore& GetUnionStore() {
    if (UnionManager* mgr = UnionManager::Instance()) return GetUnionStore(mgr->GetUnionModel());
    static UnionStore spare;
    // Being static, it registers the reset once, on first use. The reset assigns in place, so
    // references to the spare store stay valid but lose their goods and listeners.
    [[maybe_unused]] static const bool joined = ProcessState::Join("UnionStore GetUnionStore", [] { spare = {}; });
    return spare;
}

}  // namespace game

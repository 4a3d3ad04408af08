// Fuzzes the spend-and-draw activity's detail ("action/detail/") as its manager reads it,
// then every reader the windows call: the date text, the prices, the rare strip, the
// thresholds with their achieved and claimed marks. A detail that does not read leaves
// the manager empty, never crashes it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "engine/JsonParse.h"
#include "features/activity/consume/ConsumeMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Console::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json reply = engine::TryParseJson<nlohmann::json>(text);
    if (reply.is_discarded()) return 0;
    auto mgr = game::activity::ConsumeMgr::Instance();
    mgr->ReadDetail(reply);
    (void)mgr->ActivityDate();
    for (std::int32_t times : {1, 10, 0, -1}) (void)mgr->GetConsumePrice(times);
    for (int i = -1; i <= mgr->RareRewardsCount(); ++i) (void)mgr->GetRareReward(i);
    for (int i = -1; i <= mgr->CumulationRewardsCount() && i < 64; ++i) {
        (void)mgr->GetCumulationReward(i);
        (void)mgr->IsAchieve(i);
        (void)mgr->IsClaimed(i);
    }
    (void)mgr->CanClaimCumulation();
    (void)mgr->HasLottery1();
    (void)mgr->HasLottery10();
    (void)mgr->HasGotPowPic();
    return 0;
}

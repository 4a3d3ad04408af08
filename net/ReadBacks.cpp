#include "net/ReadBacks.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/CoroutineProxy.h"
#include "core/ILoadingCover.h"
#include "core/KTDebug.h"
#include "core/NetUtils.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/Time.h"

namespace game {
namespace {

using E = CallEffect;

// Every call the client makes: the schemas' paired commands and the form paths the game
// server answers. A call that is not Reads has a lost-reply path: its feature reads the
// server's state back (ReadBacks) before the same call can be asked for again.
constexpr KnownCall kKnownCalls[] = {
    // Remote calls.
    {"cmd 10004", E::Changes}, // a store order
    {"cmd 10006", E::Changes}, // a local payment order
    {"cmd 200000", E::Reads},  // pets
    {"cmd 200002", E::Reads},  // a pet
    {"cmd 200005", E::Changes},// pet upgrade
    {"cmd 200007", E::Changes},// pet feed
    {"cmd 200009", E::Sets},   // pet status
    {"cmd 203000", E::Reads},  // chest rewards
    {"cmd 204004", E::Changes},// account bind (its reward)
    {"cmd 300000", E::Reads},  // cake board
    {"cmd 300002", E::Changes},// cake draw
    {"cmd 300004", E::Changes},// cake stage reward
    {"cmd 301000", E::Reads},  // family tree
    {"cmd 301002", E::Changes},// family tree reward
    {"cmd 301004", E::Reads},  // family tree rank
    {"cmd 303000", E::Reads},  // wheel event
    {"cmd 303002", E::Changes},// wheel event reward
    {"cmd 304000", E::Reads},  // cash-out info
    {"cmd 304002", E::Changes},// cash-out invitations sent
    {"cmd 304004", E::Changes},// cash-out reward
    {"cmd 304006", E::Reads},  // cash-out applications
    {"cmd 304008", E::Changes},// cash-out application
    {"cmd 304012", E::Reads},  // cash-out stage check
    {"cmd 304014", E::Changes},// cash-out wheel
    {"cmd 305000", E::Reads},  // moon event tables
    {"cmd 305002", E::Reads},  // moon event
    {"cmd 305004", E::Changes},// moon play
    {"cmd 305006", E::Changes},// moon stage reward
    {"cmd 306000", E::Reads},  // mine
    {"cmd 306002", E::Reads},  // mine rows
    {"cmd 306004", E::Changes},// dig report
    {"cmd 306006", E::Changes},// new mine
    {"cmd 306008", E::Changes},// mine newcomer reward
    {"cmd 306010", E::Changes},// mine exchange
    {"cmd 306200", E::Reads},  // star competition
    {"cmd 306202", E::Changes},// star competition reward
    {"cmd 306204", E::Changes},// star competition stage reward
    {"cmd 306206", E::Reads},  // star competition ranks
    {"cmd 306300", E::Reads},  // multi-stage pack
    {"cmd 306400", E::Reads},  // multi-pay pack
    {"cmd 306402", E::Sets},   // multi-pay pack refresh
    {"cmd 306404", E::Reads},  // activity data
    {"cmd 306406", E::Changes},// achievement package
    {"cmd 306408", E::Reads},  // big item status
    {"cmd 306500", E::Reads},  // island upgrade offer
    {"cmd 306502", E::Changes},// island upgrade reward
    {"cmd 360600", E::Reads},  // big pack
    {"cmd 360701", E::Changes},// purchase delivery
    {"cmd 360703", E::Changes},// coin exchange
    {"cmd 360800", E::Reads},  // guess
    {"cmd 360802", E::Changes},// guess open
    {"cmd 360804", E::Changes},// guess revive
    {"cmd 360806", E::Changes},// guess exit
    {"cmd 370000", E::Changes},// build
    {"cmd 370002", E::Reads},  // island
    {"cmd 370010", E::Changes},// island star reward
    {"cmd 370020", E::Changes},// island share reward
    {"cmd 3700100", E::Sets},  // unlock mark
    {"cmd 3700104", E::Reads}, // unlock marks
    {"cmd 3700201", E::Sets},  // avatar frame worn
    {"cmd 3700203", E::Reads}, // avatar frames
    {"cmd 3700300", E::Sets},  // push token
    {"cmd 3700401", E::Reads}, // invitations
    {"cmd 3700403", E::Changes},// invitation reward
    {"cmd 3700405", E::Changes},// invitation reward sent
    {"cmd 3700409", E::Changes},// invitation
    {"cmd 3700501", E::Reads}, // message centre
    {"cmd 3700503", E::Changes},// message centre reward
    {"cmd 3700507", E::Sets},  // mail status
    {"cmd 3700600", E::Sets},  // tutorial step
    {"cmd 3700602", E::Changes},// newcomer bind reward
    {"cmd 3700700", E::Reads}, // pass
    {"cmd 3700702", E::Changes},// pass claim
    {"cmd 3700704", E::Changes},// pass levels bought
    {"cmd 700000", E::Reads},  // storage secret
    {"cmd 700002", E::Sets},   // storage status report
    {"cmd 800000", E::Reads},  // slot detail
    {"cmd 800002", E::Sets},   // energy recovery, counted by the server's clock
    {"cmd 800004", E::Changes},// spin
    {"cmd 800006", E::Changes},// raid
    {"cmd 800008", E::Changes},// shot
    // Form paths.
    {"action/detail/", E::Reads},
    {"action/reward/", E::Changes},
    {"actionCard/config", E::Reads},
    {"actionCard/finishReward", E::Changes},
    {"actionCard/info", E::Reads},
    {"activity/get", E::Reads},
    {"backUser/protectReward", E::Changes},
    {"bigMap/getData", E::Reads},
    {"callBackAction/backReward", E::Changes},
    {"callBackAction/callBack", E::Changes},
    {"callBackAction/callReward", E::Changes},
    {"callBackAction/getcallBackList", E::Reads},
    {"changeLog/get", E::Reads},
    {"code/check/", E::Changes},
    {"code/reward/", E::Changes},
    {"dailyPack/getInfo", E::Reads},
    {"dungeon/attack", E::Changes},
    {"dungeon/create", E::Changes},
    {"dungeon/detail", E::Reads},
    {"dungeon/entrance", E::Reads},
    {"dungeon/friends", E::Reads},
    {"dungeon/invite", E::Changes},
    {"dungeon/join", E::Changes},
    {"dungeon/reward", E::Changes},
    {"dungeon/rewards", E::Reads},
    {"email/report", E::Sets},
    {"family/agreeJoin", E::Changes},
    {"family/appoint", E::Sets},
    {"family/begJoin", E::Changes},
    {"family/begJoinList", E::Reads},
    {"family/cleanIsDemoted", E::Sets},
    {"family/create", E::Changes},
    {"family/exchange", E::Changes},
    {"family/familyList", E::Reads},
    {"family/getConfig", E::Reads},
    {"family/ignoreJoin", E::Changes},
    {"family/infoNew", E::Reads},
    {"family/kicking", E::Changes},
    {"family/lastSeasonRank", E::Reads},
    {"family/mall", E::Reads},
    {"family/modify", E::Sets},
    {"family/pastRank", E::Reads},
    {"family/quit", E::Changes},
    {"family/rank", E::Reads},
    {"family/rankReward", E::Changes},
    {"family/secondInfo", E::Reads},
    {"family/sendReport", E::Changes},
    {"family/sign", E::Changes},
    {"friendHelp/getTarget", E::Reads},
    {"friendHelp/help", E::Changes},
    {"friendHelp/msg", E::Reads},
    {"friendHelp/reward/", E::Changes},
    {"fruit/finalReward", E::Changes},
    {"fruit/list", E::Reads},
    {"fruit/refresh", E::Changes},
    {"fruit/simpleReward", E::Changes},
    {"function/compensate", E::Changes},
    {"function/compensateInfo", E::Reads},
    {"game/update/", E::Reads},
    {"guardCard/complete", E::Changes},
    {"guardCard/exchangeGod", E::Changes},
    {"guardCard/exchangeReward", E::Changes},
    {"guardCard/getGodCardExpire", E::Reads},
    {"guardCard/info", E::Reads},
    {"guardCard/message", E::Reads},
    {"guardCard/send", E::Changes},
    {"guardCard/upgradeList", E::Reads},
    {"guardCard/upgradeReward", E::Changes},
    {"guideMark/set", E::Sets},
    {"happy/lottery", E::Changes},
    {"limitCardBox/get", E::Reads},  // the boxes' bought counts, asked up to three times
    {"mineShell/buy/", E::Changes},
    {"mineShell/list/", E::Reads},
    {"mineShell/money/", E::Changes},
    {"msgcenter/report", E::Sets},
    {"pic/List/", E::Reads},
    {"pic/change/", E::Changes},
    {"pic/changeState/", E::Changes},
    {"pic/checkGuide/", E::Reads},
    {"pic/reward/", E::Changes},
    {"pic/send/", E::Changes},
    {"pic/sendMessage/", E::Changes},
    {"pic/take", E::Sets},
    {"profile/get", E::Reads},
    {"profile/update", E::Sets},
    {"rank/get/", E::Reads},
    {"recruitment/sure", E::Changes},
    {"recruitment/unActive", E::Changes},
    {"report/familyKick", E::Sets},
    {"report/share", E::Sets},
    {"report/unity/", E::Sets},
    {"screenAD/get", E::Reads},
    {"screenAD/incryPop", E::Changes},
    {"share/check", E::Reads},
    {"share/reward", E::Changes},
    {"slingshot/change", E::Changes},
    {"slingshot/changeState", E::Changes},
    {"slingshot/friends/", E::Reads},
    {"slingshot/getBox/", E::Changes},
    {"slingshot/getShotMsg", E::Reads},
    {"slingshot/msgcenter/", E::Reads},
    {"slingshot/quitFriend/", E::Sets},
    {"slingshot/send/", E::Changes},
    {"slingshot/shot/", E::Changes},
    {"slingshot/useMagicBottle/", E::Changes},
    {"starBox/buy", E::Changes},
    {"tradeSystem/exchange", E::Changes},
    {"tradeSystem/operate", E::Changes},
    {"tradeSystem/send", E::Changes},
    {"unionStarComp/check", E::Reads},
    {"unionStarComp/memberRank", E::Reads},
    {"unionStarComp/reward", E::Changes},
    {"unionStarComp/unionRank", E::Reads},
    {"userMsg/get", E::Reads},
    {"userfriend/field/", E::Reads},
    {"userfriend/get/", E::Changes},
    {"userfriend/listNew/", E::Reads},
    {"userfriend/send/", E::Changes},
    {"userinfo/pushSwitch", E::Sets},
    {"userinvite/eachReward/", E::Changes},
    {"userinvite/send", E::Changes},
    {"userplanet/protect/", E::Changes},
    {"userplanet/showRank", E::Reads},
    {"videoAD/auth", E::Sets},
    {"videoAD/pop", E::Changes},
    {"videoAD/prePop", E::Changes},
    {"videoAD/pullNew", E::Reads},
    {"videoAD/reward", E::Changes},
    {"watchGo/scratchCard/exchange", E::Changes},
    {"watchGo/scratchCard/info", E::Reads},
    {"watchGo/scratchCard/open", E::Changes},
    {"wishTree/check", E::Reads},
    {"wishTree/progress", E::Reads},
    {"wishTree/reward", E::Changes},
    {"wishTree/wish", E::Changes},
};

struct ReadBackEntry {
    const void* owner = nullptr;
    ReadBacks::ReadBack readBack;  // empty: read back at the call's site
};

struct ReadBackState {
    // A call several features follow (an exchange buys a pack's stage and spends coins)
    // has one read-back from each.
    std::map<std::string, std::vector<ReadBackEntry>, std::less<>> table;
    int running = 0;
};

ReadBackState& Registry() {
    static ReadBackState& state = *new ReadBackState;  // owners held by other libraries' statics leave after it
    [[maybe_unused]] static const bool scoped = [] {
        Services::AddOwnerScope("ReadBacks", [](Owner owner) { ReadBacks::RemoveAllFor(owner); });
        return ProcessState::Join("ReadBacks", &ReadBacks::Reset);
    }();
    return state;
}

// The longest a read-back holds the input: one that waits on what never comes (a table
// that did not load) must not keep the game covered for good. Above a read's time-out
// and its retry.
constexpr double kLongestReadBackSeconds = 30;

engine::Routine RunReadBack(std::string call, std::vector<ReadBacks::ReadBack> readBacks) {
    ReadBackState& state = Registry();
    ++state.running;
    NetUtils::BeginReadBack();
    // The read-backs end with the hold, however the hold ends: given up, or stopped with
    // its host.
    struct Done {
        ReadBackState& state;
        std::vector<engine::RoutineHandle> reading;
        ~Done() {
            for (engine::RoutineHandle& one : reading) one.Stop();
            if (state.running > 0) --state.running;  // none after a reset
            NetUtils::EndReadBack();
        }
    } done{state, {}};
    // Side by side: each reads its own state.
    for (const ReadBacks::ReadBack& readBack : readBacks) done.reading.push_back(CoroutineProxy::Start(readBack()));
    auto anyReading = [&done] {
        return std::ranges::any_of(done.reading, [](const engine::RoutineHandle& one) { return one.IsRunning(); });
    };
    for (double waited = 0; anyReading(); waited += engine::Time::unscaledDeltaTime()) {
        if (waited >= kLongestReadBackSeconds) {
            KTDebug::LogError("ReadBacks", "the read-back after " + call + " did not end in time; it is given up");
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace

std::span<const KnownCall> CallEffects::All() { return kKnownCalls; }

const KnownCall* CallEffects::Find(std::string_view call) {
    const auto it = std::ranges::find(kKnownCalls, call, &KnownCall::what);
    return it != std::end(kKnownCalls) ? &*it : nullptr;
}

CallEffect CallEffects::Of(std::string_view call) {
    const KnownCall* known = Find(call);
    return known ? known->effect : CallEffect::Changes;
}

std::string CallEffects::Command(std::int32_t cmd) { return "cmd " + std::to_string(cmd); }

void ReadBacks::Register(std::initializer_list<std::string_view> calls, Owner owner, ReadBack readBack) {
    for (std::string_view call : calls) {
        std::vector<ReadBackEntry>& entries = Registry().table[std::string(call)];
        const auto mine = std::ranges::find(entries, owner.get(), &ReadBackEntry::owner);
        if (mine != entries.end()) {
            mine->readBack = readBack;
        } else {
            entries.push_back(ReadBackEntry{owner.get(), readBack});
        }
    }
}

void ReadBacks::RegisterAtCallSite(std::initializer_list<std::string_view> calls, Owner owner) {
    Register(calls, owner, {});
}

void ReadBacks::RemoveAllFor(Owner owner) {
    auto& table = Registry().table;
    for (auto& [call, entries] : table)
        std::erase_if(entries, [&](const ReadBackEntry& entry) { return entry.owner == owner.get(); });
    std::erase_if(table, [](const auto& entry) { return entry.second.empty(); });
}

bool ReadBacks::Registered(std::string_view call) { return Registry().table.contains(call); }

bool ReadBacks::ReadsBackAtCallSite(std::string_view call) {
    const auto& table = Registry().table;
    const auto it = table.find(call);
    return it != table.end() && std::ranges::none_of(it->second, [](const ReadBackEntry& entry) {
               return static_cast<bool>(entry.readBack);
           });
}

bool ReadBacks::OnOutcomeUnknown(std::string_view call) {
    const auto& table = Registry().table;
    const auto it = table.find(call);
    if (it == table.end()) return false;
    std::vector<ReadBack> readBacks;
    for (const ReadBackEntry& entry : it->second)
        if (entry.readBack) readBacks.push_back(entry.readBack);
    if (readBacks.empty()) return false;
    (void)Services::Get<ILoadingCover>().ActiveLoadingUntil(RunReadBack(std::string(call), std::move(readBacks)));
    return true;
}

bool ReadBacks::Running() { return Registry().running > 0; }

void ReadBacks::Reset() {
    ReadBackState& state = Registry();
    state.table.clear();
    state.running = 0;
}

}  // namespace game

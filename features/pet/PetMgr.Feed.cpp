// The pet manager's feeding, free-heart pool, experience gains and offline level-ups.

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "assets/TopTip.h"
#include "cmd.pb.h"
#include "core/IFeatureQueries.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetText.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "sdk/core/KTTimeUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/TaskManager.h"
#include "struct.pb.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::pet {

namespace {

// Unix time in whole seconds; the free-heart timestamp and interval are counted in the same unit.
std::int64_t NowSeconds() { return pivotra::KTTimeUtils::CurrentUnixMs() / 1000; }

// Null before the user data exists, so each caller tests the result before reading or writing it.
std::shared_ptr<UserPropertyData> Property(const char* key) {
    return Global::userData ? Global::userData->GetUserPropertyData(key) : nullptr;
}

}  // namespace

// ---- feeding ----

bool PetMgr::CanFeed(int id, PetFeedType type) {
    // Also false while a load is running, when lookups would only give a placeholder. This refusal
    // shows no tip.
    if (!CheckID(id)) return false;
    const PetPtr record = GetData(id);
    switch (type) {
        case PetFeedType::freeMp:
        case PetFeedType::mp:
            if (record->Mp() < record->MpMax) return true;
            TopTip::ShowTopTip(Text("UI.Pet.Detail.FullEnergy"), PetMgr::RefusalTipSeconds);
            return false;
        case PetFeedType::exp: {
            const auto petExp = Property("petExp");
            // Experience feeding needs both a level below the pet's maximum and some pet
            // experience in the player's own store.
            if (record->Level < record->LvMax && petExp && petExp->Value() > 0) return true;
            TopTip::ShowTopTip(Text("UI.Pet.Detail.FullExp"), PetMgr::RefusalTipSeconds);
            return false;
        }
    }
    return true;
}

// When CanFeed refuses, callBack is never called, so a caller must not wait for it to learn of a
// refusal.
void PetMgr::Feed(int id, PetFeedType type, FeedCallback callBack, int num) {
    if (!CanFeed(id, type)) return;
    StartRoutine(FeedRoutine(id, type, std::move(callBack), num));
}

engine::Routine PetMgr::FeedRoutine(int id, PetFeedType type, FeedCallback callBack, int num) {
    pb::PetFeedRpcReq req;
    req.set_id(id);
    req.set_feed(num);
    req.set_type(static_cast<std::int64_t>(type));
    // Holds a copy of the record's values from before the request. A read-back replaces the
    // records, and ApplyLostFeed needs the old level, experience and mana to work out what was
    // spent.
    _sentFeed = SentFeed{id, type, num, *GetData(id)};
    auto operation = HTTP::Call<pb::CMD_PET_FEED_REQ>(req, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const auto* rsp = operation.Reply();
    // Without a reply the read-back of a lost one may still want it.
    if (rsp) _sentFeed.reset();
    // A missing reply and a refusing one end alike for the caller: false and an empty extra, with
    // no property or record changed here.
    if (!rsp || rsp->head().code() != 0) {
        IGuide& guide = Services::Get<IGuide>();
        // The guide's own flag is the guide feature's; it learns of the failed feed there.
        if (guide.IsForceGuideingById(guide.PetGuideId()))
            KTDebug::LogInfo(Tag, "a feed failed during the forced pet guide");
        if (callBack) callBack(false, {});
        co_return;
    }
    const pb::PetFeedRpcRsp reply = *rsp;
    ApplyFeed(id, type, reply, callBack);
}

// Writes the reply's totals over the local ones instead of subtracting the amount fed: with 20
// hearts and a reply value of 15 the property becomes 15, whatever num was. The extra given to
// callBack depends on the feed: level-up values, repaired buildings or nothing.
void PetMgr::ApplyFeed(int id, PetFeedType type, const pb::PetFeedRpcRsp& rsp, const FeedCallback& callBack) {
    std::any extra;
    switch (type) {
        case PetFeedType::freeMp:
            SetFreeHeart(static_cast<int>(rsp.val()));
            break;
        case PetFeedType::mp:
            if (auto heart = Property("heart")) heart->set_Value(rsp.val());
            break;
        case PetFeedType::exp:
            if (auto petExp = Property("petExp")) petExp->set_Value(rsp.val());
            if (rsp.has_pet() && rsp.pet().has_upgradeinfo()) extra = rsp.pet().upgradeinfo();
            break;
    }
    if (!rsp.has_pet()) {
        KTDebug::LogWarning(Tag, "a feed reply without the pet; its record stays as it was");
    } else {
        const pb::PetItem& pet = rsp.pet();
        const PetPtr record = GetData(id);
        record->RefreshData(&pet);
        // For the starfish the extra becomes the list of repaired buildings, replacing any
        // level-up values stored above. A callback that reads it has to cast to the type that fits
        // the pet.
        if (pet.id() == PetID::starFish && rsp.build_size() > 0) {
            extra = std::vector<pb::PetRecoveryBuild>(rsp.build().begin(), rsp.build().end());
            if (pet.has_upgradeinfo()) {
                // The old level and experience with the new mana until the gain is shown.
                record->RollBack(pet.upgradeinfo());
                record->SetMp(static_cast<int>(pet.mp()));
                // Queued only after the roll-back, because GainExp takes the record as it then
                // stands for its "before" side and puts the new data in when its window has
                // closed.
                GainExpTask(pet, pet.upgradeinfo().awardstars());
            } else {
                KTDebug::LogWarning(Tag, "a starfish repair without its level-up values; no gain to show");
            }
        }
    }
    if (callBack) callBack(true, extra);
}

// What a feed whose reply was lost spent, from the fed pet as the list read it back: the
// free hearts are in the list itself; a heart went in when the pet's mana is above what
// its record before the feed has recovered to by now, one a unit; pet experience goes
// over to the pet, so what it spent is what the pet gained.
void PetMgr::ApplyLostFeed(const SentFeed& feed) {
    // Without a loaded record there is nothing to compare, so the properties stay as they are.
    if (feed.type == PetFeedType::freeMp || !CheckID(feed.id)) return;
    const PetData& before = feed.before;
    const PetData& now = *GetData(feed.id);
    std::int64_t spent = 0;
    const char* key = "heart";
    if (feed.type == PetFeedType::mp) {
        // Mana at or below the recovered old value means the feed did not arrive, and spent stays
        // 0.
        if (now.Mp() > before.Mp()) spent = feed.num;
    } else {
        key = "petExp";
        if (now.Level == before.Level) {
            spent = now.ExpValue - before.ExpValue;
        } else if (now.Level == before.Level + 1) {
            // One level up: what was missing to the old level's requirement plus what lies in the
            // new level. With 30 of 100 before and 20 now, 100 - 30 + 20 = 90 was spent.
            spent = before.LevelUpConsume - before.ExpValue + now.ExpValue;
        } else if (now.Level > before.Level) {
            // The requirements of the levels between are nowhere on the client.
            KTDebug::LogWarning(Tag, "a lost feed raised the pet " + std::to_string(now.Level - before.Level) +
                                         " levels; its pet experience stays as it was");
        }
    }
    auto property = Property(key);
    if (spent <= 0 || !property) return;
    // Held at zero, as the local total may already be lower than the amount worked out.
    property->set_Value(std::max<std::int64_t>(property->Value() - spent, 0));
}

// ---- free hearts ----

int PetMgr::FreeHeart() const {
    // The stored count stays 0 after the wait is over; the full pool is worked out on reading.
    // With a maximum of 5 and a countdown of 0 this returns 5 while _freeHeart is still 0.
    if (_freeHeart > 0) return _freeHeart;
    return FreeHeartRecoverCountdown() < 1 ? _freeHeartMax : 0;
}

void PetMgr::SetFreeHeart(int value) {
    _freeHeart = std::max(value, 0);
    // Emptying the pool starts the wait. At an interval of 3600, FreeHeart gives 0 for the next
    // hour and then the maximum. A value above zero leaves the timestamp alone, since the
    // countdown ignores it while hearts remain.
    if (_freeHeart == 0) _freeHeartRecoverTimestamp = NowSeconds() + _freeHeartRecoverInterval;
}

std::int64_t PetMgr::FreeHeartRecoverCountdown() const {
    if (_freeHeart > 0) return 0;
    return std::max<std::int64_t>(_freeHeartRecoverTimestamp - NowSeconds(), 0);
}

// Takes over all four values together, so the count, the maximum and the timer come from the same
// list. It overwrites whatever SetFreeHeart had started locally.
void PetMgr::ApplyMagic(const pb::PetMagic& magic) {
    _freeHeartRecoverTimestamp = magic.endtime();
    _freeHeartRecoverInterval = magic.interval();
    _freeHeart = static_cast<int>(magic.currnum());
    _freeHeartMax = static_cast<int>(magic.recoverynum());
}

// ---- experience gains ----

void PetMgr::GainExpTask(const pb::PetItem& newData, std::int64_t rwdStar) {
    // Copied to shared ownership because the caller's message may be gone by the time the task
    // runs.
    auto item = std::make_shared<const pb::PetItem>(newData);
    auto task = GameTask::Create(GainExp(std::move(item), rwdStar), &TaskPredicate::CameraAtPlay, TaskPriority::Default);
    task->SetTaskName("PetGainExp");
    task->Invoke();
}

// Shows the change from the current record to newData, then writes newData into the record. The
// caller must have rolled the record back first, or both sides look the same. shown, when given,
// becomes true once the window is seen open, which tells PlayOfflie whether it must return the
// stars itself.
engine::Routine PetMgr::GainExp(std::shared_ptr<const pb::PetItem> newData, std::int64_t rwdStar,
                                std::shared_ptr<bool> shown) {
    PetMgr* mgr = Instance();
    if (!mgr || !newData) co_return;
    const int id = static_cast<int>(newData->id());
    const PetPtr before = mgr->GetData(id);
    // A pet held as an experience pet takes the new values at once, with no window.
    if (before->IsExperience()) {
        before->RefreshData(newData.get());
        co_return;
    }
    // A pet full in both level and mana has no gain to show; shown stays false.
    if (before->Level >= before->LvMax && before->Mp() >= before->MpMax) co_return;
    auto later = std::make_shared<PetData>(*newData);
    if (UIManager* ui = UIManager::Instance()) {
        engine::Routine open = ui->OpenWin(WindowIds::UIPetGainExp, {}, PetGainExpOpenParam{before, later, rwdStar});
        co_await std::move(open);
        const auto isOpen = [] {
            // Looked up afresh on every check, since the manager can go away during the wait; a
            // missing one counts as closed, so the wait ends.
            UIManager* now = UIManager::Instance();
            return now && now->IsWinOpened(WinID::UIPetGainExp);
        };
        if (shown && isOpen()) *shown = true;
        const engine::Until closed{[isOpen] { return !isOpen(); }};
        co_await closed;
    }
    // The manager and the record are fetched again: a list loaded while the window was open
    // replaces the records, and the one in before would then be stale.
    if ((mgr = Instance())) mgr->GetData(id)->RefreshData(newData.get());
    const engine::Until rewardsShown{[] { return !Services::Get<IRewardDisplay>().IsDisplayingReward(); }};
    // The routine ends only when no reward is on display, so the next pet in PlayOfflie does not
    // open its window over one.
    co_await rewardsShown;
}

void PetMgr::PlayGainEffect(int id, std::function<void()> callBack) {
    if (OwnPet(id)) {
        if (callBack) callBack();
        return;
    }
    IGuide& guide = Services::Get<IGuide>();
    // During the forced guide the whole list is loaded; otherwise just this pet. Either way
    // CheckID fails until the load ends, which ShowNewPet waits for before it sets the tag.
    if (guide.IsForceGuideingById(guide.PetGuideId())) {
        LoadDatas();
    } else {
        RequestFreshPetData(id);
    }
    StartRoutine(ShowNewPet(id, std::move(callBack)));
}

engine::Routine PetMgr::ShowNewPet(int id, std::function<void()> callBack) {
    // Shared with the close callback, which can run after this routine's own locals are gone.
    auto closed = std::make_shared<bool>(false);
    if (UIManager* ui = UIManager::Instance()) {
        UIManager::CloseCallback onClose = [closed](const WinClosed<>&) { *closed = true; };
        engine::Routine open = ui->OpenWin(WindowIds::UINewPet, onClose, id);
        co_await std::move(open);
        // Three ways out: the close callback ran, the UI manager is gone, or the window is not
        // open, which also covers one that never opened.
        const engine::Until gone{[closed] {
            UIManager* now = UIManager::Instance();
            return *closed || !now || !now->IsWinOpened(WinID::UINewPet);
        }};
        co_await gone;
    }
    // Runs before the wait for the data, so the caller is not held up by a slow load.
    if (callBack) callBack();
    // The record of a pet being loaded again is set once it is back.
    const engine::Until loaded{[] {
        PetMgr* mgr = Instance();
        return !mgr || !mgr->IsLoading();
    }};
    co_await loaded;
    // A failed load leaves no record, and CheckID then skips the tag rather than setting it on a
    // placeholder.
    if (PetMgr* mgr = Instance(); mgr && mgr->CheckID(id)) mgr->GetData(id)->SetHasNewTag(true);
}

void PetMgr::OnPetRewardDisplay(const std::any& /*reward*/, const std::function<void()>& callBack) {
    if (callBack) callBack();
}

// ---- offline level-ups ----

void PetMgr::SetOfflineList(const pb::PetListRpcRsp& rsp) {
    for (const pb::PetItem& item : rsp.pets()) {
        if (!item.has_upgradeinfo()) continue;
        auto copy = std::make_shared<const pb::PetItem>(item);
        // A later list's item of a pet still waiting replaces it, so no level-up shows twice.
        auto same = std::find_if(_listOffline.begin(), _listOffline.end(),
                                 [&](const auto& waiting) { return waiting->id() == item.id(); });
        if (same != _listOffline.end()) {
            *same = std::move(copy);
        } else {
            _listOffline.push_back(std::move(copy));
        }
    }
    // Until StartOfflineTask has allowed the replay, level-ups only gather in the list.
    if (_offlineReplayAllowed && !_listOffline.empty()) QueueOfflineReplay();
}

void PetMgr::QueueOfflineReplay() {
    // One queued task takes the whole list, so later items need no task of their own while it
    // waits.
    if (_offlineReplayQueued) return;
    _offlineReplayQueued = true;
    auto task = GameTask::Create(PlayOfflie(), &TaskPredicate::CameraAtPlay, TaskPriority::Default);
    task->SetTaskName("PetOfflineUpgrade");
    task->Invoke();
}

engine::Routine PetMgr::StartOfflineTask() {
    PetMgr* mgr = Instance();
    if (!mgr) co_return;
    // Set before the check, so that lists arriving from now on queue their own replay even when
    // none is waiting yet.
    mgr->_offlineReplayAllowed = true;
    if (!mgr->_listOffline.empty()) mgr->QueueOfflineReplay();
}

engine::Routine PetMgr::PlayOfflie() {
    PetMgr* mgr = Instance();
    if (!mgr) co_return;
    // Cleared before playing starts: a list that arrives during the replay can queue a further
    // task for its items.
    mgr->_offlineReplayQueued = false;
    // Takes the items out, so that SetOfflineList can add to the member during the waits below
    // without touching the loop.
    const std::vector<std::shared_ptr<const pb::PetItem>> items = std::exchange(mgr->_listOffline, {});
    const std::int64_t total = std::accumulate(items.begin(), items.end(), std::int64_t{0},
                                               [](std::int64_t sum, const auto& item) {
                                                   return sum + item->upgradeinfo().awardstars();
                                               });
    // The property already includes the awards, so they come off first and return pet by pet. With
    // 500 stars and awards of 10 and 20 it starts at 470, then goes to 480 and back to 500.
    auto star = Property("star");
    // The gain window's star reward gives each pet's stars back as it closes.
    if (star && total != 0) star->set_Value(star->Value() - total);
    for (const auto& item : items) {
        const std::int64_t stars = item->upgradeinfo().awardstars();
        auto shown = std::make_shared<bool>(false);
        if ((mgr = Instance())) {
            // Puts the record back to its values before the level-up, which GainExp needs for its
            // comparison.
            mgr->GetData(static_cast<int>(item->id()))->RollBack(item->upgradeinfo());
            co_await GainExp(item, stars, shown);
        }
        // Without the window nothing would give them back.
        if (!*shown && star && stars != 0) star->set_Value(star->Value() + stars);
    }
}

}  // namespace game::pet

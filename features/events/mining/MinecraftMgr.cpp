/*
 * Runs the mining event between the server, the local board and the windows. A dig changes the
 * board and the prop counts at once and is added to two caches, which are later sent as one batch:
 * when the map is finished, when enough cells have gathered, or when the app pauses. Server
 * replies, trades, exchanges and reward displays then adjust the counts and announce them through
 * events. The info reply is the base state, and several hooks ignore changes until it has arrived.
 * Coroutines keep a weak reference to the manager, to stop if it has gone during a wait.
 */
#include "features/events/mining/MinecraftMgr.h"

#include <algorithm>

#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "assets/SpriteCache.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/NetUtils.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/mining/ActDataMinecraft.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "error.pb.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "core/WWWForm.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/ICloudCover.h"
#include "state/IGameRefresh.h"
#include "state/NewDays.h"
#include "table.pb.h"
#include "ui/ConfirmDialogs.h"
#include "ui/EventViewCamera.h"
#include "ui/WindowManager.h"

namespace game::mining {

namespace {

constexpr const char* kPropNames[] = {MinecraftData::Bomb, MinecraftData::Firework, MinecraftData::Shovel};

template <class Rsp>
std::shared_ptr<const Rsp> ReplyOf(const RpcOperation<Rsp>& operation) {
    return operation.SharedReply();
}

bool IsProp(const std::string& name) {
    return std::find(std::begin(kPropNames), std::end(kPropNames), name) != std::end(kPropNames);
}

}  // namespace

// ---- life ----

void MinecraftMgr::OnAwake() {
    RegisterKinds(this);
    engine::Ref<MinecraftMgr> self(this);
    RegisterJumpTo(JumpType::Minecraft, &MinecraftMgr::ShowMain);
    EventCenter::AddListener(EventNames::Logout, [this](::pb::LoginType) { OnLogout(); }, this);
    RewardDataStageEventHandler& hooks = RewardDataStageEventHandler::Instance();
    for (const char* name : kPropNames)
        hooks.RegisterRewardDisplayActionDict(name, [self](const RewardDetailData& reward) {
            if (self) self->OnGainProp(reward);
        }, this);
    hooks.RegisterRewardDisplayActionDict(PieceKey, [self](const RewardDetailData& reward) {
        if (self) self->OnGainPiece(reward);
    }, this);
    // After an uncertain reply to one of these commands the same full read-back serves. The dig
    // report is registered apart, because RequestCacheOperation itself decides between putting the
    // batch back and reading the server's state.
    ReadBacks::Register({CallEffects::Command(RefreshMapCommand), CallEffects::Command(NewcomerCommand),
                         CallEffects::Command(ExchangeCommand)},
                        this, [this] { return ReadBack(); });
    ReadBacks::RegisterAtCallSite({CallEffects::Command(RewardCommand)}, this);
}

void MinecraftMgr::OnApplicationPause(bool paused) {
    // Pausing sends whatever is cached without a loading display; with no callback given, the
    // reply goes to ParseRewardRsp.
    if (paused) StartRoutine(RequestCacheOperation(false, {}));
}

void MinecraftMgr::OnLogout() {
    if (_iconRequest) _iconRequest->Unload();
    // Dropping the request also stops a load still under way: LoadIconAssets compares its request
    // with this member after its wait. The cache pointer goes too, since it points into the
    // unloaded prefab.
    _iconRequest.reset();
    _iconCache = nullptr;
    IsIconLoaded = false;
}

// ---- state ----

std::int64_t MinecraftMgr::RemainTime() const { return _remainTime - NewDays::LocalTimeStamp(); }

// Stored as an end time on the local clock: 60 seconds set at 1000 is kept as 1060 and reads as 30
// at 1030. Past the end RemainTime turns negative, which is why callers test for less than 1.
void MinecraftMgr::SetRemainTime(std::int64_t seconds) { _remainTime = seconds + NewDays::LocalTimeStamp(); }

void MinecraftMgr::SetMsgState(NewMsgState state) {
    _msgState = state;
    // Other states leave the notice flag as it is.
    if (state == NewMsgState::NewMsg) isShowNotice = true;
    RefreshEntranceNotice();
}

bool MinecraftMgr::HasRedPoint() const { return _msgState == NewMsgState::NewMsg || exchangeData.IsHaveExchange(); }

bool MinecraftMgr::NeedShowRemainTime() const {
    const activity::ActivityDataPtr record = ActivityRecord();
    return record && record->IsShowLeftSecond();
}

std::int64_t MinecraftMgr::ExchangeGiftRemainTime() const {
    const activity::ActivityDataPtr record = ActivityRecord();
    return record ? record->LeftSecond() : 0;
}

// ---- info ----

engine::Routine MinecraftMgr::Init(std::function<void()> callback) {
    engine::Ref<MinecraftMgr> self(this);
    // The callback runs after a failed read as well; ShowMain relies on that to end its wait, and
    // looks at IsDataBack for the outcome.
    co_await ReadInfo(true);
    if (self && callback) callback();
}

// `applied` is written only on success, so the caller has to pass it in as false.
engine::Routine MinecraftMgr::ReadInfo(bool showErrors, std::shared_ptr<bool> applied) {
    engine::Ref<MinecraftMgr> self(this);
    pb::MineInfoReq req;
    auto operation = HTTP::Call<InfoCommand>(req, showErrors);
    co_await operation;
    if (!self) co_return;
    const auto rsp = ReplyOf(operation);
    // A success without the state is no state either.
    if (rsp && rsp->head().code() == 0 && rsp->has_data()) {
        ApplyInfo(*rsp);
        if (applied) *applied = true;
    }
}

engine::Routine MinecraftMgr::ReadBack() {
    engine::Ref<MinecraftMgr> self(this);
    // The mine is read before the general game update, and the views are told last, when both have
    // finished.
    co_await ReadInfo(false);
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self) co_return;
    RefreshEntranceNotice();
    EventCenter::Invoke(EventNames::MinecraftUpdateProp);
}

void MinecraftMgr::ApplyInfo(const pb::MineInfoRsp& rsp) {
    const pb::MineData& data = rsp.data();
    // A clean parse replaces the whole board, so the front has to be worked out again from the new
    // rows further down.
    _data.ParseMap(data.map(), true);
    _dictPropNum[MinecraftData::Bomb] = static_cast<std::int32_t>(data.bombnum());
    _dictPropNum[MinecraftData::Firework] = static_cast<std::int32_t>(data.fireworknum());
    _dictPropNum[MinecraftData::Shovel] = static_cast<std::int32_t>(data.shovelnum());
    for (int i = 0; i < data.minepiece_size(); ++i) _dictPieceNum[i] = static_cast<std::int32_t>(data.minepiece(i));
    _curLint = _data.CalculateCurLine();
    RemainTimeTotal = data.refreshinterval();
    SetRemainTime(data.remaintime());
    // A countdown above zero means this map is done and waits for the next one. Once it has run
    // out, ShowMain and ParseRewardRsp read the info again.
    IsFinish = data.remaintime() > 0;
    HasNewbieReward = !data.isreward();
    if (data.has_exchangedata()) exchangeData.SetExchangeCount(&data.exchangedata());
    MaxLine = rsp.maprownum();
    FinalReward.DetailRwardList = RewardData(&rsp.reward()).DetailRwardList;
    IsDataBack = true;
    // Any successful read settles the debt left by a report whose outcome was unknown.
    _readBackOwed = false;
    // An open map shows the counts read back (after a lost report they are the server's).
    EventCenter::Invoke(EventNames::MinecraftRefreshPropNum, nullptr);
}

// ---- rows ----

std::vector<BlockPtr> MinecraftMgr::GetBlockDataRow(std::int32_t row) {
    // Reading a row also starts fetching the rows below it, so the returned list is a copy that
    // later arrivals do not change.
    CheckPreloadMoreMapData(row);
    return _data.Row(row);
}

// One missing row among the next PreloadRows is enough for a request, and the loop stops there.
// Calls made before the reply arrives can start further requests; AddData ignores the positions
// they bring twice.
void MinecraftMgr::CheckPreloadMoreMapData(std::int32_t row) {
    if (IsFinish) return;
    for (std::int32_t next = row + 1; next <= row + PreloadRows; ++next)
        if (!_data.HasRow(next)) {
            StartRoutine(RequestMoreMap());
            return;
        }
}

engine::Routine MinecraftMgr::RequestMoreMap() {
    engine::Ref<MinecraftMgr> self(this);
    pb::MineRandMapReq req;
    auto operation = HTTP::Call<RandMapCommand>(req, false);
    co_await operation;
    if (!self) co_return;
    const auto rsp = ReplyOf(operation);
    // Added without clearing, so the cells already dug stay on the board.
    if (rsp && rsp->head().code() == 0) _data.ParseMap(rsp->map(), false);
}

BlockPtr MinecraftMgr::GetBlockData(Position pos) const {
    auto it = _data.dictDataPos.find(pos);
    // The default cell is made anew for each call and is not put on the board, so changes to it
    // are not kept.
    return it != _data.dictDataPos.end() ? it->second : MinecraftBlockData::Default(pos);
}

std::vector<BlockPtr> MinecraftMgr::GetShowingData() {
    std::vector<BlockPtr> cells;
    // Goes from the front upwards: a front of 9 lists rows 9 down to 3. Row numbers that are not
    // loaded add no cells, so near the top the list is shorter.
    for (std::int32_t row = CurLine(); row > CurLine() - MinecraftData::ShowingRows; --row) {
        const std::vector<BlockPtr> rowCells = GetBlockDataRow(row);
        cells.insert(cells.end(), rowCells.begin(), rowCells.end());
    }
    return cells;
}

// ---- digging ----

engine::Routine MinecraftMgr::Dig(DigParam param, std::function<void(std::shared_ptr<DigResult>)> callback) {
    // Applies the use locally before any request. The result is shared because the report's reply
    // handler and the callback both work on it.
    engine::Ref<MinecraftMgr> self(this);
    auto result = std::make_shared<DigResult>();
    auto answer = [&callback, &result] {
        if (callback) callback(result);
    };
    // Too few props: the caller gets a result with no hits, the same answer as for a target that
    // cannot be dug.
    if (GetPropNum(param.propName) < param.bet) {
        answer();
        co_return;
    }
    const bool rewarded = _data.Dig(param, CurLine(), *result);
    // Nothing was hit, so no prop is charged and nothing is cached for the server.
    if (result->dictDig.empty()) {
        answer();
        co_return;
    }
    // CheckFinish looks at the front row, so the front has to be moved on before it runs.
    _curLint = _data.CalculateCurLine();
    _dictPropNum[param.propName] -= param.bet;
    CheckFinish();
    CacheOperation(param, *result);
    // The cache has one entry per cell, so the limit counts distinct cells and not hits. A dig
    // that brought out a reward does not trigger the report unless the map is finished; its cells
    // wait for a later batch.
    if (IsFinish || (!rewarded && _dictDigCache.size() >= ReportCellCount)) {
        std::function<void(RspPtr)> onReply = [result](RspPtr rsp) {
            result->rsp = rsp;
            // The placeholder that RequestCacheOperation gives for empty caches has no head
            // either, so it too asks the view to redraw.
            if (!rsp || !rsp->has_head() || rsp->head().code() != 0) result->needRefreshMap = true;
        };
        co_await RequestCacheOperation(true, std::move(onReply));
        if (!self) co_return;
    }
    answer();
}

void MinecraftMgr::CheckFinish() {
    // One cell other than rock in the front row keeps the map going. The flag is only raised here;
    // an info reply or a new map lowers it.
    for (const BlockPtr& cell : _data.Row(CurLine()))
        if (cell->Type != MinecraftBlockType::Rock) return;
    IsFinish = true;
}

void MinecraftMgr::CacheOperation(const DigParam& param, const DigResult& result) {
    _dictConsumeCache[param.propName] += param.bet;
    // Hits on the same cell add up: two uses with a bet of 1 are reported as 2. Cells opened by
    // the cascade are reported as well, under the same use.
    for (const auto& [pos, cell] : result.dictDig) _dictDigCache[pos] += param.bet;
    for (const auto& [pos, cell] : result.dictTriggerOpen) _dictDigCache[pos] += param.bet;
}

// Empties the caches while building, so digs made during the request gather in a fresh batch. When
// the report fails, the request must go through RestoreCache or be replaced by a read from the
// server, or its digs are lost.
pb::MineRewardReq MinecraftMgr::CreateRewardReq() {
    pb::MineRewardReq req;
    for (const auto& [name, num] : _dictConsumeCache) {
        pb::CommonRewardItem* item = req.add_consumeitem();
        item->set_type(name);
        item->set_num(num);
    }
    _dictConsumeCache.clear();
    for (const auto& [pos, damage] : _dictDigCache) {
        pb::MineGridStatus* grid = req.add_grid();
        grid->set_row(pos.row);
        grid->set_column(pos.col);
        grid->set_consumeblood(damage);
    }
    _dictDigCache.clear();
    return req;
}

void MinecraftMgr::RestoreCache(const pb::MineRewardReq& req) {
    // Adds instead of assigning, because new digs may have been cached meanwhile: 2 points sent
    // back for a cell dug once more since make 3.
    for (const pb::CommonRewardItem& item : req.consumeitem())
        _dictConsumeCache[item.type()] += static_cast<std::int32_t>(item.num());
    for (const pb::MineGridStatus& grid : req.grid()) _dictDigCache[{grid.row(), grid.column()}] += grid.consumeblood();
}

// Sends the caches as one batch and handles three outcomes: a success is handed on, a batch that
// may have been taken is replaced by the server's state, and any other failure puts the batch back
// into the caches.
engine::Routine MinecraftMgr::RequestCacheOperation(bool showLoading, std::function<void(RspPtr)> callback) {
    engine::Ref<MinecraftMgr> self(this);
    // An earlier report's outcome is still unsettled, so the server's state is asked for before
    // another batch goes out.
    if (_readBackOwed) {
        co_await ReadInfo(false);
        if (!self) co_return;
    }
    if (_dictConsumeCache.empty() && _dictDigCache.empty()) {
        if (callback) callback(std::make_shared<pb::MineRewardRsp>());
        co_return;
    }
    const pb::MineRewardReq req = CreateRewardReq();
    auto operation = HTTP::Call<RewardCommand>(req, false);
    co_await events::AwaitReply(operation, showLoading);
    if (!self) co_return;
    const auto rsp = ReplyOf(operation);
    // A reply without its head is no answer either: the batch goes back with the rest.
    if (rsp && rsp->has_head() && rsp->head().code() == 0) {
        // A waiting caller receives the reply itself; only without one is ParseRewardRsp started
        // from here.
        if (callback)
            callback(rsp);
        else
            StartRoutine(ParseRewardRsp(rsp));
        co_return;
    }
    // A server that failed within (E_INTERNAL) may have taken the batch as one whose reply
    // was lost may have.
    const bool internal = rsp && rsp->has_head() && rsp->head().code() == pb::E_INTERNAL;
    if ((!rsp && operation->OutcomeUnknown()) || internal) {
        // Reported again it would be counted twice: the map and the props are read back
        // instead, with the failure's one tip (the request layer's, for a lost reply).
        KTDebug::LogError(LogTag, "the digs' report may have been taken; the mine is read from the server");
        if (internal) NetUtils::LostReply();
        auto applied = std::make_shared<bool>(false);
        co_await ReadInfo(false, applied);
        if (!self) co_return;
        // If this read fails too, the debt stays and the next report begins with another attempt.
        _readBackOwed = !*applied;
    } else {
        RestoreCache(req);
        // No server read it (the network is down): the digs stay on the device, to go with
        // the next report, and the player who dug is told the mine is not saved yet.
        if (showLoading && !rsp) NetUtils::BadNetwork();
    }
    // On failure the callback still runs and may receive null, so a waiting Dig can mark its
    // result for a redraw.
    if (callback) callback(rsp);
}

engine::Routine MinecraftMgr::ParseRewardRsp(RspPtr rsp) {
    if (!rsp || !rsp->has_head() || rsp->head().code() != 0) co_return;
    engine::Ref<MinecraftMgr> self(this);
    // The display hooks add to the counts, whereas ApplyAmounts sets totals, so the totals have to
    // come last. With 5 shovels and a gain of 2, setting 7 first and letting the hook add 2
    // afterwards would show 9.
    co_await engine::Until([] {
        RewardMgr* rewards = RewardMgr::Instance();
        return !rewards || !rewards->IsDisplayingReward();
    });
    if (!self) co_return;
    SetRemainTime(rsp->remaintime());
    ApplyAmounts(*rsp);
    EventCenter::Invoke(EventNames::MinecraftRefreshPropNum, nullptr);
    // The caches were emptied when the report was built; what is in them now are digs
    // made since, still to be reported.
    if (IsFinish && RemainTime() < 1) StartRoutine(Init());
}

void MinecraftMgr::ApplyAmounts(const pb::MineRewardRsp& rsp) {
    // A reply without a reward leaves the counts alone and announces nothing.
    if (!rsp.has_reward()) return;
    for (const pb::CommonAmountItem& item : rsp.reward().amount()) {
        // The amounts are new totals and not gains, so they overwrite the local counts. For
        // pieces, `param` carries the index.
        if (IsProp(item.type()))
            _dictPropNum[item.type()] = static_cast<std::int32_t>(item.num());
        else if (item.type() == PieceKey)
            _dictPieceNum[static_cast<std::int32_t>(item.param())] = static_cast<std::int32_t>(item.num());
    }
    RefreshRedPointAndProp();
}

// ---- new map and newcomer reward ----

engine::Routine MinecraftMgr::Refresh2NewRound(std::function<void(bool)> callback) {
    engine::Ref<MinecraftMgr> self(this);
    pb::MineRefreshMapReq req;
    req.set_type(pb::MapRefreshNormal);
    auto operation = HTTP::Call<RefreshMapCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto rsp = ReplyOf(operation);
    const bool ok = rsp && rsp->head().code() == 0;
    // On failure the old map, countdown and finished flag all stay; the callback is told either
    // way.
    if (ok) {
        SetRemainTime(0);
        _data.ParseMap(rsp->map(), true);
        _curLint = _data.CalculateCurLine();
        IsFinish = false;
    }
    if (callback) callback(ok);
}

engine::Routine MinecraftMgr::RequestNewbieReward(std::function<void()> claimComplete) {
    // With nothing to claim, or after a failed request, claimComplete is not called; it runs only
    // from the dialog's button.
    if (!HasNewbieReward) co_return;
    engine::Ref<MinecraftMgr> self(this);
    pb::MineNewcomerRewardReq req;
    auto operation = HTTP::Call<NewcomerCommand>(req, true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    const auto rsp = ReplyOf(operation);
    if (!rsp || rsp->head().code() != 0) co_return;
    // Lowered before the dialog opens, so a second call made while it shows returns at once.
    HasNewbieReward = false;
    std::shared_ptr<RewardDisplayInfo> info = RewardDisplayInfo::Make(&rsp->reward());
    auto reward = std::make_shared<RewardData>(&rsp->reward().reward());
    // The reward reaches the player's property when the button is pressed. The handler shares
    // ownership of the display info, which therefore lasts as long as the dialog may need it.
    std::function<void(bool)> onButton = [info, claimComplete](bool) {
        info->ModifyPropertyDirectly();
        if (claimComplete) claimComplete();
    };
    co_await UIConfirmOptionWithProperty::Show(reward, Language::GetText("Minecraft.NewRweard.content"),
                                               std::move(onButton), false,
                                               Language::GetText("Minecraft.NewRweard.title"));
}

// ---- messages ----

engine::Routine MinecraftMgr::RequestMessageList(bool showLoading,
                                                 std::function<void(std::vector<MinecraftMsgData>)> callback) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("modName", PieceKey);
    auto operation = HTTP::Submit(MsgPath, form, true);
    co_await HTTP::YieldReturnOperation(operation, showLoading);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // A failed request or malformed data ends here without the callback, so callers cannot count
    // on being called.
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    const Json& data = JsonUtils::GetJson(*reply, "data");
    if (!data.is_array()) co_return;
    std::vector<MinecraftMsgData> list;
    for (const Json& element : data) list.emplace_back(element);
    // The stable sort keeps messages that compare equal in the order of the reply.
    std::stable_sort(list.begin(), list.end(), &MinecraftMsgData::Sort);
    if (callback) callback(std::move(list));
}

// ---- exchange ----

engine::Routine MinecraftMgr::ExchangeBox(std::size_t index, std::function<void(bool)> callback) {
    // An index outside the table ends without the callback; a reached limit shows a tip and
    // reports false.
    if (index >= exchangeData.exchangeConfig.size()) co_return;
    if (exchangeData.IsReachExchangeGiftLimit()) {
        TopTip::ShowTopTip(ErrorCodeHelper::FormatErrorMessage(E_MINE_REWARD_OVER_LIMIT), TipSeconds);
        if (callback) callback(false);
        co_return;
    }
    engine::Ref<MinecraftMgr> self(this);
    // Copied, because the row is needed again after the wait and the table may have been reloaded
    // by then.
    const ExchangeConfig row = exchangeData.exchangeConfig[index];
    pb::MineExchangeBoxReq req;
    req.set_exchangeid(row.rewardKey);
    auto operation = HTTP::Call<ExchangeCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto rsp = ReplyOf(operation);
    const bool ok = rsp && rsp->head().code() == 0;
    if (ok) {
        if (rsp->has_count()) exchangeData.SetExchangeCount(&rsp->count());
        // One piece of each kind named, as the server takes them: "2_2" costs one piece.
        std::vector<std::int32_t> kinds = row.exchangeStrategy;
        // unique removes only adjacent duplicates, hence the sort: "2_3_2" becomes 2, 2, 3 and
        // then 2, 3.
        std::sort(kinds.begin(), kinds.end());
        kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
        UpdatePiece(kinds);
        RewardDisplayInfo::Make(&rsp->reward())->MultipleWithBox({}).Display();
        EventCenter::Invoke(EventNames::MinecraftUpdateProp);
    }
    if (callback) callback(ok);
}

// ---- table and icons ----

engine::Routine MinecraftMgr::LoadConfig() {
    if (tradeData.sendFriendTypes.empty())
        if (FriendMgr* friends = FriendMgr::Instance())
            tradeData.sendFriendTypes = friends->GameFriendTypes(ActivityId);
    // A table that has been loaded once is not asked for again.
    if (!exchangeData.exchangeConfig.empty()) co_return;
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    engine::Ref<MinecraftMgr> self(this);
    ConfigCenterMgr::ConfigHandler onTable = [self](const ConfigCenterMgr::Table& table) {
        auto rows = ConfigCenterMgr::As<pb::MinecraftExchangeConfigAry>(table);
        if (self && rows) self->exchangeData.LoadConfig(*rows);
    };
    // A missing table leaves the list empty; the next opening asks again.
    std::function<void()> onFail = [] {};
    co_await centre->RequestConfig(ConfigKey, std::move(onTable), std::move(onFail));
}

engine::Routine MinecraftMgr::LoadIconAssets() {
    if (IsIconLoaded) co_return;
    // The request is kept as a member, so calls made while it is loading wait for the same one.
    if (!_iconRequest) _iconRequest = GameAssets::LoadAsync<engine::assets::Prefab>(IconAssetPath);
    const std::shared_ptr<GameAssetRequest> request = _iconRequest;
    engine::Ref<MinecraftMgr> self(this);
    co_await request;
    // During the wait a logout may have dropped the request, or another caller may have finished
    // the job; in both cases this result must not be stored.
    if (!self || IsIconLoaded || request != _iconRequest) co_return;
    auto prefab = request->Get<engine::assets::Prefab>();
    SpriteCache* cache = prefab && prefab->gameObject() ? prefab->gameObject()->GetComponent<SpriteCache>() : nullptr;
    // Without the set the event still opens, with the windows' own icons.
    if (!cache) KTDebug::LogError(LogTag, std::string("no icon set in ") + IconAssetPath);
    _iconCache = cache;
    // Set even when no icon set was found, because ShowMain waits for this flag and would
    // otherwise not open the window.
    IsIconLoaded = true;
}

void MinecraftMgr::OnActDataBack() { StartRoutine(LoadIconAssets()); }

MinecraftMgr::SpritePtr MinecraftMgr::GetPropIcon(const std::string& propName) const {
    // Null until the icons have loaded, and again after logout.
    return _iconCache ? _iconCache->Get(propName) : nullptr;
}

MinecraftMgr::SpritePtr MinecraftMgr::GetPieceIcon(std::int32_t subKey) const {
    // Piece icons are stored under the piece key followed directly by the index, counted from 0.
    return GetPropIcon(PieceKey + std::to_string(subKey));
}

// ---- the main window's opening ----

engine::Routine MinecraftMgr::ShowMain() {
    engine::Ref<MinecraftMgr> self(this);
    // Shared, since the callback that clears it may outlive this coroutine.
    auto pending = std::make_shared<bool>(false);
    // The info is read when there is none yet, or when a finished map's countdown has run out;
    // otherwise the state in memory is used.
    if (!IsDataBack || (IsFinish && RemainTime() < 1)) {
        *pending = true;
        StartRoutine(Init([pending] { *pending = false; }));
    }
    // Table, icons and window are prepared side by side while the cloud cover hides the scene.
    // Only the info and the icons are waited for below.
    CoroutineProxy::Start(LoadConfig());
    CoroutineProxy::Start(LoadIconAssets());
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->CreateWin(WinID::UIMinecraft, false));
    if (GameCamera* camera = Global::Camera(); camera && camera->Cloud())
        co_await Services::Get<ICloudCover>().Show(*camera->Cloud(), 0);
    // Also true when the manager has gone, so that the wait cannot hang.
    auto ready = [self, pending] { return !self || (!*pending && self->IsIconLoaded); };
    co_await engine::Until(ready);
    if (!self) co_return;
    UIManager* ui = UIManager::Instance();
    // If the first read failed there is no state to show: the window stays closed, but the cover
    // is still lifted.
    if (IsDataBack && ui) {
        co_await ui->OpenWin(WinID::UIMinecraft);
        co_await EventViewCamera::DisableFor(WinID::UIMinecraft);
    }
    HideCloudCover();
}

void MinecraftMgr::HideCloudCover() {
    GameCamera* camera = Global::Camera();
    if (camera && ICloudCover::Visible(camera->Cloud())) Services::Get<ICloudCover>().Hide(*camera->Cloud());
}

// ---- counts ----

std::int32_t MinecraftMgr::GetPropNum(const std::string& propName) const {
    auto it = _dictPropNum.find(propName);
    return it == _dictPropNum.end() ? 0 : it->second;
}

std::int32_t MinecraftMgr::GetPieceNum(std::int32_t subKey) const {
    auto it = _dictPieceNum.find(subKey);
    return it == _dictPieceNum.end() ? 0 : it->second;
}

void MinecraftMgr::UpdatePiece(const std::vector<std::int32_t>& keys) {
    // Piece numbers count from 1 and the stored keys from 0, so number 3 takes one from key 2.
    for (const std::int32_t number : keys) ChangePropNum(number - 1, -1);
}

void MinecraftMgr::ChangePropNum(std::int32_t subKey, std::int32_t delta) {
    std::int32_t& count = _dictPieceNum[subKey];
    // Counts stop at zero: taking 1 from 0 leaves 0. A key not seen before starts at 0.
    count = std::max(count + delta, 0);
    RefreshRedPointAndProp();
}

void MinecraftMgr::RefreshRedPointAndProp() {
    EventCenter::Invoke(EventNames::MinecraftUpdateProp);
    EventCenter::Invoke(EventNames::MinecraftRefreshRedPoint);
}

// ---- trade hub ----

void MinecraftMgr::OnRequestTradeSuccess(const std::shared_ptr<FriendData>&, std::int32_t propId) {
    // The offered piece leaves the count as soon as the request is made; a refusal gives it back
    // in OnReceiveTradeStateChange.
    ChangePropNum(propId, -1);
}

void MinecraftMgr::OnMakeTradeStateChange(const TradeInfo& tradeInfo, bool accept) {
    // A sent offer that ends without acceptance returns the player's own piece. Accepting a
    // received offer swaps: the friend's piece comes in and the player's goes out. The other two
    // cases change no counts.
    if (tradeInfo.tradeType == FriendTradeType::TradeSend && !accept) {
        ChangePropNum(tradeInfo.selfPropId, 1);
    } else if (tradeInfo.tradeType == FriendTradeType::TradeRecv && accept) {
        ChangePropNum(tradeInfo.friendPropId, 1);
        ChangePropNum(tradeInfo.selfPropId, -1);
    }
}

void MinecraftMgr::OnReceiveTradeStateChange(std::int32_t state, std::int32_t friendPropId, std::int32_t myPropId) {
    // The notice is raised even before the mine's data is here; the counts are left alone then, as
    // the info reply will set them.
    SetMsgState(NewMsgState::NewMsg);
    if (!IsDataBack) return;
    switch (static_cast<TradeSystemExchangeState>(state)) {
        // A new request moves no piece yet, so only the views are refreshed.
        case TradeSystemExchangeState::UnResponse: RefreshRedPointAndProp(); break;
        case TradeSystemExchangeState::Accept: ChangePropNum(friendPropId, 1); break;
        case TradeSystemExchangeState::Refuse: ChangePropNum(myPropId, 1); break;
        default: break;
    }
}

void MinecraftMgr::OnReceiveFriendSend(std::int32_t subKey) {
    // Unlike a trade's state change, a gift that arrives before the mine's data raises no notice
    // either.
    if (!IsDataBack) return;
    SetMsgState(NewMsgState::NewMsg);
    ChangePropNum(subKey, 1);
}

// ---- reward hooks ----

void MinecraftMgr::OnGainProp(const RewardDetailData& reward) {
    if (!IsDataBack) return;
    auto it = _dictPropNum.find(reward.PropertyKey());
    // Only props already in the map are counted; ApplyInfo creates the three entries.
    if (it == _dictPropNum.end()) return;
    it->second += static_cast<std::int32_t>(reward.Num());
    // The event carries a copy of the reward, so listeners can tell this gain from a plain
    // refresh, which sends null.
    EventCenter::Invoke(EventNames::MinecraftRefreshPropNum, std::make_shared<RewardDetailData>(reward));
}

void MinecraftMgr::OnGainPiece(const RewardDetailData& reward) {
    if (!IsDataBack) return;
    // Goes through ChangePropNum, so the red point is refreshed too: a new piece may make a box
    // exchangeable.
    ChangePropNum(reward.SubKey(), static_cast<std::int32_t>(reward.Num()));
}

}  // namespace game::mining

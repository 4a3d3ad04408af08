/*
 * Gathers small features of a login in one manager, from the quit prompt and idle hints to
 * pre-downloads, daily prompts and share rewards. OnAwake subscribes to the events that drive them
 * and takes over the services through which other code reaches them. Settings arrive as
 * "|"-separated text once the dynamic config is set up, and records kept on the device are
 * delimited text in UserPrefs, where a bad number reads 0. Server requests are coroutines; those
 * that come back to the instance's fields after a wait test an engine::Ref first, since a logout
 * may have destroyed the manager.
 */
#include "client/GameGeneralMiniLogicMgr.h"

#include "client/CompensationInfo.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "state/INavigation.h"
#include "state/IQuit.h"
#include "core/ProcessState.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/IGameRefresh.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "client/NativeInterface.h"
#include "features/guide/GuideMgr.h"
#include "features/island/build/BuildMgr.h"
#include "assets/AssetBundleManager.h"
#include "assets/PreDownloadMgr.h"
#include "core/COSUploadAssetBundle.h"
#include "core/CoroutineProxy.h"
#include "engine/ui/Canvas.h"
#include "core/GameDebugInfoCollector.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "core/UserPrefs.h"
#include "core/Utils.Time.h"
#include "assets/GlobalAssets.h"
#include "features/settings/SettingsWinParams.h"
#include "ui/ConfirmDialogs.h"
#include "ui/GameCanvas.h"
#include "ui/SceneChanger.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "cmd.pb.h"
#include "enum.pb.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "core/IFeatureQueries.h"
#include "core/WWWForm.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/social/ShareReward.h"
#include "state/GameStateUtils.h"
#include "features/island/build/ShowBuildInfo.h"

namespace game {

namespace {

// The back key's quit, served by whichever manager is current.
class QuitOfCurrentManager final : public IQuit {
public:
    // The manager is looked up at each call, so the object can outlive any of them; with none
    // there, no panel opens.
    void ShowQuitPanel(QuitSource source) override {
        if (GameGeneralMiniLogicMgr* mgr = GameGeneralMiniLogicMgr::Instance()) mgr->ShowQuitPanel(source);
    }
    void QuitGame() override { NativeInterface::QuitGame(); }
};

// Seconds from 0001-01-01 to the Unix epoch.
constexpr std::int64_t kSecondsToUnixEpoch = 62135596800;

// Returns at least one part, even for empty text, so callers may read the first without a test.
// Empty parts are kept: "5||7" gives "5", "" and "7".
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole text as a decimal integer.
template <class T>
bool TryParse(std::string_view text, T& value) {
    // Parsed into a local first, so that a failure leaves the caller's value untouched;
    // SetupUploadLogConfig relies on this. The end test refuses trailing characters: "12" and "-3"
    // parse, while "12x", " 12", "+12" and an overflowing number fail.
    T parsed{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

// A caller cannot tell a stored 0 from unreadable text here; where that matters, TryParse is used.
int ParseOrZero(std::string_view text) {
    int value = 0;
    return TryParse(text, value) ? value : 0;
}

// Reads 0 while there is no island data.
int CurrentIslandId() { return Global::islandData ? Global::islandData->islandId : 0; }

// "date|count" counters: another date, a missing part or an unparsable count read 0.
int ReadDailyCount(std::string_view key) {
    const std::vector<std::string> parts = Split(UserPrefs::GetString(key), '|');
    // Today's date followed by "|2" reads 2; the same count under yesterday's date reads 0, which
    // is how the counters start afresh without being cleared.
    if (parts.size() < 2 || parts[0] != GameGeneralMiniLogicMgr::LocalDate()) return 0;
    return ParseOrZero(parts[1]);
}

void RecordDailyCount(std::string_view key) {
    // Going through ReadDailyCount restarts a stale counter: 4 stored yesterday becomes 1 under
    // today's date.
    const int count = ReadDailyCount(key) + 1;
    UserPrefs::SetString(key, StringUtils::Format("{0}|{1}", GameGeneralMiniLogicMgr::LocalDate(), count));
}

}  // namespace

// Puts the state back to its defaults. A limit island of 0 switches the idle hints off, because
// CheckIdleGuide wants an island id below the limit.
void GameGeneralMiniLogicMgr::ClearDataAndStatus() {
    _friendAddRecord.clear();
    _submitEmaliDayRemainTimes = 1;
    _submitEmaliTotalRemainTimes = 3;
    _idleGuideLimitIslandId = 0;
    _idleGuideTriggerSecond = 0;
    // Stopped before the handle is overwritten; otherwise the pending hint would still fire with
    // nothing left to cancel it.
    _delayIdleGuideCoroutine.Stop();
    _delayIdleGuideCoroutine = {};
    _canManualUploadLog = false;
    _uploadLogTimeGap = 300;
    _lastUploadLogTimestamp = 0;
    _shareRewards.clear();
}

void GameGeneralMiniLogicMgr::OnAwake() {
    if (GameStateMgr* states = GameStateMgr::Instance())
        Listen(states->ContentEnabled().OnValueChanged, {this, &GameGeneralMiniLogicMgr::OnContentEnableChanged}, this);
    // Heard once, while the listeners below stay for the manager's life.
    EventCenter::AddOneShot(EventNames::GameStart, {this, &GameGeneralMiniLogicMgr::OnGameStart}, this);
    EventCenter::AddListener(EventNames::OnSetupDynamicConfig, {this, &GameGeneralMiniLogicMgr::OnSetupDynamicConfig},
                             this);
    EventCenter::AddListener(EventNames::NewIsland, {this, &GameGeneralMiniLogicMgr::OnNewIsland}, this);
    EventCenter::AddListener(EventNames::UpdateNoticeNum, {this, &GameGeneralMiniLogicMgr::OnUpdateNoticeNum}, this);
    EventCenter::AddListener(EventNames::Build, {this, &GameGeneralMiniLogicMgr::OnBuildingNumChanged}, this);
    // The newest manager serves the back key's quit, replacing an older one's.
    static QuitOfCurrentManager quit;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("GameGeneralMiniLogicMgr::OnAwake", [] { quit = {}; });
    // A service that still has a provider refuses a second one, so a Remove goes before each
    // Provide. The manager is passed as owner, which lets the controller withdraw its services
    // together at the next login.
    Services::Remove<IQuit>();
    Services::Provide<IQuit>(quit, this);
    Services::Remove<IClientLogUpload>();
    Services::Provide<IClientLogUpload>(*this, this);
    Services::Remove<IShareRewards>();
    Services::Provide<IShareRewards>(*this, this);
    Services::Remove<IIdleGuide>();
    Services::Provide<IIdleGuide>(*this, this);
    Services::Remove<ILoadingText>();
    Services::Provide<ILoadingText>(*this, this);
    Services::Remove<ISubmitEmail>();
    Services::Provide<ISubmitEmail>(*this, this);
    if (GameStateMgr* states = GameStateMgr::Instance())
        Listen(states->LoadingActive().OnValueChanged, {this, &GameGeneralMiniLogicMgr::OnLoadingActiveChanged}, this);
    // The compensation, the account bind, the invitation and the bonus a deep link reports
    // and claims, the gift code and the rating's reward have no read of their own: the game
    // data holds what they pay.
    ReadBacks::Register(
        {"function/compensate", "cmd 204004", "cmd 3700409", "code/check/", "code/reward/", "cmd 370010"}, this,
        [] { return Services::Get<IGameRefresh>().UpdateGame(); });
    // Unlike the group above, share rewards have a read of their own, so their entries are asked
    // for again before the game data is refreshed.
    ReadBacks::Register({"share/reward"}, this, [this] { return ReadBackShareRewards(); });
}

engine::Routine GameGeneralMiniLogicMgr::ReadBackShareRewards() {
    engine::Ref<GameGeneralMiniLogicMgr> self(this);
    // The types are copied first, because each reply writes to _shareRewards through
    // OnShareRewardConfig while this routine is waiting, and a loop over the map itself must not
    // span that.
    std::vector<std::string> types;
    for (const auto& [type, channels] : _shareRewards) types.push_back(type);
    for (const std::string& type : types) {
        auto form = std::make_shared<WWWForm>();
        form->AddField("type", type);
        HTTPJsonResponseCallback apply = [self](std::int32_t ret, const std::shared_ptr<Json>& data) {
            if (self) self->OnShareRewardConfig(ret, data);
        };
        engine::Routine check = HTTP::SendHttpRequest("share/check", std::move(form), std::move(apply));
        // One request at a time: the next type is sent only when this one has been answered.
        co_await std::move(check);
        // With the manager gone, the remaining types and the game refresh are dropped.
        if (!self) co_return;
    }
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

void GameGeneralMiniLogicMgr::OnDestroyed() {
    // The overlay lives on the game canvas, which outlives this login.
    if (_loadingGO) engine::Destroy(_loadingGO.get());
}

void GameGeneralMiniLogicMgr::OnGameStart() {
    // Waits for GameStart because a first run takes its allowances from the dynamic config, whose
    // loading the controller starts in phase 2.
    OnGetSubmitEmaliInfo();
    InitFriendRecord();
}

void GameGeneralMiniLogicMgr::OnSetupDynamicConfig() {
    SetupIdleGuideConfig();
    SetupUploadLogConfig();
}

void GameGeneralMiniLogicMgr::OnNewIsland() { PreDownloadIslandAsset(); }

// The side menu's notice lands with the side menu.
void GameGeneralMiniLogicMgr::OnUpdateNoticeNum() {}

void GameGeneralMiniLogicMgr::OnContentEnableChanged(bool value) { CheckIdleGuide(value); }

void GameGeneralMiniLogicMgr::OnBuildingNumChanged(const island::ShowBuildInfo&) {
    // The build hint has done its work once something is built, so it ends before the choice is
    // made anew. Without a state manager the content counts as disabled, which cancels a waiting
    // hint.
    GuideMgr::Instance().StopGuide(GuideID::ToBuild);
    GameStateMgr* states = GameStateMgr::Instance();
    CheckIdleGuide(states && states->ContentEnabled().Value());
}

// ---- quit panel ----

bool GameGeneralMiniLogicMgr::IsShowQuitPrePanel() const {
    // Recounted first, so that the test on CanBuildNum below works on a current number.
    island::BuildMgr::CalculateBuildNum();
    const int island = CurrentIslandId();
    return Services::Get<INavigation>().IsOnWheelPage() && (island == 1 || island == 2) &&
           island::BuildMgr::CanBuildNum() > 0;
}

// Opens either the plain quit window or, when IsShowQuitPrePanel finds something to build, a
// confirmation that offers building instead. On island 3, for example, the plain window opens
// whatever can be built.
void GameGeneralMiniLogicMgr::ShowQuitPanel(QuitSource qSource) {
    if (qSource == QuitSource::None) return;
    UIManager* windows = UIManager::Instance();
    if (!IsShowQuitPrePanel()) {
        if (windows) CoroutineProxy::Start(windows->OpenWin(WinID::UIQuit));
        return;
    }
    // Closed before the confirmation is shown, so the two panels do not stay open together.
    if (qSource == QuitSource::Setting && windows) windows->CloseWin(WinID::SettingsPanel);
    ConfirmOptionParam param(
        Language::GetText("UI.QuitBuildOrMiner.tip"),
        [this, qSource](bool isConfirm) {
            // Declining leads to the build page. Accepting leaves the game when the back key
            // asked, and logs out for the other sources.
            if (!isConfirm) {
                CoroutineProxy::Start(ToBuild());
            } else if (qSource == QuitSource::AndroidBackBtn) {
                NativeInterface::QuitGame();
            } else {
                EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
            }
        },
        Language::GetText("UI.QuitBuildOrMiner.nousegold"), Language::GetText("UI.QuitBuildOrMiner.usegold"), "", false,
        ConfirmOptionParam::RoleType::LittleGirlInset);
    CoroutineProxy::Start(UIConfirmOption::Show(std::move(param)));
}

engine::Routine GameGeneralMiniLogicMgr::ToBuild() {
    // Tested again, because the number may have changed while the confirmation was open.
    if (island::BuildMgr::CanBuildNum() <= 0) co_return;
    // The build page opens only after the camera has finished moving.
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Build);
    island::BuildMgr::Show();
}

// ---- island pre-download ----

void GameGeneralMiniLogicMgr::PreDownloadIslandAsset() {
    // Walks the islands in a circle, starting with the one after the current. With n = 5 and
    // current = 3 the remainders p are 3, 4, 0, 1, 2 and the islands c are 4, 5, 1, 2, 3, so the
    // current one comes last.
    PreDownloadMgr* downloads = PreDownloadMgr::Instance();
    const int current = Global::islandData->islandId;
    const int n = Global::userData->maxIslandId;
    // Despite its name the stored count is never reset: the allowance grows with the
    // island reached, not with the days played.
    int t = UserPrefs::GetInt(UserPrefsKeys::PreDownloadIslandCountToday, 0);
    // Never below MinDownloadIslandPerDay; past that number the island reached sets the allowance.
    const int limit = std::max(MinDownloadIslandPerDay, current);
    int queued = 0;
    int c = current;
    // An n of 0 or less runs no step, so the remainder by n below never divides by zero.
    for (int k = 0; n >= 1 && k < n; ++k) {
        const int p = c % n;
        c = p + 1;
        // Ids up to MaxForceDownloadIslandId are exempt from both limits, and so is the island
        // right after the current one, where p equals current. In the example above, island 4
        // passes whatever the counters say. Reaching a limit ends the walk and does not merely
        // skip the island.
        if (c > MaxForceDownloadIslandId && p != current && (t >= limit || queued >= MaxDownloadIslandInOnce)) break;
        const IslandAsset island = AssetBundleManager::GetIslandAsset(c);
        // An island whose bundle is already there costs nothing of the allowance. Only the scene
        // bundle is tested; the UI bundle is queued along with it.
        if (!AssetBundleManager::NeedDownload(island.IslandAssetBundleName)) continue;
        if (downloads) {
            downloads->Insert(std::make_shared<UnitermInfo_Bundle>(c, BusinessType::Island, island.IslandAssetBundleName));
            downloads->Insert(
                std::make_shared<UnitermInfo_Bundle>(c, BusinessType::Island, island.UIIslandAssetBundleName));
        }
        ++queued;
        ++t;
    }
    UserPrefs::SetInt(UserPrefsKeys::PreDownloadIslandCountToday, t);
}

// ---- client settings ----

void GameGeneralMiniLogicMgr::SetupIdleGuideConfig() {
    // The form is "island|seconds": "5|10" gives hints on islands below 5 after a wait of 10
    // seconds. With fewer than two parts the former values stay.
    const std::vector<std::string> parts = Split(DynamicConfig::GetString(DynamicConfigKeys::IdleGuide), '|');
    if (parts.size() < 2) return;
    _idleGuideLimitIslandId = ParseOrZero(parts[0]);
    _idleGuideTriggerSecond = ParseOrZero(parts[1]);
}

// Decides whether an idle hint should be waiting: disabled content cancels it, and enabled content
// starts one if the player has something to do.
void GameGeneralMiniLogicMgr::CheckIdleGuide(bool contentGameStateEnable) {
    if (!contentGameStateEnable) {
        _delayIdleGuideCoroutine.Stop();
        _delayIdleGuideCoroutine = {};
        return;
    }
    // No hint without a camera, during another guide, or from the limit island on.
    if (!Global::Camera() || GuideMgr::Instance().IsGuidingIncludeOptional() ||
        CurrentIslandId() >= _idleGuideLimitIslandId)
        return;
    const bool hasEnergy = Global::userData && Global::userData->Energy()->Value() >= 1;
    const bool canBuild = island::BuildMgr::CanBuildNum() > 0;
    GuideID guideID = GuideID::None;
    // The page settles which hint goes first when both are possible: with energy and something to
    // build, the build page gives ToBuild and the wheel page ToPlayWheel. With only one possible,
    // both pages give that one; other pages give none.
    switch (Services::Get<INavigation>().CurrentPageIndex()) {
        case NavigationPageIndex::Build:
            guideID = canBuild ? GuideID::ToBuild : hasEnergy ? GuideID::ToPlayWheel : GuideID::None;
            break;
        case NavigationPageIndex::Wheel:
            guideID = hasEnergy ? GuideID::ToPlayWheel : canBuild ? GuideID::ToBuild : GuideID::None;
            break;
        default:
            break;
    }
    if (guideID == GuideID::None) return;
    // One pending hint: a second would outlive the stop that disabled content asks for.
    if (_delayIdleGuideCoroutine.IsRunning()) return;
    // Content comes back on also while the scene is torn down (the routines that held it
    // off end), when this manager may be destroyed already: no hint for a host that is gone.
    if (!CanStartRoutine()) return;
    _delayIdleGuideCoroutine = StartRoutine(DelayIdleGuide(guideID));
}

engine::Routine GameGeneralMiniLogicMgr::DelayIdleGuide(GuideID guideID) {
    co_await engine::Seconds{static_cast<double>(_idleGuideTriggerSecond)};
    // The hint was chosen before the wait and is not weighed again here, so every change that
    // makes it unwanted has to stop this routine.
    GuideMgr::Instance().ActiveGuide(guideID);
}

void GameGeneralMiniLogicMgr::SetupUploadLogConfig() {
    // The form is "switch|seconds": "1|600" allows manual uploads, at least 600 seconds apart.
    const std::vector<std::string> parts = Split(DynamicConfig::GetString(DynamicConfigKeys::UploadLogSwitch), '|');
    if (parts.size() < 2) return;
    int on = 0;
    // A switch that does not parse counts as off.
    _canManualUploadLog = TryParse(parts[0], on) && on != 0;
    // A gap that does not parse keeps the earlier value, 300 after ClearDataAndStatus.
    TryParse(parts[1], _uploadLogTimeGap);
}

// ---- friends added today ----

void GameGeneralMiniLogicMgr::InitFriendRecord() {
    // The record is one comma-separated text, the date first and the ids added that day after it.
    const std::string today = Utils::GetDate("yyyyMMdd");
    const std::string stored = UserPrefs::GetString(AddFriendRecordKey);
    if (!stored.empty()) {
        std::vector<std::string> record = Split(stored, ',');
        if (record.front() == today) {
            _friendAddRecord = std::move(record);
            return;
        }
    }
    // A record of another day is dropped in memory only; the stored text is overwritten by the
    // next RecordAddFriend.
    _friendAddRecord = {today};
}

bool GameGeneralMiniLogicMgr::IsAddedToday(UserId uid) const {
    // The record keeps ids as text, so the id is converted once and compared as text.
    const std::string text = std::to_string(uid);
    // The first element is the date, never an id.
    for (std::size_t i = 1; i < _friendAddRecord.size(); ++i)
        if (_friendAddRecord[i] == text) return true;
    return false;
}

void GameGeneralMiniLogicMgr::RecordAddFriend(const std::vector<std::int64_t>& uids) {
    if (uids.empty()) return;
    // An empty record means InitFriendRecord has not run yet. Without it the first id would land
    // in the date's place, where IsAddedToday never looks.
    if (_friendAddRecord.empty()) InitFriendRecord();
    for (UserId uid : uids) _friendAddRecord.push_back(std::to_string(uid));
    std::string joined;
    // The comma is left out only while the text is still empty, before the date: a date and the
    // ids 7 and 9 become the date followed by ",7,9".
    for (const std::string& item : _friendAddRecord) joined.append(joined.empty() ? "" : ",").append(item);
    UserPrefs::SetString(AddFriendRecordKey, joined);
    UserPrefs::Save();
}

// ---- submit-e-mail prompt ----

void GameGeneralMiniLogicMgr::OnGetSubmitEmaliInfo() {
    // The form is "day|total|seconds", the last being the time of the save. On a device with
    // nothing stored, the config gives both allowances.
    const std::string stored = UserPrefs::GetString(SubmitEmaliInfoKey);
    if (stored.empty()) {
        _submitEmaliDayRemainTimes = DynamicConfig::GetInt(DynamicConfigKeys::SubmitEmaliDayRemainTimes);
        _submitEmaliTotalRemainTimes = DynamicConfig::GetInt(DynamicConfigKeys::SubmitEmaliTotalRemainTimes);
        return;
    }
    const std::vector<std::string> parts = Split(stored, '|');
    _submitEmaliDayRemainTimes = ParseOrZero(parts[0]);
    _submitEmaliTotalRemainTimes = parts.size() > 1 ? ParseOrZero(parts[1]) : 0;
    std::int64_t seconds = 0;
    if (parts.size() > 2) TryParse(parts[2], seconds);
    // A missing or unreadable time leaves seconds at 0 and so counts as long past. For "0|2" and
    // an old time, the day's allowance becomes 1 and the total stays 2.
    if (LocalSeconds() - seconds > SubmitEmailDaySeconds) _submitEmaliDayRemainTimes = 1;
}

bool GameGeneralMiniLogicMgr::CheckPopupSubmitEmailPanel() const {
    // Compared with 0 and not for being positive: a negative total passes and is not counted down
    // by ShowSubmitEmailPanel, so it sets no limit.
    return Global::BindEmail.empty() && _submitEmaliDayRemainTimes != 0 && _submitEmaliTotalRemainTimes != 0;
}

void GameGeneralMiniLogicMgr::SaveSubmitEmaliInfo() const {
    // Each save writes the current time, so the day's wait counts from the latest save.
    UserPrefs::SetString(SubmitEmaliInfoKey, StringUtils::Format("{0}|{1}|{2}", _submitEmaliDayRemainTimes,
                                                                 _submitEmaliTotalRemainTimes, LocalSeconds()));
}

// The callback learns at once whether a prompt is due, before the window opens and not after the
// player has answered.
void GameGeneralMiniLogicMgr::ShowSubmitEmailPanel(int openType, std::function<void(bool)> callback) {
    if (!CheckPopupSubmitEmailPanel()) {
        if (callback) callback(false);
        return;
    }
    if (_submitEmaliDayRemainTimes > 0) --_submitEmaliDayRemainTimes;
    if (_submitEmaliTotalRemainTimes > 0) --_submitEmaliTotalRemainTimes;
    if (callback) callback(true);
    // Saved as soon as the prompt is used up, so a restart does not give it back.
    SaveSubmitEmaliInfo();
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::SubmitEmailPanel, {}, SubmitEmailWinParams{openType}));
}

engine::Routine GameGeneralMiniLogicMgr::OnSubmitEmailHandler(std::string email, int openType,
                                                              std::function<void(bool)> callback) {
    const engine::Ref<GameGeneralMiniLogicMgr> self(this);
    // Lives in this routine's frame. The reference captured below stays valid because the post is
    // awaited before the routine ends.
    bool success = false;
    co_await PostSubmitEmail(std::move(email), openType, [&success](bool ok) { success = ok; });
    // A destroyed manager saves nothing, but the caller still gets the result.
    if (self) self->SaveSubmitEmaliInfo();
    if (callback) callback(success);
}

// ---- loading overlay ----

void GameGeneralMiniLogicMgr::OnLoadingActiveChanged(bool value) {
    if (value == _loadingActive) return;
    // Noted even when no overlay is made, so that the next call is compared with the latest state.
    _loadingActive = value;
    // The overlay is made once, at the first loading during play, and only switched on and off
    // from then on.
    if (_loadingGO) {
        _loadingGO->SetActive(value);
        return;
    }
    // None while logging in or loading: the login window has its own bar.
    if (!value || Global::gameStatus != GameStatus::Playing) return;
    engine::GameObject* prefab = Global::Assets().LoadingPrefab();
    GameCanvas* canvas = Global::Canvas();
    // With a part missing nothing is made; the next change to true tries again.
    if (!prefab || !canvas || !canvas->Top) return;
    _loadingGO = engine::Instantiate(*prefab, &canvas->Top->transform(), false);
    // The last sibling is drawn over the others on the same parent, so the overlay covers them.
    _loadingGO->transform().SetAsLastSibling();
    _loadingGO->SetActive(true);
}

void GameGeneralMiniLogicMgr::SetLoadingText(const std::string& text) {
    // A text that comes while no overlay is showing is dropped, not kept for the next one.
    if (!_loadingGO || !_loadingActive) return;
    if (auto* item = _loadingGO->GetComponent<LoadingItem>()) item->SetLoadingText(text);
}

// ---- platform bonus ----

bool GameGeneralMiniLogicMgr::NeedShowPlatformBonus() const {
    const auto user = Global::userData;
    return user && user->NeedShowPlatformBonus && Global::IsFackbook() && IsReachPlatformBonusIsland();
}

void GameGeneralMiniLogicMgr::ShowPlatformBonus() {
    if (UIManager* windows = UIManager::Instance()) CoroutineProxy::Start(windows->OpenWin(WinID::UIPlatformBonus));
}

// ---- compensation ----

namespace {

// Posts the compensation's id under the loading cover and gives the reply's data on
// return code 0, else nothing.
engine::Routine PostCompensation(const char* path, std::string id, std::shared_ptr<Json>& data) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("id", std::move(id));
    std::shared_ptr<HTTPOperation> operation = HTTP::Submit(path, std::move(form), true);
    // The cover waits for the request to be done and not for its success, so a failure lifts it
    // too. The captured shared pointer keeps the operation alive for the test.
    GameStateUtils::ActiveLoadingUntil([operation] { return operation->isDone(); });
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // On any failure data stays null, which is how both callers recognise it.
    if (reply && JsonUtils::GetRequestRet(*reply) == 0)
        data = std::make_shared<Json>(JsonUtils::GetJson(*reply, "data"));
}

}  // namespace

engine::Routine GameGeneralMiniLogicMgr::RequestCompensationDetail(std::shared_ptr<CompensationInfo> info) {
    if (!info) co_return;
    std::shared_ptr<Json> data;
    // The compensation's Type is what the server receives in the "id" field.
    co_await PostCompensation("function/compensateInfo", info->Type, data);
    if (data) info->SetupReward(*data);
}

engine::Routine GameGeneralMiniLogicMgr::RequestCompensationReward(
    std::shared_ptr<CompensationInfo> info, std::function<void(std::shared_ptr<RewardDisplayInfo>)> callback) {
    if (!info) co_return;
    std::shared_ptr<Json> data;
    co_await PostCompensation("function/compensate", info->Type, data);
    // A failed request still calls back, with null, so the caller can finish its own state. Only a
    // null info ends the routine without a call.
    if (callback) callback(data ? RewardMgr::GetRewardDisplayInfo(*data) : nullptr);
}

// ---- daily bind-account prompts ----

bool GameGeneralMiniLogicMgr::IsReachPlatformBonusIsland() const {
    // Until the config has arrived the required island is unknown, so it counts as not reached.
    if (!DynamicConfig::IsConfigBack()) return false;
    return CurrentIslandId() >= DynamicConfig::GetInt(DynamicConfigKeys::ShowPlatformBonusIslandId);
}

int GameGeneralMiniLogicMgr::GetPopBindAccountTimes(std::string_view sceneKey) const {
    // Each scene has a counter of its own, the scene key being appended to the common prefix.
    return ReadDailyCount(std::string(PopBindAccountTimesKey).append(sceneKey));
}

bool GameGeneralMiniLogicMgr::IsReachPopBindAccountTimesLimit(std::string_view sceneKey,
                                                               DynamicConfigKeys limitKey) const {
    // A limit of 2 lets prompts through at counts 0 and 1; a limit of 0 lets none through.
    return GetPopBindAccountTimes(sceneKey) >= DynamicConfig::GetInt(limitKey);
}

bool GameGeneralMiniLogicMgr::IsNeedShowBindAccount(std::string_view sceneKey, DynamicConfigKeys limitKey) const {
    return IsReachPlatformBonusIsland() && !IsReachPopBindAccountTimesLimit(sceneKey, limitKey);
}

void GameGeneralMiniLogicMgr::RecordPopBindAccountTimes(std::string_view sceneKey) {
    // The checks above only read, so whoever shows the prompt has to call this, or the limit is
    // never reached.
    RecordDailyCount(std::string(PopBindAccountTimesKey).append(sceneKey));
}

std::string GameGeneralMiniLogicMgr::LocalDate() {
    const std::time_t now = static_cast<std::time_t>(NewDays::LocalTimeStamp());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900, hence the additions. ReadDailyCount compares
    // this text exactly, so a change of its form makes the counts already stored for the day read
    // 0.
    return StringUtils::Format("{0}/{1}/{2}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

// Unix second 0 becomes 62135596800 here. The e-mail record stores this value and later subtracts
// it from a new one, so both must use the same base.
std::int64_t GameGeneralMiniLogicMgr::LocalSeconds() { return NewDays::LocalTimeStamp() + kSecondsToUnixEpoch; }

std::shared_ptr<ShareReward> GameGeneralMiniLogicMgr::GetRewardConfig(const std::string& type,
                                                                     const std::string& channel,
                                                                     bool requestWhenMissing) {
    if (type.empty()) return nullptr;
    // Once a type is known, a channel missing from it gives null without another request.
    if (auto known = _shareRewards.find(type); known != _shareRewards.end()) {
        auto found = known->second.find(channel);
        return found == known->second.end() ? nullptr : found->second;
    }
    if (requestWhenMissing) {
        auto form = std::make_shared<WWWForm>();
        form->AddField("type", type);
        // Asked while the managers' object still loads inactive (an activity's record at the
        // login's third phase): the request runs on the proxy, and an answer after the manager
        // has gone finds nobody.
        CoroutineProxy::Start(HTTP::SendHttpRequest(
            "share/check", std::move(form),
            [self = engine::Ref<GameGeneralMiniLogicMgr>(this)](std::int32_t ret, const std::shared_ptr<Json>& data) {
                if (self) self->OnShareRewardConfig(ret, data);
            }));
    }
    // The first question about an unknown type has no answer yet; ShareRewardUpdate tells when to
    // ask again.
    return nullptr;
}

void GameGeneralMiniLogicMgr::OnShareRewardConfig(std::int32_t ret, const std::shared_ptr<Json>& data) {
    // A failed or malformed reply changes nothing and raises no event.
    if (ret != 0 || !data || !data->is_array()) return;
    for (const Json& entry : *data) {
        auto reward = std::make_shared<ShareReward>(entry);
        if (!reward->shareRewardCfg) continue;
        // Filed under the names in the entry itself; a later entry for the same type and channel
        // replaces the earlier one.
        _shareRewards[reward->shareRewardCfg->typeName][reward->shareRewardCfg->shareRewardChannel] = reward;
    }
    // Raised once after the whole list, so that listeners see all its entries.
    EventCenter::Invoke(EventNames::ShareRewardUpdate);
}

engine::Routine GameGeneralMiniLogicMgr::RequestShareReward(std::string type, std::string channel,
                                                            std::function<void(bool success)> callback) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("type", std::move(type));
    form->AddField("channel", std::move(channel));
    std::shared_ptr<HTTPOperation> operation = HTTP::Submit("share/reward", std::move(form), true);
    GameStateUtils::ActiveLoadingUntil([operation] { return operation->isDone(); });
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // Success means the server accepted the claim; it holds even if the reply has no reward to
    // display.
    const bool success = reply && JsonUtils::GetRequestRet(*reply) == 0;
    if (success) {
        RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(JsonUtils::GetJson(*reply, "data"));
        if (info && info->HasRewardToDisplay()) {
            info->Display();
            // Input stays off while the reward is on show. The callback below does not wait for
            // that to end.
            GameStateUtils::DisableInputUntil([] { return Services::Get<IRewardDisplay>().IsDisplayingReward(); });
        }
    }
    if (callback) callback(success);
}

engine::Routine GameGeneralMiniLogicMgr::UploadClientLog(bool forceExecute) {
    const std::int64_t now = NewDays::LocalTimeStamp();
    // With a gap of 300 and the last upload at 1000, a call at 1200 ends here and one at 1300 goes
    // on. A forced call skips the test but still renews the time.
    if (!forceExecute && now - _lastUploadLogTimestamp < _uploadLogTimeGap) co_return;
    // Set before the request, so that a second call during it is held back; a failed attempt
    // counts as well.
    _lastUploadLogTimestamp = now;
    auto operation = HTTP::Call<pb::CMD_GM_COS_TMP_SECRET_REQ>(pb::CosTmpSecretReq(), false);
    co_await operation;
    const auto* reply = operation.Reply();
    if (!reply || reply->head().code() != 0) co_return;
    GameDebugInfoCollector* collector = GameDebugInfoCollector::Instance();
    if (!collector) co_return;
    // The callback is passed without an instance, so an upload that finishes after the manager has
    // gone can still report.
    collector->UploadLogFile(CosParam::FromReply(*reply), &GameGeneralMiniLogicMgr::OnUploadClientLog);
}

void GameGeneralMiniLogicMgr::OnUploadClientLog(bool isSuccess) {
    KTDebug::LogInfo(LogTag, std::string("OnUploadClientLog : ") + (isSuccess ? "True" : "False"));
    // A failure is only logged; the server is told of successful uploads alone.
    if (!isSuccess) return;
    HTTP::CallWithoutStop<pb::CMD_GM_COS_TMP_STATUS_REPORT_REQ>(pb::CosTmpStatusReportReq(), {}, -1, false);
}

}  // namespace game

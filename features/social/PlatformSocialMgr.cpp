/*
 * Routes shares, invitations and quiet messages to one channel handler and takes their outcomes
 * back. Share reads the kind's switch row, has the handler build a data object and passes it to a
 * way handler from the handler's dictionary; outcomes return through the On...Result methods,
 * which report, show a tip and, for shares and invitations, run the caller's callback last.
 * OnAwake has to run first, since it installs the handler that the sending methods dereference.
 * Until GameStart has loaded the switch table, lookups give an empty row.
 */
#include "features/social/PlatformSocialMgr.h"

#include "assets/TopTip.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/WWWForm.h"
#include "features/ads/TrackerReportMgr.h"
#include "features/social/GuestWinParams.h"
#include "features/social/PlatformSocialHandlerFacebook.h"
#include "features/social/PlatformSocialReportData.h"
#include "net/HTTP.h"
#include "net/ReadBacks.h"
#include "state/IGameRefresh.h"
#include "table.pb.h"
#include "ui/IAccountBinding.h"
#include "ui/IPlatformSocial.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {
// A routine that ends at once, so ShowGuestAccountBinding has something valid to return when there
// is no UIManager.
engine::Routine Nothing() { co_return; }
}  // namespace

// One object serves both interfaces by forwarding to the manager. It keeps a plain reference, so
// it must not be used once the manager is gone.
class PlatformSocialMgr::Provider final : public IPlatformSocial, public IAccountBinding {
public:
    explicit Provider(PlatformSocialMgr& mgr) : mgr_(mgr) {}
    ShareSwitchConfigPtr GetShareSwitchConfig(ShareType type) override { return mgr_.GetShareSwitchConfig(type); }
    void Invite(ShareParam param) override { mgr_.Invite(std::move(param)); }
    engine::Routine ShowGuestAccountBinding() override {
        UIManager* windows = UIManager::Instance();
        if (!windows) return Nothing();
        return windows->OpenWin(WindowIds::UIGuestAccountBinding, {},
                                std::make_shared<const GuestAccountBindingWinParams>(GuestAccountBindingWinParams::InGame()));
    }

private:
    PlatformSocialMgr& mgr_;
};

namespace {
const PlatformSocialMgr::SwitchConfigPtr& EmptyConfig() {
    static const PlatformSocialMgr::SwitchConfigPtr empty = std::make_shared<const PlatformSocialSwitchConfig>();
    return empty;
}
}  // namespace

void PlatformSocialMgr::OnAwake() {
    auto handler = std::make_unique<PlatformSocialHandlerFacebook>();
    // The handler goes in before the provider is published, because an Invite arriving through
    // IPlatformSocial goes straight to _handler.
    SetHandler(std::move(handler));
    _provider = std::make_shared<Provider>(*this);
    // Both registrations are casts of the same shared pointer, so they share ownership of a single
    // Provider.
    Services::Provide<IPlatformSocial>(std::static_pointer_cast<IPlatformSocial>(_provider), this);
    Services::Provide<IAccountBinding>(std::static_pointer_cast<IAccountBinding>(_provider), this);
    EventCenter::AddListener(EventNames::GameStart, {this, &PlatformSocialMgr::OnGameStart}, this);
    // Neither the invitations sent nor the bind bonus has a read of its own: the game data
    // holds what either may have paid.
    ReadBacks::Register({"userinvite/send", "cmd 3700602"}, this,
                        [] { return Services::Get<IGameRefresh>().UpdateGame(); });
}

// Replaces and destroys the handler in place, then initialises the new one, which must not be
// null. Data objects made by the Facebook handler keep a raw pointer to it, so swap only while no
// share, invitation or quiet message is awaiting its result.
void PlatformSocialMgr::SetHandler(std::unique_ptr<PlatformSocialHandlerBase> handler) {
    _handler = std::move(handler);
    _handler->Init();
}

void PlatformSocialMgr::OnGameStart() {
    // Gives the exposure counter its preferences key; IsShareExposureLimit and RecordShareExposure
    // both work on this record.
    _shareToggleExposureRecord.InitRecord(UserPrefsKeys::ShareToggleExposureCount);
    RequestShareSwitchConfig();
}

void PlatformSocialMgr::RequestShareSwitchConfig() {
    auto* centre = ConfigCenterMgr::Instance();
    if (!centre) return;
    // The callbacks hold this Ref instead of a bare pointer and test it first, because the reply
    // may arrive after the component is gone.
    engine::Ref<PlatformSocialMgr> self(this);
    auto onTable = [self](const ConfigCenterMgr::Table& table) {
        if (!self) return;
        if (auto rows = ConfigCenterMgr::As<pb::ShareSwitchConfigAry>(table)) self->ApplyShareSwitchConfig(*rows);
    };
    auto onFail = [self] {
        if (!self) return;
        // The counter starts at 0, so failures one to five each raise it and ask again, and the
        // sixth finds 5 and only logs. Neither a success nor a new GameStart resets it, so later
        // loads have just the retries that are left.
        if (self->_retrySwitchConfigCount < MaxRetrySwitchConfigCount) {
            ++self->_retrySwitchConfigCount;
            self->RequestShareSwitchConfig();
            return;
        }
        KTDebug::LogError(self->LogTag(), std::string("Request Config Fail : ") + ShareSwitchConfigKey);
    };
    CoroutineProxy::StartWithoutStop(centre->RequestConfig(ShareSwitchConfigKey, onTable, onFail, false));
}

void PlatformSocialMgr::ApplyShareSwitchConfig(const pb::ShareSwitchConfigAry& table) {
    for (const auto& row : table.ary()) {
        // Other main types are dropped here, which lets the choice of dictionary below treat
        // everything that is not 0 as quiet.
        if (row.maintype() != 0 && row.maintype() != 1) continue;
        // A reload puts a new object in the dictionary and leaves the old one untouched, so a
        // caller still holding the earlier pointer keeps reading a consistent row.
        auto config = std::make_shared<const PlatformSocialSwitchConfig>(ShareSwitchRow::From(row));
        (row.maintype() == 0 ? _shareSwitchConfigDict : _quietSwitchConfigDict)[row.type()] = std::move(config);
    }
}

// Looks the row up by the kind's name, so the table's type text must equal ShareTypeName(type). A
// miss gives the shared empty row, never null, and callers dereference the result without a check.
PlatformSocialMgr::SwitchConfigPtr PlatformSocialMgr::GetShareSwitchConfig(ShareType type) const {
    auto it = _shareSwitchConfigDict.find(ShareTypeName(type));
    return it == _shareSwitchConfigDict.end() ? EmptyConfig() : it->second;
}

PlatformSocialMgr::SwitchConfigPtr PlatformSocialMgr::GetQuietSwitchConfig(ShareType type) const {
    return GetQuietSwitchConfig(ShareTypeName(type));
}

PlatformSocialMgr::SwitchConfigPtr PlatformSocialMgr::GetQuietSwitchConfig(const std::string& typeName) const {
    auto it = _quietSwitchConfigDict.find(typeName);
    return it == _quietSwitchConfigDict.end() ? EmptyConfig() : it->second;
}

bool PlatformSocialMgr::IsCanShare(const PlatformSocialSwitchConfig& config, ShareWay way) const {
    return config.IsShareEnable(way) && _handler->shareHandlerDict.count(way) > 0;
}

void PlatformSocialMgr::Share(ShareParam param) {
    // Way and row are read before param is moved into the data object; after the move they could
    // no longer be taken from it.
    const ShareWay requested = param.ShareWay;
    const auto row = GetShareSwitchConfig(param.Type);
    auto data = _handler->CreateShareData(std::move(param));
    if (requested == ShareWay::Either) {
        // Either means the first usable way in this order. If the row allows ShareAll and
        // ShareLocal and the channel has handlers for both, Dialogue is passed over and ShareAll
        // is used.
        for (ShareWay way : {ShareWay::Dialogue, ShareWay::ShareAll, ShareWay::ShareLocal}) {
            if (IsCanShare(*row, way)) {
                // IsCanShare has just found this key, so operator[] cannot insert an empty handler
                // here.
                auto handler = _handler->shareHandlerDict[way];
                handler(data);
                return;
            }
        }
    }
    if (IsCanShare(*row, requested)) {
        auto handler = _handler->shareHandlerDict[requested];
        handler(data);
        return;
    }
    // A refused share still ends in a result, so the caller is not left waiting. It goes through
    // the data object's own OnShareResult, which invitation kinds override.
    data->OnShareResult(PlatformSocialResult(false, false));
}

void PlatformSocialMgr::Invite(ShareParam param) {
    // Counted before the handler is asked to send, so an invitation that is later cancelled or
    // fails is counted too.
    TrackerReportMgr::ReportSendInviteUserNum();
    _handler->Invite(std::move(param));
}

// Unlike Share, this consults no switch row; a caller that needs the quiet switch has to check
// GetQuietSwitchConfig itself.
void PlatformSocialMgr::SendQuiet(QuietMessageParam param) {
    auto data = _handler->CreateQuietData(std::move(param));
    _handler->SendQuiet(data);
}

void PlatformSocialMgr::ShowTip(const std::string& text) { TopTip::ShowTopTip(text, TipSeconds); }

void PlatformSocialMgr::OnShareResult(ShareDataBase& data, const PlatformSocialResult& result) {
    switch (result.Flag) {
        case PlatformSocialResultFlag::Cancel:
            ReportShare(data.Param, data.Destination, SocialResult::Cancel, result);
            break;
        case PlatformSocialResultFlag::Succ:
            ShowTip(Language::GetText("Feed.success"));
            ReportShare(data.Param, data.Destination, SocialResult::Success, result);
            // Task progress is recorded before the callback below runs, so the callback can rely
            // on it.
            data.RecordTaskProgress();
            break;
        default:
            ReportShare(data.Param, data.Destination, SocialResult::Fail, result);
            ShowTip(Language::GetText(data.Destination == SocialDestination::Messenger ? "ShareToMessenger.Result.Failed"
                                                                                        : "Feed.false"));
            break;
    }
    if (data.Param.ShareResultCallback) data.Param.ShareResultCallback(result);
}

void PlatformSocialMgr::OnInviteResult(const ShareParam& param, SocialDestination destination,
                                       const PlatformSocialResult& result) {
    switch (result.Flag) {
        case PlatformSocialResultFlag::Cancel:
            ReportShare(param, destination, SocialResult::Cancel, result);
            ShowTip(Language::GetText("InviteFriend.Tips.SendCancelled"));
            break;
        case PlatformSocialResultFlag::Succ:
            // The recipients go to the game server on success only; a cancelled or failed
            // invitation sends no ids.
            ReportInvite(result.To);
            ReportShare(param, destination, SocialResult::Success, result);
            ShowTip(Language::GetText("InviteFriend.Tips.SendSuccess"));
            break;
        default:
            ReportShare(param, destination, SocialResult::Fail, result);
            ShowTip(Language::GetText("InviteFriend.Tips.SendFail", result.Error));
            break;
    }
    if (param.ShareResultCallback) param.ShareResultCallback(result);
}

// Picks the outcome and the tip text first, then reports in every case. The tip depends on
// ShowGeneralResultTips, so a sender can show its own message instead.
void PlatformSocialMgr::OnQuietResult(QuietMessageDataBase& data, const PlatformSocialResult& result) {
    std::string key;
    SocialResult outcome = SocialResult::Fail;
    switch (result.Flag) {
        case PlatformSocialResultFlag::Cancel:
            outcome = SocialResult::Cancel;
            key = "UI.quietMessage.sendCancel";
            break;
        case PlatformSocialResultFlag::Succ:
            outcome = SocialResult::Success;
            key = "UI.quietMessage.SendSucce";
            break;
        default:
            key = data.Destination == SocialDestination::Messenger ? "Share.Messenger.QuietFail"
                                                                   : "UI.quietMessage.sendfail";
            break;
    }
    ReportQuiet(data.Param.Type, data.Param.ActiveType, data.Destination, outcome, result);
    if (data.Param.ShowGeneralResultTips) ShowTip(Language::GetText(key));
}

// For a cancel inside the game, before any platform was involved: there is no destination and no
// platform result, hence None and nullopt.
void PlatformSocialMgr::ReportShareCancelInGame(ShareType type, ShareOpenType openType) {
    ReportShare(ShareParam(type, openType, ShareWay::Either, ShareActive::Invite), SocialDestination::None,
                SocialResult::Cancel, std::nullopt);
}

void PlatformSocialMgr::ReportQuietCancelInGame(ShareType type) {
    ReportQuiet(type, ShareActive::Invite, SocialDestination::None, SocialResult::Cancel, std::nullopt);
}

void PlatformSocialMgr::ReportShare(const ShareParam& param, SocialDestination destination, SocialResult result,
                                    std::optional<PlatformSocialResult> resultData) {
    auto data = std::make_shared<PlatformSocialReportData>(param.Type, ReportSocialType::Share, param.ActiveType);
    data->SetOpenType(param.OpenType);
    data->SetResult(destination, result, std::move(resultData));
    Report(data);
}

void PlatformSocialMgr::ReportQuiet(ShareType type, ShareActive active, SocialDestination destination,
                                    SocialResult result, std::optional<PlatformSocialResult> resultData) {
    auto data = std::make_shared<PlatformSocialReportData>(type, ReportSocialType::Quiet, active);
    data->SetResult(destination, result, std::move(resultData));
    Report(data);
}

void PlatformSocialMgr::Report(const std::shared_ptr<PlatformSocialReportData>& data) {
    ReportHelper::ReportToDataCenter(data);
    if (data->Result == SocialResult::Success) {
        auto form = std::make_shared<WWWForm>();
        // Enum values travel as their numbers, so reordering ShareActive or SocialResult would
        // change what the server receives.
        form->AddField("type", std::to_string(static_cast<int>(data->ActiveType)));
        form->AddField("subType", std::to_string(data->ReportId));
        form->AddField("subTypeSrc", std::to_string(static_cast<int>(data->Result)));
        // The reply is not read.
        HTTP::Submit(ReportSharePath, form, HTTPCallback(), false);
    }
    KTDebug::LogInfo(LogTag(), "ReportSocialData : " + data->FormatContent(nullptr));
}

void PlatformSocialMgr::ReportInvite(const std::optional<std::vector<std::string>>& ids) {
    // No recipient list means nothing is posted.
    if (!ids) return;
    std::string target;
    // Puts a comma before each id once target has text: "12" and "34" become "12,34".
    for (const auto& id : *ids) target += (target.empty() ? "" : ",") + id;
    auto form = std::make_shared<WWWForm>();
    form->AddField("target", target);
    HTTP::Submit(InviteSendPath, form, HTTPCallback(), false);
}

bool PlatformSocialMgr::IsShareExposureLimit(ShareType type) {
    // The counter is keyed by the kind's number, not by the name the switch dictionaries use;
    // RecordShareExposure must build the same key or the limit would never be reached.
    const int count = _shareToggleExposureRecord.GetRecordCount(std::to_string(static_cast<int>(type)));
    auto row = GetShareSwitchConfig(type);
    // The quiet row's limit applies only when the kind has no share row. With a limit of 3, a
    // count of 2 gives false and 3 gives true; a limit of 0 or a missing row gives false at any
    // count.
    if (!row->HasConfig()) row = GetQuietSwitchConfig(type);
    return row->HasConfig() && row->ShareLimit() > 0 && count >= row->ShareLimit();
}

void PlatformSocialMgr::RecordShareExposure(ShareType type) {
    _shareToggleExposureRecord.RefreshRecord(std::to_string(static_cast<int>(type)), 1);
}

}  // namespace game

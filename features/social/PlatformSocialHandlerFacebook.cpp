/*
 * Carries shares, invites and quiet messages to Facebook and Messenger. A request becomes a data
 * object whose type chooses the SDK call, link or feed; the SDK's answer returns through that
 * object to the handler, which converts it and passes it to the share, invite or quiet result. The
 * callbacks hold the data object by shared_ptr, so it lives until its answer comes. The data
 * objects get the handler as a plain `this`, so the handler must outlive every pending answer.
 */
#include "features/social/PlatformSocialHandlerFacebook.h"

#include <algorithm>

#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/Utils.Platform.h"
#include "engine/Random.h"
#include "features/social/FacebookMessengerUtils.h"
#include "features/social/PlatformSocialMgr.h"
#include "platform/FacebookSdk.h"
#include "state/Global.h"

namespace game {

namespace {

// A uniformly drawn index below n (0 when there is nothing to draw from).
int DrawIndex(std::size_t n) { return n == 0 ? 0 : engine::Random::Range(0, static_cast<int>(n)); }

}  // namespace

// Cancel is tested first, so a cancelled result that also carries an error counts as cancelled. An
// app request needs `to` as well: with no error, no cancel and `to` unset, it fails, while a share
// with the same result succeeds.
PlatformSocialResult ToPlatformSocialResult(const platform::FacebookResult& result, bool isAppRequest) {
    PlatformSocialResult converted;
    converted.Error = result.error;
    if (isAppRequest) converted.To = result.to;
    if (result.cancelled)
        converted.Flag = PlatformSocialResultFlag::Cancel;
    else if (!result.error.empty() || (isAppRequest && !result.to))
        converted.Flag = PlatformSocialResultFlag::Fail;
    else
        converted.Flag = PlatformSocialResultFlag::Succ;
    return converted;
}

// ---- request kinds ----

void ShareDataFacebook::ShareToFacebook() { _handler->ShareLink(shared_from_this()); }

void ShareDataFacebook::OnFacebookShareResult(const platform::FacebookResult& result) {
    _handler->OnFacebookShareResult(*this, result);
}

// An invitation sent over a share way is reported as an invite, with the destination the share
// path set on it.
void InviteShareDataFacebook::OnShareResult(const PlatformSocialResult& result) {
    if (auto* mgr = PlatformSocialMgr::Instance()) mgr->OnInviteResult(Param, Destination, result);
}

// The pointer form of any_cast gives null when ExtraData is empty or holds another type, so such a
// share goes out as a plain link instead of throwing.
void DestroyedShareDataFacebook::ShareToFacebook() {
    if (const auto* attack = std::any_cast<AttackResultShareData>(&Param.ExtraData))
        _handler->ShareFeed(shared_from_this(), attack->ownerPlatformId);
    else
        _handler->ShareLink(shared_from_this());
}

// The friend is read when the share is sent, not when the request was made, so the head data
// current at that moment decides between feed and link.
void HelpKillBossShareDataFacebook::ShareToFacebook() {
    const std::string& friendId = Global::currentFriendsHeadData.platformId;
    if (!friendId.empty())
        _handler->ShareFeed(shared_from_this(), friendId);
    else
        _handler->ShareLink(shared_from_this());
}

// Goes through the feed with an empty id, so no friend is named, yet ShareFeed still marks the
// destination as Friend.
void PuzzleOnlineShareDataFacebook::ShareToFacebook() { _handler->ShareFeed(shared_from_this(), std::string()); }

void QuietMessageDataFacebook::OnFacebookQuietResult(const platform::FacebookResult& result) {
    _handler->OnFacebookQuietResult(*this, result);
}

void InviteDataFacebook::OnRequestCallback(const platform::FacebookResult& result) {
    _handler->OnInviteRequestResult(*this, result);
}

// ---- texts ----

void FacebookSocialLanguageItem::SetInviteLanguage() {
    // One index serves both key families, so they need equally many entries. With three messages
    // the draw is 0, 1 or 2; a 2 reads "FB.invite.msg2" and "FB.invite.title2".
    const int i = DrawIndex(Language::GetArray("FB.invite.msg").size());
    // The message carries the title family's text and the title the message family's,
    // as the language packs were written for it.
    Title = Language::GetText("FB.invite.msg" + std::to_string(i));
    Msg = Language::GetText("FB.invite.title" + std::to_string(i));
    LinkName = Title;
}

// The index is drawn from the number of descriptions and used for the title too, so both lists of
// a type must have the same length.
void FacebookSocialLanguageItem::SetQuietLanguage(ShareType type) {
    const std::string name = ShareTypeName(type);
    const int b = DrawIndex(Language::GetArray("FB.quiet." + name + ".desc").size());
    Title = Language::GetText("FB.quiet." + name + ".tittle" + std::to_string(b));
    Msg = Language::GetText("FB.quiet." + name + ".desc" + std::to_string(b));
    // Only the message has a fallback; an empty title stays empty, and LinkName with it.
    if (Msg.empty()) Msg = Language::GetText("Login.subtitle");
    LinkName = Title;
}

std::string FacebookSocialLanguageItem::ToString() const {
    return "FacebookSocialLanguageItem\ntittle:" + Title + "\ndesc:" + Msg + "\nLinkName:" + LinkName;
}

// ---- handler ----

platform::IFacebookSdk& PlatformSocialHandlerFacebook::Sdk() { return platform::FacebookSdkHeadless::Current(); }

// Guards the ids that become part of a graph path: "12345" passes, while an empty text, "12a",
// "1/2" and anything longer than 32 characters do not.
bool PlatformSocialHandlerFacebook::IsPlatformId(std::string_view id) {
    return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes the place of the base's table: dialogue and Messenger shares get real channels here, and
// only the local share keeps the base's way. The entries capture `this`, so a copied handler's
// table would still call the original.
void PlatformSocialHandlerFacebook::SetupShareWayHandlerDict() {
    shareHandlerDict[ShareWay::Dialogue] = [this](const std::shared_ptr<ShareDataBase>& data) { ShareToFacebook(data); };
    shareHandlerDict[ShareWay::ShareAll] = [this](const std::shared_ptr<ShareDataBase>& data) { ShareToMessenger(data); };
    shareHandlerDict[ShareWay::ShareLocal] = [this](const std::shared_ptr<ShareDataBase>& data) { ShareLocal(data); };
}

// The type decides how a share is sent and how it is answered: the four invite types report as
// invites, the next three choose between feed and link themselves, and all others share a link.
std::shared_ptr<ShareDataBase> PlatformSocialHandlerFacebook::CreateShareData(ShareParam param) {
    switch (param.Type) {
        case ShareType::InviteShare:
        case ShareType::FriendInvite:
        case ShareType::InviteForReward:
        case ShareType::EarningOnlineInvite:
            return std::make_shared<InviteShareDataFacebook>(std::move(param), this);
        case ShareType::Destroyed:
            return std::make_shared<DestroyedShareDataFacebook>(std::move(param), this);
        case ShareType::HelpKillBoss:
            return std::make_shared<HelpKillBossShareDataFacebook>(std::move(param), this);
        case ShareType::PuzzleOnline:
            return std::make_shared<PuzzleOnlineShareDataFacebook>(std::move(param), this);
        default:
            return std::make_shared<ShareDataFacebook>(std::move(param), this);
    }
}

std::shared_ptr<QuietMessageDataBase> PlatformSocialHandlerFacebook::CreateQuietData(QuietMessageParam param) {
    return std::make_shared<QuietMessageDataFacebook>(std::move(param), this);
}

// Data of a kind that cannot go to Facebook is answered as failed at once. Null data is ignored,
// since dynamic_cast of null gives null.
void PlatformSocialHandlerFacebook::ShareToFacebook(const std::shared_ptr<ShareDataBase>& data) {
    if (auto* facebook = dynamic_cast<IFacebookShareData*>(data.get()))
        facebook->ShareToFacebook();
    else if (data)
        data->OnShareResult(PlatformSocialResult(false, false));
}

// On false the data has already had its failed answer, so the caller must simply return; answering
// again would report the share twice.
bool PlatformSocialHandlerFacebook::CheckCanShareToFacebook(const std::shared_ptr<ShareDataBase>& data) {
    if (dynamic_cast<IFacebookShareData*>(data.get()) && Utils::IsFBAppInstalled()) return true;
    if (data) data->OnShareResult(PlatformSocialResult(false, false));
    return false;
}

// The request's own processor runs last, on the finished channel, so it can still adjust what the
// defaults filled in.
PlatformSocialChannelParam PlatformSocialHandlerFacebook::GetShareToFacebookParam(const ShareDataBase& data) {
    PlatformSocialChannelParam channel(data.Param, data.Destination);
    if (data.Param.ChannelParamProcessor) data.Param.ChannelParamProcessor(data.Param, channel);
    return channel;
}

void PlatformSocialHandlerFacebook::ShareLink(const std::shared_ptr<ShareDataBase>& data) {
    // Set before the check, so a failed answer carries the destination too, and before the channel
    // is built, which depends on it.
    data->SetDestination(SocialDestination::Space);
    if (!CheckCanShareToFacebook(data)) return;
    Sdk().SetShareDialogMode("native");
    const PlatformSocialChannelParam channel = GetShareToFacebookParam(*data);
    // Cannot be null here, as the check above made the same cast. The plain pointer stays valid in
    // the callback because `data` is captured beside it.
    auto* facebook = dynamic_cast<IFacebookShareData*>(data.get());
    Sdk().ShareLink(channel.linkUrl, "", "", "", [data, facebook](const platform::FacebookResult& result) {
        facebook->OnFacebookShareResult(result);
    });
}

// The same steps as ShareLink, but aimed at one player's feed: the destination is Friend, the
// dialog mode is left as it is, and `platformId` may be empty.
void PlatformSocialHandlerFacebook::ShareFeed(const std::shared_ptr<ShareDataBase>& data, const std::string& platformId) {
    data->SetDestination(SocialDestination::Friend);
    if (!CheckCanShareToFacebook(data)) return;
    const PlatformSocialChannelParam channel = GetShareToFacebookParam(*data);
    auto* facebook = dynamic_cast<IFacebookShareData*>(data.get());
    Sdk().FeedShare(platformId, channel.linkUrl, "", "", "", "", [data, facebook](const platform::FacebookResult& result) {
        facebook->OnFacebookShareResult(result);
    });
}

// Converted as a share, not an app request, so a result without recipients can still succeed.
void PlatformSocialHandlerFacebook::OnFacebookShareResult(ShareDataBase& data, const platform::FacebookResult& result) {
    KTDebug::LogInfo(LogTag, "OnFacebookShareResult :" + result.rawResult + result.error);
    data.OnShareResult(ToPlatformSocialResult(result, false));
}

// The data must not be null. Without the app the share is answered first and the tip shown after,
// and the destination is not changed.
void PlatformSocialHandlerFacebook::ShareToMessenger(const std::shared_ptr<ShareDataBase>& data) {
    if (!Utils::IsMessengerAppInstalled()) {
        data->OnShareResult(PlatformSocialResult(false, false));
        TopTip::ShowTopTip(Language::GetText("UI.Share.Notinstalled.Messenger"), 2.0f);
        return;
    }
    data->SetDestination(SocialDestination::Messenger);
    PlatformSocialChannelParam channel(data->Param, data->Destination);
    if (data->Param.ChannelParamProcessor) data->Param.ChannelParamProcessor(data->Param, channel);
    SendMessenger(channel, [data](const PlatformSocialResult& result) { data->OnShareResult(result); });
}

// Messenger's answer is only yes or no, so a false one is passed on as a failure, not as declined.
// A missing channel fails in the same way, without opening anything.
void PlatformSocialHandlerFacebook::SendMessenger(const std::optional<PlatformSocialChannelParam>& channel,
                                                  PlatformSocialCallback callback) {
    if (!channel) {
        if (callback) callback(PlatformSocialResult(false, false));
        return;
    }
    FacebookMessengerUtils::ShareToMessengerNormal(
        [callback = std::move(callback)](bool isSucc, const std::string&) {
            if (callback) callback(PlatformSocialResult(isSucc, false));
        },
        channel->title, channel->content, channel->picPath, channel->buttonText, channel->linkUrl);
}

void PlatformSocialHandlerFacebook::Invite(ShareParam param) {
    ShareWay way = param.ShareWay;
    // Either takes the first way the switch row enables, in the order of the list: with ShareAll
    // and ShareLocal enabled, ShareAll wins. Without a manager, a row or an enabled way it stays
    // Either and ends in the default case. A way the caller named is not checked against the row.
    if (way == ShareWay::Either) {
        ShareSwitchConfigPtr row;
        if (auto* mgr = PlatformSocialMgr::Instance()) row = mgr->GetShareSwitchConfig(param.Type);
        for (ShareWay candidate : {ShareWay::Dialogue, ShareWay::ShareAll, ShareWay::ShareLocal}) {
            if (row && row->IsShareEnable(candidate)) {
                way = candidate;
                break;
            }
        }
    }
    switch (way) {
        case ShareWay::Dialogue:
            Invite(std::make_shared<InviteDataFacebook>(std::move(param), this));
            return;
        case ShareWay::ShareAll:
            // Which result is reported depends on the type: CreateShareData makes an invite object
            // for the four invite types only, and any other type answers as an ordinary share.
            ShareToMessenger(CreateShareData(std::move(param)));
            return;
        case ShareWay::ShareLocal:
            ShareLocal(CreateShareData(std::move(param)));
            return;
        default:
            // Answers the request's own callback directly; the manager's OnInviteResult is not
            // involved.
            if (param.ShareResultCallback) param.ShareResultCallback(PlatformSocialResult(false, false));
            return;
    }
}

// Names no recipients, unlike a quiet batch, so the player picks them in the request dialog,
// narrowed by the filter.
void PlatformSocialHandlerFacebook::Invite(const std::shared_ptr<InviteDataFacebook>& data) {
    FacebookSocialLanguageItem item;
    item.SetInviteLanguage();
    platform::FacebookAppRequest request;
    request.message = item.Msg;
    request.filters = {InviteFilter};
    request.maxRecipients = 100;
    request.title = item.Title;
    Sdk().AppRequest(request, [data](const platform::FacebookResult& result) { data->OnRequestCallback(result); });
}

// Converted as an app request, so an answer without recipients counts as a failed invite.
void PlatformSocialHandlerFacebook::OnInviteRequestResult(InviteDataFacebook& data, const platform::FacebookResult& result) {
    KTDebug::LogInfo(LogTag, "OnInviteRequestResult:" + result.rawResult + result.error);
    if (auto* mgr = PlatformSocialMgr::Instance())
        mgr->OnInviteResult(data.Param, SocialDestination::Session, ToPlatformSocialResult(result, true));
}

void PlatformSocialHandlerFacebook::SendQuiet(const std::shared_ptr<QuietMessageDataBase>& data) {
    if (!data) return;
    std::shared_ptr<const PlatformSocialSwitchConfig> row;
    if (auto* mgr = PlatformSocialMgr::Instance()) row = mgr->GetQuietSwitchConfig(data->Param.Type);
    // The choice is made once, by the switch row alone: with both ways enabled but the Facebook
    // app missing, the message fails and does not move on to Messenger.
    if (row && row->IsShareEnable(ShareWay::Dialogue))
        QuietToFacebook(data);
    else if (row && row->IsShareEnable(ShareWay::ShareAll))
        QuietToMessenger(data);
    else
        data->OnQuietResult(PlatformSocialResult(false, false));
}

bool PlatformSocialHandlerFacebook::CheckCanQuietToFacebook(const std::shared_ptr<QuietMessageDataBase>& data) {
    if (dynamic_cast<IFacebookQuietData*>(data.get()) && Utils::IsFBAppInstalled()) return true;
    if (data) data->OnQuietResult(PlatformSocialResult(false, false));
    return false;
}

// Sends one batch and takes its ids off the request's list before the call, so the list always
// holds what is still unsent. With a limit of 50, 120 ids would go as 50, 50 and 20, each batch
// with newly drawn texts.
void PlatformSocialHandlerFacebook::QuietToFacebook(const std::shared_ptr<QuietMessageDataBase>& data) {
    if (!CheckCanQuietToFacebook(data)) return;
    auto& ids = data->Param.platformIdList;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(MaxQuietSendCountOnce()), ids.size());
    std::vector<std::string> batch(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(n));
    ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(n));
    FacebookSocialLanguageItem item;
    item.SetQuietLanguage(data->Param.Type);
    platform::FacebookAppRequest request;
    request.message = item.Msg;
    request.to = std::move(batch);
    request.data = GetQuietParam(data->Param.Type);
    request.title = item.Title;
    auto* facebook = dynamic_cast<IFacebookQuietData*>(data.get());
    Sdk().AppRequest(request, [data, facebook](const platform::FacebookResult& result) {
        facebook->OnFacebookQuietResult(result);
    });
}

void PlatformSocialHandlerFacebook::OnFacebookQuietResult(QuietMessageDataBase& data, const platform::FacebookResult& result) {
    KTDebug::LogInfo(LogTag, "OnFacebookQuietResult :" + result.rawResult + result.error);
    const PlatformSocialResult converted = ToPlatformSocialResult(result, true);
    // Runs for each batch, so a request split in three can report three results. The next batch
    // starts only after this report, and the chain ends because the list shrinks each time.
    data.OnQuietResult(converted);
    // A cancelled or failed batch ends the request: the ids left are not sent.
    if (converted.IsSucc() && !data.Param.platformIdList.empty()) QuietToFacebook(data.shared_from_this());
}

// Opens a single Messenger share for the message's type; the id list is not read, so the
// recipients are not preset. The ShareParam exists only to build the channel.
void PlatformSocialHandlerFacebook::QuietToMessenger(const std::shared_ptr<QuietMessageDataBase>& data) {
    data->SetDestination(SocialDestination::Messenger);
    const ShareParam share(data->Param.Type, ShareOpenType::Default, ShareWay::Either, ShareActive::Invite);
    SendMessenger(PlatformSocialChannelParam(share, data->Destination),
                  [data](const PlatformSocialResult& result) { data->OnQuietResult(result); });
}

// The user's id and the type's name joined by a bar: uid 42 gives "42|" and then the name. Without
// user data the id is 0.
std::string PlatformSocialHandlerFacebook::GetQuietParam(ShareType type) {
    const auto user = Global::userData;
    return std::to_string(user ? user->uid : 0) + "|" + ShareTypeName(type);
}

// Takes a comma-separated list held as std::string or const char*; an any of another type, or a
// null pointer, leaves the text empty and deletes nothing. From "12,x7,34" it deletes 12 and 34
// and drops x7 with a warning.
void PlatformSocialHandlerFacebook::CleanRequestData(const std::any& args) {
    std::string text;
    if (const auto* s = std::any_cast<std::string>(&args))
        text = *s;
    else if (const auto* c = std::any_cast<const char*>(&args); c && *c)
        text = *c;
    for (const std::string& id : StringUtils::Split(text, ',')) {
        // Request ids come from outside: anything but digits could reach another graph
        // object through the path.
        if (!IsPlatformId(id)) {
            KTDebug::LogWarning(LogTag, "request id dropped: not a decimal id");
            continue;
        }
        Sdk().GraphDelete("/" + id, {});
    }
}

void PlatformSocialHandlerFacebook::RequestHeadTexture(const std::string& platformId, HeadTextureCallback callback,
                                                       int size) {
    // Refused input is answered before this method returns, so the callback must be ready to run
    // inside the call.
    if (!IsPlatformId(platformId) || size <= 0) {
        if (callback) callback(std::nullopt);
        return;
    }
    // Id 12345 with size 100 gives "/12345/picture?height=100&width=100", always a square.
    const std::string path =
        "/" + platformId + "/picture?height=" + std::to_string(size) + "&width=" + std::to_string(size);
    Sdk().GraphGet(path, [callback = std::move(callback)](const platform::FacebookResult& result) {
        if (!callback) return;
        // A cancelled request counts as a failure even with no error text, so the caller gets no
        // picture rather than an empty one.
        if (!result.error.empty() || result.cancelled) {
            KTDebug::LogError(LogTag, "Get user head error. " + result.error);
            callback(std::nullopt);
        } else {
            // The string is a container for the picture's bytes, not text, and is handed on
            // undecoded.
            callback(result.rawResult);
        }
    });
}

}  // namespace game

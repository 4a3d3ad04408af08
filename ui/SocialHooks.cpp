/*
 * Forwards social and invite calls to a replaceable table of callbacks, s_hooks, and answers
 * neutrally where a callback is not set: an empty config, 0, null, false or a routine that ends at
 * once. Queries fall back silently, while actions log through NotBuilt. Install swaps the whole
 * table, so a callback left out of the new one returns to its fallback. The constructors of the
 * share parameters and the platform result also live here.
 */
#include "ui/SocialHooks.h"

#include <set>
#include <string>

#include "core/KTDebug.h"
#include "ui/EnumExtension.h"

namespace game {

namespace {

constexpr const char* LogTag = "SocialHooks";

// A function-local static is built at first use, so a call made during static initialization still
// finds a constructed set.
std::set<std::string>& Reported() {
    static std::set<std::string> names;
    return names;
}

// Once per action and process (until Reset): a missing feature is not news on every tap.
void NotBuilt(const char* action) {
    // insert() reports true only for a name not yet in the set, so a second tap on the same action
    // logs nothing.
    if (Reported().insert(action).second)
        KTDebug::LogDebug(LogTag, std::string(action) + ": the feature is not built, nothing happens");
}

// Gives callers a real routine to await or start when there is nothing to run.
engine::Routine Nothing() { co_return; }

// Calling an empty std::function throws, hence the test first.
int CountOr0(const std::function<int()>& read) { return read ? read() : 0; }

}  // namespace

// Success outranks cancel: (true, true) gives Succ, (false, true) Cancel and (false, false) Fail.
PlatformSocialResult::PlatformSocialResult(bool isSuccess, bool isCancel, std::optional<std::vector<std::string>> to,
                                           std::string error)
    : Flag(isSuccess  ? PlatformSocialResultFlag::Succ
           : isCancel ? PlatformSocialResultFlag::Cancel
                      : PlatformSocialResultFlag::Fail),
      To(std::move(to)),
      Error(std::move(error)) {}

int PlatformSocialResult::SendCount() const { return To ? EnumExtension::EnumCounter(*To) : 0; }

ShareParam::ShareParam(game::ShareType type, ShareOpenType openType, game::ShareWay shareWay, ShareActive activeType,
                       PlatformSocialCallback resultCallback, std::any extraData, ShareChannelParamProcessor processor)
    : Type(type),
      ShareWay(shareWay),
      OpenType(openType),
      ActiveType(activeType),
      ExtraData(std::move(extraData)),
      ShareResultCallback(std::move(resultCallback)),
      ChannelParamProcessor(std::move(processor)) {}

ShareSwitchConfigPtr EmptyShareSwitchConfig::Instance() {
    static const ShareSwitchConfigPtr empty = std::make_shared<const EmptyShareSwitchConfig>();
    return empty;
}

// The log memory is kept: an action already reported stays quiet after a new table without it,
// until Reset.
void SocialHooks::Install(Hooks hooks) { s_hooks = std::move(hooks); }

void SocialHooks::Reset() {
    s_hooks = {};
    Reported().clear();
}

// Covers both an unset callback and one that returns null, so callers can use the result without a
// null test.
ShareSwitchConfigPtr SocialHooks::GetShareSwitchConfig(ShareType type) {
    ShareSwitchConfigPtr config = s_hooks.GetShareSwitchConfig ? s_hooks.GetShareSwitchConfig(type) : nullptr;
    return config ? config : EmptyShareSwitchConfig::Instance();
}

// Without a callback the parameter is dropped and its ShareResultCallback is not run from here.
void SocialHooks::Invite(ShareParam param) {
    if (!s_hooks.Invite) return NotBuilt("PlatformSocialMgr.Invite");
    s_hooks.Invite(std::move(param));
}

int SocialHooks::DialogueSendCount() { return CountOr0(s_hooks.DialogueSendCount); }
int SocialHooks::DialogueSendMax() { return CountOr0(s_hooks.DialogueSendMax); }
int SocialHooks::MessengerSendCount() { return CountOr0(s_hooks.MessengerSendCount); }
int SocialHooks::MessengerSendMax() { return CountOr0(s_hooks.MessengerSendMax); }

std::shared_ptr<const RewardData> SocialHooks::GetSendInviteReward(ShareWay way) {
    return s_hooks.GetSendInviteReward ? s_hooks.GetSendInviteReward(way) : nullptr;
}

// The callback is handed on, not run here; with no hook it is dropped uncalled.
void SocialHooks::RequestSendDialogueInviteReward(std::function<void()> callback) {
    if (!s_hooks.RequestSendDialogueInviteReward) return NotBuilt("InviteMgr.RequestSendDialogueInviteReward");
    s_hooks.RequestSendDialogueInviteReward(std::move(callback));
}

void SocialHooks::RequestSendShareInviteReward(std::function<void()> callback) {
    if (!s_hooks.RequestSendShareInviteReward) return NotBuilt("InviteMgr.RequestSendShareInviteReward");
    s_hooks.RequestSendShareInviteReward(std::move(callback));
}

void SocialHooks::OpenInvitePanel(ShareType type, InvitePanelClose onClose) {
    if (!s_hooks.OpenInvitePanel) return NotBuilt("InviteMgr.OpenInvitePanel");
    s_hooks.OpenInvitePanel(type, std::move(onClose));
}

bool SocialHooks::CanShowInviteEntrance(ShareType type) {
    return s_hooks.CanShowInviteEntrance && s_hooks.CanShowInviteEntrance(type);
}

void SocialHooks::ReloginWithGuestDataBind() {
    if (!s_hooks.ReloginWithGuestDataBind) return NotBuilt("LoginMgr.ReloginWithGuestDataBind");
    s_hooks.ReloginWithGuestDataBind();
}

// Not a coroutine itself: the hook is looked up, and a missing one logged, at the call and not
// when the returned routine runs.
engine::Routine SocialHooks::ShowGuestAccountBinding() {
    if (!s_hooks.ShowGuestAccountBinding) {
        NotBuilt("UIGuestAccountBinding.Show");
        return Nothing();
    }
    return s_hooks.ShowGuestAccountBinding();
}

}  // namespace game

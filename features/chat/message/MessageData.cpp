/*
 * Turns the items of a message centre reply into records the window can show, and carries out a
 * tap on a record's button. ParseData stores the server's clock, then Create picks a class by the
 * item's type, BuildCommon fills the shared fields with defaults, and the kind's Build overwrites
 * what differs, decoding its payload where it has one. A tap either starts a coroutine on
 * MessageCenterMgr, with a callback for the result, or sends the player to another feature without
 * calling it. Some Build overrides also notify other features, so parsing a list is not free of
 * side effects.
 */
#include "features/chat/message/MessageData.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "assets/GlobalAssets.h"
#include "features/chat/message/IDungeonMessages.h"
#include "assets/IActivity.h"
#include "assets/SpriteAssets.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/Utils.Text.h"
#include "core/Utils.Time.h"
#include "features/attack/FriendHelpMgr.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "ui/WindowManager.h"

// ServerTime is static and outlives the records built with it, so a lambda that sets it back to 0
// is registered with the process state.
ISLAND_PROCESS_STATE("MessageData.ServerTime", [] { game::MessageData::ServerTime = 0; });

namespace game {

namespace {

// A missing language controller counts as alphabetic, so names can be shortened even when no
// controller exists.
bool Alphabetic() {
    const auto language = LanguageController::Instance();
    return !language || language->IsCurrentAlphabeticLanguage();
}

std::string Shorten(std::string_view name, int elements) { return Utils::ShortenNick(name, elements, Alphabetic()); }

bool IsActivityShow(std::string_view id) { return Services::Get<IActivity>().IsActivityShow(id, false); }

// A union event's line in the union's own texts. The message centre sits below the union,
// so it reads the union's keys itself: the event's sign, and for an appointment the
// position's name (1 chief, 2 deputy, 3 elder, anything else a member).
std::string UnionEventText(const std::string& sign, std::uint32_t position) {
    // Signs are matched exactly, case included: "quit" is lower case while "Kicking" is not. A
    // sign outside this list gives an empty string.
    if (sign == "Kicking") return Language::GetText("UI.union.message.kicking");
    if (sign == "AgreeJoin") return Language::GetText("UI.union.message.agreeJoin");
    if (sign == "quit") return Language::GetText("UI.union.message.quit");
    if (sign == "transfer") return Language::GetText("UI.union.message.transfer");
    if (sign == "release") return Language::GetText("UI.union.message.release");
    if (sign != "Appoint") return {};
    const char* name = position == 1   ? "union.MemberType.Chief"
                       : position == 2 ? "union.MemberType.Deputy"
                       : position == 3 ? "union.MemberType.Elder"
                                       : "union.MemberType.Member";
    const std::string pattern = Language::GetText("UI.union.message.appoint");
    // The pattern is a translated text, and formatting throws when its placeholders are malformed.
    // Catching here shows the raw pattern instead, so one bad translation does not abort the
    // parsing of the whole list.
    try {
        return StringUtils::Format(pattern, Language::GetText(name));
    } catch (const std::exception&) {
        return pattern;
    }
}

void CloseMessageCenter() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIMessageCenter);
}

// Id and type are passed by value, so the running claim does not depend on the record, which may
// leave the list meanwhile. Without a manager nothing starts and the callback is never called.
void StartClaim(const MessageData& record, std::function<void(bool)> callback) {
    if (MessageCenterMgr* mgr = MessageCenterMgr::Instance())
        CoroutineProxy::Start(mgr->GetReward(record.Id, std::move(callback), static_cast<int>(record.Type)));
}

// Gives null when the icon asset is not there, so whoever draws the sprite has to accept null.
std::shared_ptr<engine::assets::Sprite> IconOf(int id) {
    PetAndPropSpriteAssets* icons = Global::Assets().PetPropIconAsset();
    return icons ? icons->GetSprite(id) : nullptr;
}

// The reward description of a payload's reward items; empty without any.
std::string RewardDescription(const google::protobuf::RepeatedPtrField<pb::CommonRewardItem>& items) {
    const RewardData reward(&items);
    return PropertyUtils::GetRewardDescription(&reward);
}

// {0} is the CDN address and {1} the image name. Nothing stands between {0} and "img", so the
// address has to bring its own trailing slash.
constexpr const char* NoticeImageFormat = "{0}img/notice/{1}";
// Goes with an empty address into RefreshHeadUrl, for kinds that send no picture of their own; the
// kinds with a notice image pass 2 instead.
constexpr std::int32_t BuiltInHead = 27;

template <class T>
std::shared_ptr<MessageData> Make() {
    return std::make_shared<T>();
}

}  // namespace

// ---- sub-messages ----

std::string SubMessageData::ShowName() const { return Shorten(name, 5); }

std::shared_ptr<engine::assets::Sprite> SubMessageData_Pet::IconSprite() const { return IconOf(petID); }
std::string SubMessageData_GoldFish::MsgContent() const { return Language::GetText("UI.msg.GoldFish", petAddMoney); }
std::string SubMessageData_ElectricEel::MsgContent() const { return Language::GetText("UI.msg.ElectricEelAttack"); }
std::string SubMessageData_Turtle::MsgContent() const {
    // Only 2 selects the turtle's text; every other value, including the 0 of an unset field,
    // reads as a shield.
    return Language::GetText(defenseType == 2 ? "UI.msg.TurtleProtect" : "UI.msg.ShieldProtect");
}
std::string SubMessageData_Octopus::MsgContent() const {
    return StringUtils::Format(FormatText(Language::GetText("UI.msg.Octopus")), std::span<const FormatArg>());
}
std::string SubMessageData_PetStar::MsgContent() const { return Language::GetText("UI.msg.repairBuilding"); }
std::string SubMessageData_Shark::MsgContent() const { return Language::GetText("UI.msg.SharkAttack"); }
std::shared_ptr<engine::assets::Sprite> SubMessageData_MiniShield::IconSprite() const { return IconOf(IconId); }
std::string SubMessageData_MiniShield::MsgContent() const {
    return Language::GetText("UI.msg.miniShieldProtect", ShowName());
}

// Keeps the server's order and skips subtypes it does not know, so the result can be shorter than
// the input: subtypes 1, 9, 100 give a gold fish and a mini shield.
std::vector<std::shared_ptr<SubMessageData>> SubMessageData::ParseSubMessage(
    const google::protobuf::RepeatedPtrField<pb::MessageCenterMessageItemSubMessage>& subMessages) {
    std::vector<std::shared_ptr<SubMessageData>> list;
    for (const pb::MessageCenterMessageItemSubMessage& sub : subMessages) {
        std::shared_ptr<SubMessageData_Pet> pet;
        // Each pet kind leaves its object in `pet` and breaks out to the shared code below the
        // switch. The cases that set no pet must use `continue`, because that shared code
        // dereferences `pet` without a check.
        switch (sub.subtype()) {
            case 1: {
                auto fish = std::make_shared<SubMessageData_GoldFish>();
                fish->petAddMoney = static_cast<std::int32_t>(sub.petaddmoney());
                pet = fish;
                break;
            }
            case 2: {
                auto eel = std::make_shared<SubMessageData_ElectricEel>();
                eel->hasShield = sub.shield() == 1;
                pet = eel;
                break;
            }
            case 3: {
                auto turtle = std::make_shared<SubMessageData_Turtle>();
                turtle->defenseType = sub.dftype();
                pet = turtle;
                break;
            }
            case 4: pet = std::make_shared<SubMessageData_Octopus>(); break;
            case 5: pet = std::make_shared<SubMessageData_PetStar>(); break;
            case 6: pet = std::make_shared<SubMessageData_Shark>(); break;
            // A mini shield has a player's name but no pet id, so it is appended here and skips
            // the shared pet step.
            case 100: {
                auto shield = std::make_shared<SubMessageData_MiniShield>();
                shield->name = sub.name();
                list.push_back(shield);
                continue;
            }
            default: continue;
        }
        pet->petID = static_cast<std::int32_t>(sub.petid());
        list.push_back(pet);
    }
    return list;
}

// ---- the base ----

MessageData::Parsed MessageData::ParseData(
    const google::protobuf::RepeatedPtrField<pb::MessageCenterMessageItem>& messageList, std::uint32_t rspServerTime) {
    // Has to come before the loop: BuildCommon reads ServerTime for each record's age, and would
    // otherwise measure against the previous reply's clock.
    ServerTime = rspServerTime;
    Parsed parsed;
    for (const pb::MessageCenterMessageItem& item : messageList) {
        std::shared_ptr<MessageData> record = Create(item);
        // Counted before the move below, which leaves `record` null, and after Create, so the
        // record is already fully built when asked.
        if (record->CountsAsReward()) ++parsed.systemRewardCount;
        parsed.records.push_back(std::move(record));
    }
    return parsed;
}

// Never returns null. A type without a class becomes a plain MessageData with the "unknown" text
// and is logged rather than dropped, so the records match the reply's items one to one. A new kind
// needs its case here, or it ends up in that default.
std::shared_ptr<MessageData> MessageData::Create(const pb::MessageCenterMessageItem& item) {
    using T = MessageDataType;
    std::shared_ptr<MessageData> record;
    switch (static_cast<MessageDataType>(item.type())) {
        case T::AttackDefense: record = Make<MessageData_AttackDefense>(); break;
        case T::AttackDamage: record = Make<MessageData_AttackDamage>(); break;
        case T::AttackDestroy: record = Make<MessageData_AttackDestroy>(); break;
        case T::Steal: record = Make<MessageData_Steal>(); break;
        case T::SystemMessage: record = Make<MessageData_SystemMessage>(); break;
        case T::PetRepair: record = Make<MessageData_PetRepair>(); break;
        case T::Union: record = Make<MessageData_Union>(); break;
        case T::EmptyPlanet: record = Make<MessageData_EmptyPlanet>(); break;
        case T::InviteReward: record = Make<MessageData_InviteReward>(); break;
        case T::SystemReward1: record = Make<MessageData_SystemReward1>(); break;
        case T::SystemReward2: record = Make<MessageData_SystemReward2>(); break;
        case T::RecallReward: record = Make<MessageData_RecallReward>(); break;
        case T::CanEditReward: record = Make<MessageData_CanEditReward>(); break;
        case T::InviteActionReward: record = Make<MessageData_InviteActionReward>(); break;
        case T::InviteFollowUpReward: record = Make<MessageData_InviteFollowUpReward>(); break;
        case T::FriendHelp: record = Make<MessageData_FriendHelp>(); break;
        case T::Recruitment: record = Make<MessageData_Recruitment>(); break;
        case T::Pet: record = Make<MessageData_Pet>(); break;
        case T::DungeonInvite: record = Make<MessageData_DungeonInvite>(); break;
        case T::DungeonReward: record = Make<MessageData_DungeonReward>(); break;
        case T::Ask: record = Make<MessageData_Ask>(); break;
        default:
            record = Make<MessageData>();
            KTDebug::LogError(LogTag, "Unknow message type : " + std::to_string(item.type()));
            break;
    }
    // The order matters: BuildCommon writes defaults such as InsetKey and MsgContent and fills the
    // sender, which the kinds' Build then replaces or reads. Swapped, the defaults would wipe out
    // the kind's own values.
    record->BuildCommon(item);
    record->Build(item);
    return record;
}

// Sets what all kinds share. A Build override needs to touch only the fields in which its kind
// differs.
void MessageData::BuildCommon(const pb::MessageCenterMessageItem& item) {
    Type = static_cast<MessageDataType>(item.type());
    Id = item.id();
    _friendType = static_cast<std::int32_t>(item.frisrc());
    SenderBaseData = PlayerBaseData(item);
    // Both times come from the server, so a wrong device clock does not distort the age: a reply
    // at 1000 and a message at 940 give 60.
    TimeString = Utils::GetTimeStringBeforeNow(static_cast<std::int64_t>(ServerTime) - item.time());
    InsetKey = "system";
    // Remains visible whenever a kind's Build sets no text, for instance a reward whose
    // description came out empty.
    MsgContent = Language::GetText("UI.msg.unknown");
    // The server sends a remaining time, not a moment, so it is turned into a local deadline once:
    // 3600 received at local time 10000 gives 13600. Anything below 1 means the message does not
    // expire.
    _expireTimestamp = item.expire() >= 1 ? NewDays::LocalTimeStamp() + item.expire() : NoExpireFlag;
    subMessageList = SubMessageData::ParseSubMessage(item.submessagelist());
}

// Never fails towards the caller: Build goes on with the payload's defaults when there is no data
// or it does not decode. Only the second case is logged, as an empty payload is accepted.
void MessageData::DecodePayload(const pb::MessageCenterMessageItem& item, google::protobuf::Message& payload) {
    if (item.specdata().empty()) return;
    if (!payload.ParseFromString(item.specdata())) {
        // A failed parse can leave some fields already filled, so they are cleared to avoid
        // showing half a payload.
        payload.Clear();
        KTDebug::LogError(LogTag, "The payload of message " + std::to_string(item.id()) + " (type " +
                                      std::to_string(item.type()) + ") does not decode; its defaults are shown");
    }
}

std::string MessageData::ShowName() const { return Shorten(SenderBaseData.Name, 5); }
std::string MessageData::GetHandleButtonText() const { return Language::GetText("UI.msg.get"); }
// The default for kinds without their own override: claims the reward by the record's id and type.
void MessageData::OnClickHandleButton(std::function<void(bool)> getRewardCallback) {
    StartClaim(*this, std::move(getRewardCallback));
}

std::string MessageData::CountDownText() const {
    if (_expireTimestamp == NoExpireFlag) return {};
    // Computed anew from the deadline at each call and held at zero once it has passed. With a
    // deadline of 13600, local time 12000 leaves 1600, which is 00:26:40; at 14000 it stays
    // 00:00:00 instead of going negative.
    return Utils::GetCountdownString(std::max<std::int64_t>(0, _expireTimestamp - NewDays::LocalTimeStamp()),
                                     "hh:mm:ss");
}

std::string MessageData::GetIdentityPostfix(bool isSelf, bool isFriend) {
    // Self is tested first, so a record that is both self and friend gets "_self".
    if (isSelf) return "_self";
    return isFriend ? "_friend" : "";
}

// These three kinds show something other than an ordinary player's head: their Build sets a
// SpecialIconKey and puts another name in place of the sender's.
bool MessageData::HeadNeedStarAndBound() const {
    return Type != MessageDataType::Union && Type != MessageDataType::DungeonInvite &&
           Type != MessageDataType::DungeonReward;
}

// ---- the kinds ----

void MessageData_AttackCommon::Build(const pb::MessageCenterMessageItem& item) {
    // Shared by the attack kinds, which differ in the text stem and inset key they supply. The
    // fire type picks the suffix: 1 gives stem + "_Revenge", 2 gives stem + "_friend", anything
    // else the bare stem. Each stem therefore needs all three texts in the language table.
    pb::MessageCenterMessageItemAttackCommon inner;
    DecodePayload(item, inner);
    fireType = inner.firetype();
    InsetKey = _insetKey;
    const std::string stem = _stem;
    switch (fireType) {
        // A revenge names its sender: a friend as such, anyone else by name, so the
        // line never starts with an empty name.
        case 1:
            MsgContent =
                Language::GetText(stem + "_Revenge", IsFriend() ? Language::GetText("Common.YourFriend") : ShowName());
            break;
        case 2: MsgContent = Language::GetText(stem + "_friend", ShowName()); break;
        default: MsgContent = Language::GetText(stem); break;
    }
}

void MessageData_Steal::Build(const pb::MessageCenterMessageItem& item) {
    pb::MessageCenterMessageItemSteal steal;
    DecodePayload(item, steal);
    InsetKey = "steal";
    // The friend suffix only switches the text key; both variants receive the stolen amount as
    // their argument.
    MsgContent = Language::GetText(std::string("UI.msg.steal") + (IsFriend() ? "_friend" : ""), steal.stealmoney());
}

void MessageData_SystemMessage::Build(const pb::MessageCenterMessageItem& item) {
    pb::MessageCenterMessageItemSystemMessage notice;
    DecodePayload(item, notice);
    InsetKey = "speaker";
    // Title and text are taken from the server as they are, without a lookup in the language
    // table, so their language is whatever was sent.
    MsgContent = notice.desc();
    _title = notice.title();
    SenderBaseData.RefreshHeadUrl(StringUtils::Format(NoticeImageFormat, Global::CdnUrl, notice.img()), 2);
}

void MessageData_PetRepair::Build(const pb::MessageCenterMessageItem&) {
    InsetKey = "repair";
    // The player's own data replaces the sender by copy, so later changes to the player do not
    // reach this record. If the user data is not there, the sender named by the message stays.
    if (Global::userData)
        if (std::shared_ptr<PlayerBaseData> self = Global::userData->BaseData()) SenderBaseData = *self;
    MsgContent = Language::GetText("UI.msg.repairBuilding");
}

void MessageData_Union::Build(const pb::MessageCenterMessageItem& item) {
    pb::MessageCenterMessageItemUnion event;
    DecodePayload(item, event);
    // The union's name takes the sender's place, so code that shows the sender's name prints the
    // union instead of a player.
    SenderBaseData.RefreshName(event.familyname());
    MsgContent = UnionEventText(event.sign(), event.position());
    SpecialIconKey = std::to_string(event.icon());
    InsetKey = "union";
}

void MessageData_EmptyPlanet::Build(const pb::MessageCenterMessageItem&) {
    InsetKey = "emptyPlanet";
    // This kind has no payload; head and name are replaced with the built-in head and a fixed
    // text.
    SenderBaseData.RefreshHeadUrl("", BuiltInHead);
    SenderBaseData.RefreshName(Language::GetText("UI.FreeSpins.Boom"));
    MsgContent = Language::GetText("UI.msg.emptyPlanet");
}

void MessageData_InviteReward::Build(const pb::MessageCenterMessageItem&) {
    MsgContent = Language::GetText("UI.msg.inviteSuc");
}
std::string MessageData_InviteReward::GetHandleButtonText() const { return Language::GetText("UI.msg.GoToGetReward"); }
// This reward is claimed by the inviter record's user id through its own call, not by message id
// and type as in the default.
void MessageData_InviteReward::OnClickHandleButton(std::function<void(bool)> getRewardCallback) {
    if (MessageCenterMgr* mgr = MessageCenterMgr::Instance())
        CoroutineProxy::Start(mgr->GetInviteReward(Uid(), std::move(getRewardCallback)));
}

void MessageData_SystemReward1::Build(const pb::MessageCenterMessageItem& item) {
    pb::MessageCenterMessageItemSystemReward reward;
    DecodePayload(item, reward);
    const std::string description = RewardDescription(reward.reward());
    // When TextNeedsDescription is true and the items give no description, the default text from
    // BuildCommon stays. Otherwise the sentence is set, even with an empty description. The
    // condition covers this one assignment; the sender is replaced in either case.
    if (!TextNeedsDescription() || !description.empty())
        MsgContent = Language::GetText("UI.actionBonus.sent", description);
    SenderBaseData.RefreshName(Language::GetText("UI.FreeSpins.Boom"));
    SenderBaseData.RefreshHeadUrl("", BuiltInHead);
}

void MessageData_RecallReward::Build(const pb::MessageCenterMessageItem&) {
    MsgContent = Language::GetText("UI.msg.recallSuc");
}
std::string MessageData_RecallReward::GetHandleButtonText() const { return Language::GetText("UI.msg.GoToGetReward"); }
void MessageData_RecallReward::OnClickHandleButton(std::function<void(bool)> getRewardCallback) {
    // While the recall activity is shown, nothing is claimed here and the callback is never
    // called, so a caller must not wait for it. The claim made on the recall page comes back
    // through MessageCenterMgr::OnRecallRewardClaimed. With the activity hidden that page is no
    // way out, so the ordinary claim runs.
    if (IsActivityShow("callBack")) {
        // The task centre's recall tab takes the claim over; it opens on that tab whatever
        // it is given, so the message centre needs no parameter of the recall feature.
        if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UITaskCenter));
        CloseMessageCenter();
        return;
    }
    StartClaim(*this, std::move(getRewardCallback));
}

void MessageData_CanEditReward::Build(const pb::MessageCenterMessageItem& item) {
    pb::MessageCenterMessageItemCanEditReward reward;
    DecodePayload(item, reward);
    const std::string description = RewardDescription(reward.reward());
    // Without a description the text from BuildCommon stays, while the picture and title below are
    // set regardless.
    if (!description.empty()) MsgContent = Language::GetText("UI.actionBonus.sent", description);
    SenderBaseData.RefreshHeadUrl(StringUtils::Format(NoticeImageFormat, Global::CdnUrl, reward.img()), 2);
    _title = reward.title();
}

void MessageData_InviteActionReward::Build(const pb::MessageCenterMessageItem&) {
    // The name comes from the sender filled in by BuildCommon, shortened like elsewhere in the
    // list.
    MsgContent = Language::GetText("UI.msg.inviteActionSuc", ShowName());
}
std::string MessageData_InviteActionReward::GetHandleButtonText() const {
    return Language::GetText("UI.msg.GoToGetReward");
}
// The parameter is unnamed because no claim starts from here and no result is reported: the tap
// closes the window or, with the activity hidden, shows a tip.
void MessageData_InviteActionReward::OnClickHandleButton(std::function<void(bool)>) {
    if (IsActivityShow("inviteNew")) {
        CloseMessageCenter();
        return;
    }
    TopTip::Show(Language::GetText("E.131500"), 2, {});
}

void MessageData_FriendHelp::Build(const pb::MessageCenterMessageItem& item) {
    // The subtype is part of the text key: subtype 3 reads "WheelHelp.message.3". A new subtype
    // therefore needs a new text, not new code.
    MsgContent = Language::GetText("WheelHelp.message." + std::to_string(item.subtype()));
    // A side effect of parsing: each list that holds such a message sets this flag again, even if
    // the window is never opened.
    if (FriendHelpMgr* help = FriendHelpMgr::Instance()) help->SetNeedNoticeClaim(true);
}
std::string MessageData_FriendHelp::GetHandleButtonText() const { return Language::GetText("UI.DailyTask.btnGo"); }
void MessageData_FriendHelp::OnClickHandleButton(std::function<void(bool)>) {
    // The jump is only started, not awaited, so the window closes without waiting for it to
    // finish.
    CoroutineProxy::Start(JumpInfoHelper::Jump(JumpType::Island));
    CloseMessageCenter();
}

void MessageData_Recruitment::Build(const pb::MessageCenterMessageItem&) {
    // A recruiter the friend list does not hold (yet) is named as the message names them,
    // so the line never starts with an empty name.
    std::string name = SenderBaseData.Name;
    // The friend list's name wins over the one in the message when the sender is found there. It
    // is cut to 4 elements, one fewer than the 5 of ShowName.
    if (FriendMgr* friends = FriendMgr::Instance())
        if (std::shared_ptr<FriendData> sender = friends->GetFriendByUid(SenderBaseData.Uid)) name = sender->Name();
    MsgContent = Language::GetText("UI.Recruitment.Message.ReceiveRecruit", Shorten(name, 4));
    InsetKey = "recruitment";
}

// Sets no text of its own, so MsgContent keeps its default; the pet events themselves are in
// subMessageList, which BuildCommon has already parsed.
void MessageData_Pet::Build(const pb::MessageCenterMessageItem&) { InsetKey = "pet"; }

void MessageData_DungeonInvite::Build(const pb::MessageCenterMessageItem&) {
    InsetKey = "DungeonReward";
    SenderBaseData.RefreshName(Language::GetText("UI.msg.DungeonFriends"));
    SpecialIconKey = "HeadOctopus";
    // Read once while building. If the activity opens or closes later, this record keeps the old
    // answer until a new list is parsed.
    _isOpen = IsActivityShow("dungeon");
    MsgContent = Language::GetText("UI.msg.DungeonNotice", Language::GetText("UI.Dungeon.BossName"));
    // Runs for each invite in each parsed list, so the receiver can be told about the same invite
    // more than once.
    Services::Get<IDungeonMessages>().MarkDungeonInvite();
}
std::string MessageData_DungeonInvite::GetHandleButtonText() const {
    return Language::GetText("UI.msg.DungeonBtnDsc");
}
void MessageData_DungeonInvite::OnClickHandleButton(std::function<void(bool)>) {
    if (!_isOpen) return;
    // No reward claim is sent for an invite, so no claim reply would lower the counter; it is
    // lowered here by hand. The check above keeps a tap on a closed dungeon from changing it.
    if (MessageCenterMgr* mgr = MessageCenterMgr::Instance()) --mgr->systemRewardCount;
    CloseMessageCenter();
    Services::Get<IDungeonMessages>().EnterDungeon(400);
}

void MessageData_DungeonReward::Build(const pb::MessageCenterMessageItem&) {
    InsetKey = "DungeonReward";
    SenderBaseData.RefreshName(Language::GetText("UI.msg.DungeonDefeatBossReward"));
    SpecialIconKey = "HeadOctopus";
    MsgContent = Language::GetText("UI.msg.DungeonReward");
}
std::string MessageData_DungeonReward::GetHandleButtonText() const {
    return Language::GetText("UI.msg.DungeonBtnDsc.Reward");
}
// Asks for the activity at each call, unlike the invite, which remembers the state from when it
// was built.
bool MessageData_DungeonReward::IsShowHandleButton() const { return IsActivityShow("dungeon"); }
void MessageData_DungeonReward::OnClickHandleButton(std::function<void(bool)>) {
    // The window is closed before the dungeon is entered, the same order as for the invite; the
    // callback stays uncalled.
    CloseMessageCenter();
    Services::Get<IDungeonMessages>().EnterDungeon(401);
}

void MessageData_Ask::Build(const pb::MessageCenterMessageItem& item) {
    pb::MessageCenterMessageItemAsk ask;
    DecodePayload(item, ask);
    SenderBaseData.RefreshName(Language::GetText("UI.msg.askTitle"));
    SenderBaseData.RefreshHeadUrl("", BuiltInHead);
    MsgContent = Language::GetText("UI.msg.askContent");
    // Empty when the message brought no payload or one that does not decode, so users of the
    // address have to expect an empty string.
    askUrl = ask.askurl();
}

}  // namespace game

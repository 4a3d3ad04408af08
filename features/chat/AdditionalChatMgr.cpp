/*
 * Sends chat messages that carry a JSON extra, rebuilds the extra from a message and acts on a tap
 * on it. A send method packs its data with the CreateJson of an extra class and gives MyChatMgr a
 * text together with that object; CreateExtraInfo later picks the class again from the
 * ExtraChatType number. ExtraClickToSkip takes the rebuilt object to the union or dungeon service.
 * Without a MyChatMgr instance the sends do nothing.
 */
#include "features/chat/AdditionalChatMgr.h"

#include <nlohmann/json.hpp>

#include "features/chat/ChatText.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "features/chat/ChatPeers.h"
#include "features/chat/IChatDungeon.h"
#include "features/chat/MyChatMgr.h"
#include "features/reward/PropertyUtils.h"
#include "state/Global.h"

namespace game {

void AdditionalChatMgr::SendUnionGroup(ChatRoomType roomType) {
    MyChatMgr* chat = MyChatMgr::Instance();
    if (!chat) return;
    const ChatUnionCard card = Services::Get<IChatUnion>().OwnUnion();
    const Json append = UnionGroupExtra::CreateJson(card.name, card.groupId);
    chat->SendMessageRoom(roomType, ChatText("UnionChat.UnionGroup.tips.msg"), &append);
}

void AdditionalChatMgr::SendNormalMsg(ChatRoomType roomType, const std::string& msg) {
    if (MyChatMgr* chat = MyChatMgr::Instance()) chat->SendMessageRoom(roomType, msg);
}

void AdditionalChatMgr::SendDungeonHelp(ChatRoomType roomType, const std::string& dungeonId, std::int32_t remainHp,
                                        std::int32_t totalHp) {
    MyChatMgr* chat = MyChatMgr::Instance();
    if (!chat) return;
    // The sender's own id goes out as the extra's friendId; without user data it is 0.
    const UserId self = Global::userData ? Global::userData->uid : 0;
    const Json append = DungeonHelpExtra::CreateJson(dungeonId, self, remainHp, totalHp);
    chat->SendMessageRoom(roomType, ChatText("UnionChat.DungeonHelp.tips.msg"), &append);
}

// Both recruit messages use this object, so a room and a friend get the same fields, read from the
// union at the moment of sending.
Json AdditionalChatMgr::RecruitJson() {
    const ChatUnionCard card = Services::Get<IChatUnion>().OwnUnion();
    return UnionRecruitExtra::CreateJson(card.id, card.name, card.level, card.joinOp, card.memberCount);
}

namespace {
// The recruit message's text: the union's name, then the recruit line; a line that has
// a place for the name (as the recruit card reads it) takes the name there instead, so
// the friend never reads an unfilled place.
std::string RecruitText(const Json& append) {
    const std::string name = JsonUtils::GetString(append, "name");
    const std::string line = ChatText("UnionRecruit.mssage.msg");
    // With the name Nova, the line "{0} is recruiting" gives "Nova is recruiting"; a line without
    // a place is joined to the name directly, with no space added between them.
    if (line.find("{0}") != std::string::npos) return ChatText("UnionRecruit.mssage.msg", name);
    return name + line;
}
}  // namespace

void AdditionalChatMgr::SendUnionRecruit(ChatRoomType roomType) {
    MyChatMgr* chat = MyChatMgr::Instance();
    if (!chat) return;
    const Json append = RecruitJson();
    chat->SendMessageRoom(roomType, RecruitText(append), &append);
}

void AdditionalChatMgr::SendUnionRecruit(UserId uid) {
    MyChatMgr* chat = MyChatMgr::Instance();
    if (!chat) return;
    const Json append = RecruitJson();
    chat->SendMessagePersonal(RecruitText(append), uid, &append);
}

// The room is fixed to the union's. The text names the property but not num, which travels in the
// extra.
void AdditionalChatMgr::SendUnionDotationMsg(const UnionDotationExtraMsg::Param& param, std::int32_t num) {
    MyChatMgr* chat = MyChatMgr::Instance();
    if (!chat) return;
    const Json append = UnionDotationExtraMsg::CreateJson(param, num);
    const std::string text =
        ChatText("Union.Dotation.Chat.Content", PropertyUtils::GetPropertyNameText(param.propName, param.subKey)) +
        ChatText("Chat.Tips.Upgrade");
    chat->SendMessageRoom(ChatRoomType::Union, text, &append);
}

// A new kind needs its case here, or its messages are read without an extra.
std::shared_ptr<ExtraInfo> AdditionalChatMgr::CreateExtraInfo(const Json& json) {
    if (!json.is_object()) return nullptr;
    switch (static_cast<ExtraChatType>(JsonUtils::GetInt(json, "ExtraChatType"))) {
        case ExtraChatType::UnionGroup: return std::make_shared<UnionGroupExtra>(json);
        case ExtraChatType::DungeonHelp: return std::make_shared<DungeonHelpExtra>(json);
        case ExtraChatType::UnionRecruit: return std::make_shared<UnionRecruitExtra>(json);
        case ExtraChatType::UnionDotation: return std::make_shared<UnionDotationExtraMsg>(json);
        default: return nullptr;
    }
}

// The casts are unchecked and rely on Type, which the constructors in ChatExtras.cpp set to match
// the class. Null is accepted, so a result of CreateExtraInfo can be passed on without a test. A
// UnionDotation extra falls to default, so a tap on it does nothing here.
void AdditionalChatMgr::ExtraClickToSkip(const ExtraInfo* info) {
    if (!info) return;
    switch (info->Type) {
        case ExtraChatType::UnionGroup:
            Services::Get<IChatUnion>().JoinGroupFromChat(static_cast<const UnionGroupExtra*>(info)->GroupId);
            break;
        case ExtraChatType::UnionRecruit:
            Services::Get<IChatUnion>().JoinUnionFromRecruit(*static_cast<const UnionRecruitExtra*>(info));
            break;
        case ExtraChatType::DungeonHelp: Services::Get<IChatDungeon>().OpenDungeonHelp(); break;
        default: break;
    }
}

}  // namespace game

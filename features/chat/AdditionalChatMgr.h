#pragma once
// Builds and sends the chat messages that carry an extra, reads the extra of a delivered
// message, and handles a tap on an extra's button. The union's part comes through
// IChatUnion (ChatPeers.h).

#include <cstdint>
#include <memory>
#include <string>

#include "core/PlainSingleton.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/ChatRecords.h"

namespace game {

class AdditionalChatMgr : public PlainSingleton<AdditionalChatMgr, Handout::Reference> {
public:
    void SendUnionGroup(ChatRoomType roomType);
    void SendNormalMsg(ChatRoomType roomType, const std::string& msg);
    // The dungeon's id and boss hit points come from the dungeon event.
    void SendDungeonHelp(ChatRoomType roomType, const std::string& dungeonId, std::int32_t remainHp, std::int32_t totalHp);
    void SendUnionRecruit(ChatRoomType roomType);
    void SendUnionRecruit(UserId uid);
    void SendUnionDotationMsg(const UnionDotationExtraMsg::Param& param, std::int32_t num);

    // The extra of an "append" object; null for kind 0, 3, 5, a missing kind or any other.
    static std::shared_ptr<ExtraInfo> CreateExtraInfo(const Json& json);
    void ExtraClickToSkip(const ExtraInfo* info);

private:
    static Json RecruitJson();
};

}  // namespace game

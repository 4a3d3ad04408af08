// Fuzzes the features' push handlers behind the push table: the managers that handle
// pushes are made as the game makes them (each registers its kinds when it wakes), then
// a received frame is dispatched and a frame runs. The first input byte chooses how the
// rest becomes a frame:
//   0: the rest is the frame text;
//   1: a frame of the kind the second byte picks among those handled, the rest after it
//      its "message" read as JSON (or as the text it is);
//   2: the same kind's frame with the rest's Base64 as its "message" (the kinds that
//      carry a protobuf payload).
// A frame that is not JSON is dropped, as the push client drops it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/JsonParse.h"
#include "features/activity/invite/InviteMgr.h"
#include "features/attack/FriendHelpMgr.h"
#include "features/attack/StealController.h"
#include "features/card/GuardCardMgr.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "features/island/scene/IslandPushes.h"
#include "features/main/entrance/ServerNotices.h"
#include "features/reward/RewardMgr.h"
#include "features/shop/LocalPayManager.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/union/UnionManager.h"
#include "features/union/target/UnionTargetSession.h"
#include "net/Base64.h"
#include "net/PushDispatch.h"

namespace {

using game::Json;

const std::vector<std::string>& Kinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> out;
        for (std::string_view kind :
             {game::BroadcastMsgType::Fire, game::BroadcastMsgType::Steal, game::BroadcastMsgType::CKChange,
              game::BroadcastMsgType::NewMessage, game::BroadcastMsgType::ServerMsg, game::BroadcastMsgType::ReLogin,
              game::BroadcastMsgType::FrdHelp, game::BroadcastMsgType::Online, game::BroadcastMsgType::GuardCard,
              game::BroadcastMsgType::TradeSend, game::BroadcastMsgType::TradeExchange,
              game::BroadcastMsgType::LocalPayReward, game::BroadcastMsgType::LocalPayFailed,
              game::BroadcastMsgType::AddAsset, game::BroadcastMsgType::Architecture, game::BroadcastMsgType::Family,
              game::BroadcastMsgType::FamilyTreeScore, game::BroadcastMsgType::Invite})
            out.emplace_back(kind);
        return out;
    }();
    return kinds;
}

engine::Engine& Game() {
    static engine::Engine* engine = [] {
        engine::Console::SetStderrEnabled(false);
        auto* e = new engine::Engine();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<game::FriendMgr>();
        managers->AddComponent<game::TradeSystemMgr>();
        managers->AddComponent<game::GuardCardMgr>();
        managers->AddComponent<game::MessageCenterMgr>();
        managers->AddComponent<game::RewardMgr>();
        managers->AddComponent<game::LocalPayManager>();
        managers->AddComponent<game::ServerNotices>();
        managers->AddComponent<game::IslandPushes>();
        managers->AddComponent<game::FriendHelpMgr>();
        managers->AddComponent<game::StealController>();
        managers->AddComponent<game::UnionManager>();
        managers->AddComponent<game::UnionTargetSession>();
        managers->AddComponent<game::activity::InviteMgr>();
        e->RunFrame();
        return e;
    }();
    return *engine;
}

std::string Frame(const std::uint8_t* data, std::size_t size) {
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 3 == 0) return rest;
    const std::string& kind = Kinds()[(rest.empty() ? 0 : static_cast<unsigned char>(rest[0])) % Kinds().size()];
    const std::string payload = rest.empty() ? rest : rest.substr(1);
    Json message;
    if (data[0] % 3 == 1) {
        message = engine::TryParseJson<Json>(payload);
        if (message.is_discarded()) message = payload;
    } else {
        message = game::Base64::Encode(payload);
    }
    return Json{{"msgType", kind}, {"message", std::move(message)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = Game();
    if (size == 0) return 0;
    const Json frame = engine::TryParseJson<Json>(Frame(data, size));
    if (frame.is_discarded()) return 0;
    game::PushDispatch::Dispatch(frame);
    engine.RunFrame();
    return 0;
}

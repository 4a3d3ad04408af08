// Fuzzes what a received push frame goes through: the JSON parse of the frame and its
// "msgType", then the dispatch with its first steps (the Base64 protobuf payloads of
// "Fire", "Steal" and "CKChange", the amounts of "localPayReward"). The first input
// byte chooses how the rest becomes a frame, so that mutations reach the payload
// decoders behind the JSON:
//   0: the rest is the frame text;
//   1: a "Fire", "Steal" or "CKChange" frame (by the second byte) whose "message" is
//      the Base64 of the rest;
//   2: a "localPayReward" frame whose "message" is the rest read as JSON.
// A frame that is not JSON ends one input, as the socket base's parse ends one frame.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/JsonUtils.h"
#include "engine/Console.h"
#include "engine/JsonParse.h"
#include "interface.pb.h"
#include "net/Base64.h"
#include "net/PushDispatch.h"

namespace {

using game::Json;
using game::PushDispatch;

void Setup() {
    static const bool done = [] {
        static const int owner = 0;  // the handlers stay for the whole run
        engine::Console::SetStderrEnabled(false);
        PushDispatch::RegisterFire([](const Json&, const pb::BroadcastFired& m) { (void)m.ByteSizeLong(); }, &owner);
        PushDispatch::RegisterSteal([](const Json&, const pb::BroadcastStolen& m) { (void)m.ByteSizeLong(); }, &owner);
        PushDispatch::RegisterCKChange([](const Json&, const pb::BroadcastCKChange& m) { (void)m.ByteSizeLong(); }, &owner);
        PushDispatch::Register(game::BroadcastMsgType::LocalPayReward, [](const Json& frame) { (void)frame.dump(); }, &owner);
        PushDispatch::Register(game::BroadcastMsgType::Online, [](const Json& frame) {
            (void)game::JsonUtils::GetLong(frame, "uid");
            (void)game::JsonUtils::GetString(frame, "type");
        }, &owner);
        return true;
    }();
    (void)done;
}

std::string Frame(const std::uint8_t* data, std::size_t size) {
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: return rest;
        case 1: {
            static constexpr const char* kinds[] = {"Fire", "Steal", "CKChange"};
            const char* kind = kinds[rest.empty() ? 0 : static_cast<unsigned char>(rest[0]) % 3];
            const std::string payload = rest.empty() ? rest : rest.substr(1);
            return Json{{"msgType", kind}, {"message", game::Base64::Encode(payload)}}.dump();
        }
        default: {
            Json message = engine::TryParseJson<Json>(rest);
            if (message.is_discarded()) message = rest;
            return Json{{"msgType", "localPayReward"}, {"message", std::move(message)}}.dump(
                -1, ' ', false, Json::error_handler_t::replace);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup();
    if (size == 0) return 0;
    // As the push client reads a frame: a parse that fails drops it.
    const Json frame = engine::TryParseJson<Json>(Frame(data, size));
    if (frame.is_discarded()) return 0;
    (void)game::JsonUtils::GetString(frame, "msgType");
    PushDispatch::Dispatch(frame);
    return 0;
}

// Fuzzes the request layer's reply decoders (JSON form replies, bare protobuf replies,
// envelope replies by command and by path) and the reader of request envelopes. The
// first input byte picks the path and the options; with its encryption bit the rest is
// encrypted first, so that mutated plain text reaches the decoders behind decryption,
// and with the raw bit it is handed over as the (mostly undecryptable) reply text.

#include <cstddef>
#include <span>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/AESUtils.h"
#include "core/KTDebug.h"
#include "engine/Console.h"
#include "net/Base64.h"
#include "net/HTTPCallbackDecoder.h"
#include "net/ProtocolHelper.h"

namespace {

constexpr std::string_view kKey = "0123456789abcdef";
constexpr const char* kPaths[] = {"gateway/rpc",  "account/check",           "account/login",    "guardCard/info",
                                  "activity/get", "watchGo/pass/receiveAll", "userfriend/send/", "family/rank"};

std::string Encrypt(std::string_view plain) {
    auto cipher = game::AESUtils::EnCrypt(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()), kKey);
    if (!cipher) return {};
    return game::Base64::Encode(std::string_view(reinterpret_cast<const char*>(cipher->data()), cipher->size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Console::SetStderrEnabled(false);
        game::KTDebug::EnableDebugLog(true);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view path = kPaths[mode & 7];
    const bool encrypt = (mode & 0x10) != 0;
    const bool raw = (mode & 0x80) != 0;

    std::string body = encrypt && !raw ? Encrypt(input) : std::string(input);
    game::HTTPCallbackDecoder::Reply reply;
    reply.gameUrl = path;
    reply.url = "https://fuzz.invalid/m/";
    reply.sendParam = [] { return std::string_view("fuzz"); };
    reply.body = body;
    reply.useSymCrypt = encrypt || raw;
    reply.symCryptKey = kKey;
    reply.processErrorCodeByDefault = (mode & 0x20) != 0;

    auto& decoder = *game::HTTPCallbackDecoder::Instance();
    auto decoded =
        (mode & 0x40) != 0 || path == "userfriend/send/" ? decoder.JsonDecode(reply) : decoder.ProtoDecode(reply);
    if (decoded.proto) (void)game::ProtocolHelper::ToString(decoded.proto.get(), mode & 3);
    if (decoded.json) (void)decoded.json->dump(-1, ' ', false, game::Json::error_handler_t::replace);
    std::int32_t cmd = 0;
    (void)decoder.GetRpcReqDecode(path, input, cmd);
    return 0;
}

// Fuzzes how the devserver reads a request, with every feature's handlers registered and
// a player signed in, answered in-process (Server::Answer: the routes and handlers, no
// socket). The first input byte chooses how the rest becomes a request:
//   0: a form post to the game path the second byte picks, the rest its body;
//   1: a remote call ("gateway/rpc") of the command the second and third bytes pick,
//      from the signed-in player with a sequence number, the rest its body;
//   2: a control route's request, the route the second byte picks, the rest its body;
//   3: a game path and query from the rest's first line, its other lines the body.
// Whatever the bytes, a request is answered or refused with a status; nothing crashes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "cmd.pb.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "rpc.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"

namespace {

struct Servers {
    engine::VirtualClock clock;
    devserver::Server server{[this] {
        devserver::Server::Options options;
        options.clock = &clock;
        return options;
    }()};
    devserver::GameApi api{server, {.symKey = "00112233445566778899aabbccddeeff"}};
    devserver::AccountLogin login{api, {}};
    devserver::PushServer push;
    devserver::FeatureServers features{server, api, push, {}, &login};
    Servers() { devserver::RegisterFeatures(features); }
};

Servers& Get() {
    static Servers* servers = [] {
        engine::Console::SetStderrEnabled(false);
        return new Servers();
    }();
    return *servers;
}

constexpr const char* kFormPaths[] = {
    "account/login", "account/check", "game/update/", "userplanet/protect/", "backUser/protectReward",
    "userfriend/field/", "tradeSystem/send", "guardCard/send", "family/secondInfo", "family/sendReport",
    "pic/send/", "slingshot/send/", "message/list"};
constexpr const char* kControlRoutes[] = {
    "/dev/login", "/dev/slot/plays", "/dev/slot/fail", "/dev/slot/recover", "/dev/island/operations",
    "/dev/island/shields", "/dev/island/upgrade", "/dev/island/protect", "/dev/card/state", "/dev/card/push",
    "/dev/union/push"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Servers& s = Get();
    if (size < 3) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    devserver::Request request;
    request.method = "POST";
    request.headers = {{"Vusk-Uid", "1001"}};
    switch (data[0] % 4) {
        case 0:
            request.path = s.api.Root() + kFormPaths[data[1] % std::size(kFormPaths)];
            request.body = rest;
            break;
        case 1: {
            const google::protobuf::EnumDescriptor* commands = pb::CMD_descriptor();
            pb::Rpc rpc;
            rpc.mutable_head()->set_cmd(commands->value((data[1] << 8 | data[2]) % commands->value_count())->number());
            rpc.mutable_head()->set_uid("1001");
            rpc.mutable_head()->set_seq(static_cast<std::int32_t>(size));
            rpc.set_body(rest);
            request.path = s.api.Root() + "gateway/rpc";
            request.body = "rpcData=" + devserver::GameApi::Base64Encode(rpc.SerializeAsString());
            break;
        }
        case 2:
            request.path = kControlRoutes[data[1] % std::size(kControlRoutes)];
            request.method = data[2] % 2 ? "POST" : "GET";
            request.body = rest;
            break;
        default: {
            const std::size_t line = rest.find('\n');
            const std::string target = rest.substr(0, line);
            const std::size_t mark = target.find('?');
            request.path = s.api.Root() + target.substr(0, mark);
            if (mark != std::string::npos) request.query = target.substr(mark + 1);
            request.body = line == std::string::npos ? std::string() : rest.substr(line + 1);
            break;
        }
    }
    (void)s.server.Answer(request).status;
    return 0;
}

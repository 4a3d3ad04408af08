#pragma once
// The remote calls of one command a test's game API received, decoded as their request
// messages, in order.

#include <cstdint>
#include <vector>

#include "tools/devserver/GameApi.h"

namespace game::test {

template <class Req>
std::vector<Req> RpcRequests(const devserver::GameApi& api, std::int32_t cmd) {
    std::vector<Req> out;
    for (const devserver::GameCall& call : api.Calls("gateway/rpc")) {
        if (call.cmd != cmd) continue;
        out.emplace_back().ParseFromString(call.body);
    }
    return out;
}

}  // namespace game::test

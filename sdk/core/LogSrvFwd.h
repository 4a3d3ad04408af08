#pragma once
// The log server's messages, declared for headers that only pass them by reference or
// pointer (their definitions come with the generated protocol).

namespace kestrune::pivotra::proto {
class LogSrvLoginReq;
class LogSrvLoginRsp;
class LogSrvPullReq;
class LogSrvPullRsp;
}  // namespace kestrune::pivotra::proto

#pragma once
// A fixture world: the state a run starts from, as the control requests ("/dev/...")
// that set it up, applied to the server in-process before it listens. A world file is
//
//   {"about": "what the world holds",
//    "requests": [{"path": "/dev/union/set", "body": {"uid": 1002, "position": 4}},
//                 {"method": "GET", "path": "/dev/login"}, ...]}
//
// (method POST unless given; a body that is not a string is sent as its JSON text).
// Every request must be answered with a 2xx status, or the world is refused: a world
// that no longer fits its handlers fails at the start, not halfway through a run.

#include <cstddef>
#include <string>

namespace devserver {

class Server;

// Applies the world's requests in order; returns how many. Throws std::runtime_error
// naming the request that failed, or the text that does not parse.
std::size_t ApplyWorld(Server& server, const std::string& worldText);
// The same for a world file; throws when it cannot be read.
std::size_t ApplyWorldFile(Server& server, const std::string& path);

}  // namespace devserver

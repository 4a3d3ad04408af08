#pragma once
// The faults after which a client cannot know whether the server applied its call: the
// call reached the handler, but no readable reply came back. Fault tests run a tap under
// each, with the game API's de-duplication off, and check that the server applied it
// once and that the client shows what the server holds.
//
//   for (LostReply fault : kLostReplies) {
//       LoseNextReply(*api_, "family/exchange", fault);
//       ... tap, then compare with the server's state
//   }

#include <ostream>
#include <string_view>

#include "tools/devserver/GameApi.h"

namespace devserver {

enum class LostReply {
    HeldPastTimeout,  // handled, its reply held past any client's time-out
    CutMidBody,       // handled, its reply cut halfway through the body
    Garbage,          // handled, answered with bytes that are no reply
    Empty,            // handled, answered with an empty body
    NotBase64,        // handled, answered with text that is not Base64
};

inline constexpr LostReply kLostReplies[] = {LostReply::HeldPastTimeout, LostReply::CutMidBody, LostReply::Garbage,
                                             LostReply::Empty, LostReply::NotBase64};

inline constexpr std::string_view Name(LostReply fault) {
    switch (fault) {
        case LostReply::HeldPastTimeout: return "HeldPastTimeout";
        case LostReply::CutMidBody: return "CutMidBody";
        case LostReply::Garbage: return "Garbage";
        case LostReply::Empty: return "Empty";
        case LostReply::NotBase64: return "NotBase64";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& os, LostReply fault) { return os << Name(fault); }

// Longer than any time-out a client call takes.
inline constexpr double kHeldSeconds = 60;

// The next call of `path` (a form path, or "gateway/rpc") is handled and its reply lost
// so; the API stops answering repeats from its memory, so a second attempt would be
// applied again.
inline void LoseNextReply(GameApi& api, std::string_view path, LostReply fault) {
    api.SetDeduplication(false);
    switch (fault) {
        case LostReply::HeldPastTimeout: api.Inject(path, Fault::Delay(kHeldSeconds)); break;
        case LostReply::CutMidBody: api.Inject(path, Fault::CutBody()); break;
        case LostReply::Garbage: api.Corrupt(std::string(path), ReplyFault::GarbageProto); break;
        case LostReply::Empty: api.Corrupt(std::string(path), ReplyFault::EmptyBody); break;
        case LostReply::NotBase64: api.Corrupt(std::string(path), ReplyFault::NotBase64); break;
    }
}

}  // namespace devserver

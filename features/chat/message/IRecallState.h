#pragma once
// What the message centre's "NewMessage" push asks of the recall activity, which sits
// above the message centre: a recall-reward push (user message type 104) while "callBack"
// shows resets the recall state, so the recall page asks for its list again.

#include <string_view>

namespace game {

class IRecallState {
public:
    static constexpr std::string_view ServiceName = "IRecallState";
    static IRecallState& Null();
    virtual ~IRecallState() = default;
    // RecallMgr.ResetData.
    virtual void ResetData() = 0;
};

}  // namespace game

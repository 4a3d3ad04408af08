#pragma once
// A chat row that shows a message's structured extra. The view hands it the message and
// the room kind it fills the row for (a ChatRoomType in the std::any).

#include <any>
#include <memory>

namespace game {

class ChatMsg;

class IChatExtraInfo {
public:
    virtual ~IChatExtraInfo() = default;
    virtual void SetExtraInfo(const std::shared_ptr<ChatMsg>& info, const std::any& obj) = 0;
};

}  // namespace game

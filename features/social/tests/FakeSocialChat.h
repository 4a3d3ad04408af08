#pragma once
// The chat as the social screens ask it: an unread private chat when `unread`, no gender
// known, nothing else kept.

#include <cstdint>
#include <optional>

#include "features/social/SocialPeers.h"

namespace game::test {

class FakeSocialChat final : public ISocialChat {
public:
    bool HasNewChat() override { return unread; }
    std::optional<std::int32_t> sex() override { return std::nullopt; }
    void SetSex(std::int32_t) override {}
    void CleanSomeMsgRecord() override {}
    bool unread = false;
};

}  // namespace game::test

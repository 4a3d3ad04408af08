#include "core/Services.h"
#include "features/chat/ChatPeers.h"

namespace game {

namespace {

class NullUnion final : public IChatUnion {
public:
    void JoinUnionChatRoom() override { Services::LogMissing(ServiceName, "JoinUnionChatRoom"); }
    bool IsHaveUnion() override {
        Services::LogMissing(ServiceName, "IsHaveUnion");
        return false;
    }
    std::int32_t OwnPosition() override {
        Services::LogMissing(ServiceName, "OwnPosition");
        return 0;
    }
    void LogUnionChat(std::int64_t) override { Services::LogMissing(ServiceName, "LogUnionChat"); }
    ChatUnionCard OwnUnion() override {
        Services::LogMissing(ServiceName, "OwnUnion");
        return {};
    }
    void JoinGroupFromChat(const std::string&) override { Services::LogMissing(ServiceName, "JoinGroupFromChat"); }
};

}  // namespace

IChatUnion& IChatUnion::Null() {
    static NullUnion instance;
    return instance;
}

ISLAND_SERVICE(IChatUnion);

}  // namespace game

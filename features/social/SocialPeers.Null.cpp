#include "core/Services.h"
#include "features/social/SocialPeers.h"

namespace game {

namespace {

class NullUnion final : public ISocialUnion {
public:
    bool IsInUnion() override {
        Services::LogMissing(ServiceName, "IsInUnion");
        return false;
    }
    std::int32_t UnionId() override {
        Services::LogMissing(ServiceName, "UnionId");
        return 0;
    }
};

class NullChat final : public ISocialChat {
public:
    bool HasNewChat() override {
        Services::LogMissing(ServiceName, "HasNewChat");
        return false;
    }
    std::optional<std::int32_t> sex() override {
        Services::LogMissing(ServiceName, "sex");
        return std::nullopt;
    }
    void SetSex(std::int32_t) override { Services::LogMissing(ServiceName, "SetSex"); }
    void CleanSomeMsgRecord() override { Services::LogMissing(ServiceName, "CleanSomeMsgRecord"); }
};

}  // namespace

ISocialUnion& ISocialUnion::Null() {
    static NullUnion instance;
    return instance;
}

ISocialChat& ISocialChat::Null() {
    static NullChat instance;
    return instance;
}

ISLAND_SERVICE(ISocialUnion);
ISLAND_SERVICE(ISocialChat);

}  // namespace game

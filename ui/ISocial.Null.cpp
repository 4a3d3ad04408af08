/*
 * Answers social requests while no social feature does, logging each call as missing. Most methods
 * change nothing or return an empty result; the friend badge is hidden, and the name search still
 * works on lower-cased text.
 */
#include "ui/ISocial.h"

#include <cctype>

#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"

namespace game {

namespace {

std::string Lower(std::string text) {
    // The cast matters: std::tolower is undefined for negative values, which the bytes of
    // non-ASCII text are where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class NullSocial final : public ISocial {
public:
    bool HasFriendExceptUnion(std::int64_t) override {
        Services::LogMissing(ServiceName, "HasFriendExceptUnion");
        return false;
    }
    void SetHeadPicture(engine::GameObject&, const std::string&) override {
        Services::LogMissing(ServiceName, "SetHeadPicture");
    }
    void SetHeadFrameSprite(std::int32_t, engine::ui::Image*) override {
        Services::LogMissing(ServiceName, "SetHeadFrameSprite");
    }
    void SetHeadStarBarSprite(std::int32_t, engine::ui::Image*) override {
        Services::LogMissing(ServiceName, "SetHeadStarBarSprite");
    }
    std::optional<engine::Color> StarNumColor(std::int32_t) override {
        Services::LogMissing(ServiceName, "StarNumColor");
        return std::nullopt;
    }
    // Nobody is a platform friend without the feature.
    void SetFriendSrcIcon(engine::GameObject& badge, bool) override {
        Services::LogMissing(ServiceName, "SetFriendSrcIcon");
        badge.SetActive(false);
    }
    std::shared_ptr<engine::assets::Sprite> GetSexIcon(std::int32_t) override {
        Services::LogMissing(ServiceName, "GetSexIcon");
        return nullptr;
    }
    // Without the feature only ASCII letters fold.
    bool NameContains(const std::string& name, const std::string& keyword) override {
        Services::LogMissing(ServiceName, "NameContains");
        // "NN" is found in "Anna" because both sides are lowered first. An empty keyword matches
        // every name, as find then returns 0.
        return Lower(name).find(Lower(keyword)) != std::string::npos;
    }
};

}  // namespace

ISocial& ISocial::Null() {
    static NullSocial null;
    // Registered once, on the first call; the reset needs NullSocial to stay assignable.
    [[maybe_unused]] static const bool joined = ProcessState::Join("ISocial::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(ISocial);

}  // namespace game

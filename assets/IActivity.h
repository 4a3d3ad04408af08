#pragma once
// What the asset layer asks of the activity centre. Until it provides it, there is no
// activity.

#include <string_view>

namespace game {

class IActivity {
public:
    static constexpr std::string_view ServiceName = "IActivity";
    static IActivity& Null();
    virtual ~IActivity() = default;

    // The activity table holds exactly that id.
    virtual bool HasActivity(std::string_view activityId) = 0;
    // The activity exists and is active.
    virtual bool IsActivityShow(std::string_view activityId, bool ignoreCase) = 0;
};

}  // namespace game

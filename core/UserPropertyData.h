#pragma once
// One countable property of the player (coins, energy, stars, ...) under its server
// key: the real value, the latest total the client knows, and the value on show, which
// trails the real one while a reward is being presented. Every change of the real value
// is announced before ("BeforePropertyChanged"), every change of the shown value after
// ("AfterPropertyChanged_<key>", the new shown value as payload).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/EventNames.h"
#include "core/JsonUtils.h"

namespace game {

// Payload of "BeforePropertyChanged".
struct ValueChangedInfo {
    std::string Type;  // the property key, such as "tili"
    std::int64_t OriginValue = 0;
    std::int64_t TargetValue = 0;
    std::int64_t Increment() const { return TargetValue - OriginValue; }
};

// What a property asks of the reward display: whether a reward is on show, and where a
// value set meanwhile waits until the presentation ends. Unprovided: nothing is on show,
// so every value applies at once.
class IPropertyDeferral {
public:
    static constexpr std::string_view ServiceName = "IPropertyDeferral";
    static IPropertyDeferral& Null();
    virtual ~IPropertyDeferral() = default;

    virtual bool IsDisplayingReward() const = 0;
    // Keeps `action(targetValue)` for the key until the display finishes, replacing an
    // earlier one of the key.
    virtual void RegisterResumePropValueAction(const std::string& propertyKey, std::int64_t targetValue,
                                               std::function<void(std::int64_t)> action) = 0;
};

class UserPropertyData : public std::enable_shared_from_this<UserPropertyData> {
public:
    using ValueShowFormatDelegate = std::function<std::string(std::int64_t)>;

    UserPropertyData(std::string key, std::int64_t value);
    // Both values from the member named `key` (0 when absent).
    UserPropertyData(const Json& json, std::string key);
    virtual ~UserPropertyData() = default;

    const std::string& Key() const { return _propertyKey; }
    const TypedOwnedEventName<std::int64_t>& ChangeValueEventName() const { return _changeValueEventName; }

    std::int64_t RealValue() const { return _realValue; }
    // Raises "BeforePropertyChanged" (origin = the shown value) before a changed value
    // is stored; the shown value stays.
    void set_RealValue(std::int64_t value);
    std::int64_t ValueOnShow() const { return _valueOnShow; }
    void set_ValueOnShow(std::int64_t value) { _valueOnShow = value; }
    std::int64_t ShowValue() const { return _valueOnShow; }

    virtual std::int64_t Value() const { return _realValue; }
    // SyncRealValue, and when it applied, the shown value catches up.
    virtual void set_Value(std::int64_t value);
    std::int32_t ValueInt() const { return static_cast<std::int32_t>(Value()); }
    std::string ValueText() const;

    // While a reward is on show the value waits (the last one per key wins) and the
    // result is false; otherwise it becomes the real value.
    bool SyncRealValue(std::int64_t value);
    // Copies the real value into the shown one and announces it, when they differ.
    void ResumeValueOnShow();
    // Real and shown value at once, never deferred.
    void ForceResumeValue(std::int64_t value);

    // A shown reward of this property: its number joins the real value and the value on
    // show catches up. Rewards of other properties are ignored.
    void SyncValueOnShowByReward(std::string_view propertyKey, std::int64_t num);

    static TypedOwnedEventName<std::int64_t> GetPropertyChangeEventName(std::string_view propertyKey);

protected:
    void SetupConfig();

private:
    std::int64_t _realValue = 0;
    std::int64_t _valueOnShow = 0;
    std::string _propertyKey;
    TypedOwnedEventName<std::int64_t> _changeValueEventName;
    ValueShowFormatDelegate _valueShowFormat;
};

// Stars: the device also remembers the last total set, per login kind ("Guest.star" or
// "Facebook.star").
class UserPropertyData_Star : public UserPropertyData {
public:
    static constexpr const char* GuestPrefsKey = "Guest.star";
    static constexpr const char* FacebookPrefsKey = "Facebook.star";

    explicit UserPropertyData_Star(std::int32_t starNum);
    std::int64_t Value() const override { return RealValue(); }
    void set_Value(std::int64_t value) override;
};

}  // namespace game

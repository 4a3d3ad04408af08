/*
 * Moves a property's new total from the caller to the real value and then to the shown value,
 * raising an event at each step. set_Value asks the deferral service first: with no reward on show
 * both values change at once, otherwise the total is handed over and comes back later through
 * ForceResumeValue. Records must be owned by a shared_ptr, because the waiting callback finds its
 * record through weak_from_this.
 */
#include "core/ProcessState.h"
#include "core/UserPropertyData.h"

#include <nlohmann/json.hpp>

#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/Utils.Money.h"
#include "engine/PlayerPrefs.h"

namespace game {

namespace {

class NullPropertyDeferral final : public IPropertyDeferral {
public:
    bool IsDisplayingReward() const override {
        Services::LogMissing(ServiceName, "IsDisplayingReward");
        return false;
    }
    // Drops the value. SyncRealValue does not get here, since IsDisplayingReward above answers
    // false.
    void RegisterResumePropValueAction(const std::string&, std::int64_t, std::function<void(std::int64_t)>) override {
        Services::LogMissing(ServiceName, "RegisterResumePropValueAction");
    }
};

}  // namespace

ISLAND_SERVICE(IPropertyDeferral);

IPropertyDeferral& IPropertyDeferral::Null() {
    static NullPropertyDeferral instance;
    // The static initializer makes the Join call run once, however often Null is called.
    [[maybe_unused]] static const bool joined = ProcessState::Join("IPropertyDeferral::Null", [] { instance = {}; });
    return instance;
}

UserPropertyData::UserPropertyData(std::string key, std::int64_t value)
    : _realValue(value), _valueOnShow(value), _propertyKey(std::move(key)) {
    SetupConfig();
}

UserPropertyData::UserPropertyData(const Json& json, std::string key) : _propertyKey(std::move(key)) {
    // Looks up by _propertyKey because `key` has already been moved from.
    _realValue = _valueOnShow = JsonUtils::GetLong(json, _propertyKey);
    SetupConfig();
}

TypedOwnedEventName<std::int64_t> UserPropertyData::GetPropertyChangeEventName(std::string_view propertyKey) {
    return EventNames::AfterPropertyChanged.With(propertyKey);
}

// Needs _propertyKey in place, so both constructors call it last. Only "money" gets a format;
// ValueText prints other keys as plain digits.
void UserPropertyData::SetupConfig() {
    _changeValueEventName = GetPropertyChangeEventName(_propertyKey);
    if (_propertyKey == "money") _valueShowFormat = [](std::int64_t v) { return Utils::FormatNum(v); };
}

void UserPropertyData::set_RealValue(std::int64_t value) {
    if (value == _realValue) return;
    // Raised before the store, so listeners still read the old real value. The origin is the shown
    // value: with 80 shown, 100 real and 130 new, Increment gives 50, not 30.
    EventCenter::Invoke(EventNames::BeforePropertyChanged, ValueChangedInfo{_propertyKey, _valueOnShow, value});
    _realValue = value;
}

void UserPropertyData::set_Value(std::int64_t value) {
    if (SyncRealValue(value)) ResumeValueOnShow();
}

std::string UserPropertyData::ValueText() const {
    return _valueShowFormat ? _valueShowFormat(Value()) : std::to_string(Value());
}

bool UserPropertyData::SyncRealValue(std::int64_t value) {
    IPropertyDeferral& deferral = Services::Get<IPropertyDeferral>();
    if (deferral.IsDisplayingReward()) {
        // A record replaced meanwhile (a new login) takes no late value.
        deferral.RegisterResumePropValueAction(_propertyKey, value, [self = weak_from_this()](std::int64_t v) {
            if (auto record = self.lock()) record->ForceResumeValue(v);
        });
        // Nothing has changed yet; false keeps set_Value from moving the shown value.
        return false;
    }
    set_RealValue(value);
    return true;
}

void UserPropertyData::ResumeValueOnShow() {
    if (_valueOnShow == _realValue) return;
    // Stored before the event, so a listener that reads the shown value gets the one in the
    // payload.
    _valueOnShow = _realValue;
    EventCenter::Invoke(_changeValueEventName, _valueOnShow);
}

void UserPropertyData::ForceResumeValue(std::int64_t value) {
    // The real value must come first, since ResumeValueOnShow copies from it.
    set_RealValue(value);
    ResumeValueOnShow();
}

void UserPropertyData::SyncValueOnShowByReward(std::string_view propertyKey, std::int64_t num) {
    if (propertyKey != _propertyKey) return;
    // `num` is an amount to add, not a total: 100 real and a reward of 20 give 120 for both
    // values.
    set_RealValue(_realValue + num);
    ResumeValueOnShow();
}

UserPropertyData_Star::UserPropertyData_Star(std::int32_t starNum) : UserPropertyData("star", starNum) {}

void UserPropertyData_Star::set_Value(std::int64_t value) {
    // Written at once, even when the base call below defers the value; the stored number is cut to
    // 32 bits.
    engine::PlayerPrefs::SetInt(Services::Get<ISessionState>().IsGuest() ? GuestPrefsKey : FacebookPrefsKey,
                                static_cast<std::int32_t>(value));
    UserPropertyData::set_Value(value);
}

}  // namespace game

#pragma once
// The headless soft keyboard, moved by tests as a user and the system would: open for
// a field, lay out at a height, change status, close. `Close` calls from the client are
// recorded. Engine thread only.

#include <optional>

#include "platform/ISoftKeyboard.h"

namespace platform {

class SoftKeyboardHeadless final : public ISoftKeyboard {
public:
    std::optional<Status> StatusFor(const void* field) const override;
    float AreaHeight() const override { return field_ ? height_ : 0.0f; }
    void Close() override;

    // Opens for `field` as visible, at height 0 until laid out.
    void Open(const void* field);
    void SetHeight(float pixels) { height_ = pixels; }
    void SetStatus(Status status) { status_ = status; }
    // The keyboard goes away (the field's keyboard is then missing).
    void Dismiss();

    int CloseCalls() const { return closeCalls_; }

private:
    const void* field_ = nullptr;
    Status status_ = Status::Done;
    float height_ = 0;
    int closeCalls_ = 0;
};

}  // namespace platform

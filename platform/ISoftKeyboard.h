#pragma once
// The phone's soft keyboard: at most one is open, for the text field that opened it. It
// reports its status and the height of the screen area it covers, and can be closed.

#include <memory>
#include <optional>

namespace platform {

class ISoftKeyboard {
public:
    enum class Status { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

    virtual ~ISoftKeyboard() = default;
    // The status of the keyboard open for `field`, or nothing when none is.
    virtual std::optional<Status> StatusFor(const void* field) const = 0;
    // Pixels of the screen the keyboard covers (0 while closed or not yet laid out).
    virtual float AreaHeight() const = 0;
    virtual void Close() = 0;

    // The keyboard in use: the headless one unless another is installed. Engine thread.
    static std::shared_ptr<ISoftKeyboard> Instance();
    static void Install(std::shared_ptr<ISoftKeyboard> keyboard);
    static void Reset();
};

}  // namespace platform

/*
 * Holds the state of one keyboard and answers StatusFor only for the field it was last opened for.
 */
#include "platform/SoftKeyboardHeadless.h"

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
ServiceSlot<ISoftKeyboard, SoftKeyboardHeadless> g_instance;
}

std::shared_ptr<ISoftKeyboard> ISoftKeyboard::Instance() { return g_instance.Instance(); }

void ISoftKeyboard::Install(std::shared_ptr<ISoftKeyboard> keyboard) { g_instance.Install(std::move(keyboard)); }

void ISoftKeyboard::Reset() { g_instance.Reset(); }

std::optional<ISoftKeyboard::Status> SoftKeyboardHeadless::StatusFor(const void* field) const {
    // The null test comes first, so asking about a null field while none is open does not match.
    if (!field_ || field_ != field) return std::nullopt;
    return status_;
}

void SoftKeyboardHeadless::Close() {
    ++closeCalls_;
    // field_ stays set, so its status now reads Done; after Dismiss it reads nullopt.
    if (field_) status_ = Status::Done;
    height_ = 0;
}

void SoftKeyboardHeadless::Open(const void* field) {
    field_ = field;
    status_ = Status::Visible;
    height_ = 0;
}

void SoftKeyboardHeadless::Dismiss() {
    field_ = nullptr;
    height_ = 0;
    status_ = Status::Done;
}

}  // namespace platform

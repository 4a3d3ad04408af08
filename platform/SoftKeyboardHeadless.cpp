#include "platform/SoftKeyboardHeadless.h"

namespace platform {

namespace {
std::shared_ptr<ISoftKeyboard> g_instance;
}

std::shared_ptr<ISoftKeyboard> ISoftKeyboard::Instance() {
    if (!g_instance) g_instance = std::make_shared<SoftKeyboardHeadless>();
    return g_instance;
}

void ISoftKeyboard::Install(std::shared_ptr<ISoftKeyboard> keyboard) { g_instance = std::move(keyboard); }

void ISoftKeyboard::Reset() { g_instance = std::make_shared<SoftKeyboardHeadless>(); }

std::optional<ISoftKeyboard::Status> SoftKeyboardHeadless::StatusFor(const void* field) const {
    if (!field_ || field_ != field) return std::nullopt;
    return status_;
}

void SoftKeyboardHeadless::Close() {
    ++closeCalls_;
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

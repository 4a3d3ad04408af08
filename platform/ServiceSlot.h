#pragma once
// The process-wide instance of a platform service: a headless one, made on first use,
// until the platform layer or a test installs another.

#include <memory>
#include <utility>

namespace platform {

template <class Interface, class Headless>
class ServiceSlot {
public:
    std::shared_ptr<Interface> Instance() {
        if (!instance_) instance_ = std::make_shared<Headless>();
        return instance_;
    }
    void Install(std::shared_ptr<Interface> service) { instance_ = std::move(service); }
    // A fresh headless instance.
    void Reset() { instance_ = std::make_shared<Headless>(); }
    // None until the next Instance() makes a fresh headless one.
    void Clear() { instance_.reset(); }

private:
    std::shared_ptr<Interface> instance_;
};

}  // namespace platform

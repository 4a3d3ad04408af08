#pragma once
// A move-only completion handler of one signature: what the transports below the
// WebSocket layer take, so each of their operations is compiled once, whatever the
// caller's handler type.

#include <memory>
#include <utility>

namespace game::websocket_io {

template <class Signature>
class Completion;

template <class... Args>
class Completion<void(Args...)> {
public:
    template <class F>
    explicit Completion(F&& f) : call_(std::make_unique<Holder<std::decay_t<F>>>(std::forward<F>(f))) {}
    Completion(Completion&&) noexcept = default;
    Completion& operator=(Completion&&) noexcept = default;

    // Called once; the handler is gone when the call returns.
    void operator()(Args... args) {
        std::unique_ptr<Base> call = std::move(call_);
        call->Run(std::forward<Args>(args)...);
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual void Run(Args... args) = 0;
    };
    template <class F>
    struct Holder final : Base {
        explicit Holder(F f) : f(std::move(f)) {}
        void Run(Args... args) override { std::move(f)(std::forward<Args>(args)...); }
        F f;
    };

    std::unique_ptr<Base> call_;
};

}  // namespace game::websocket_io

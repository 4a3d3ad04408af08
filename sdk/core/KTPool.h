#pragma once
// A thread-safe pool of reusable objects, so that hot paths allocate nothing once warm.
// Objects are values (a std::string builder, a record) or pointers; for a pointer type
// a null object counts as "none".

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "sdk/core/ConstructorFactory.h"

namespace pivotra {

template <class T>
class IKTPool {
public:
    using Processor = std::function<bool(T&)>;
    virtual ~IKTPool() = default;
    virtual IKTPool& SetOnRecycleProcessor(Processor processor) = 0;
    virtual IKTPool& SetOnRetriveProcessor(Processor processor) = 0;
    virtual T Retrive() = 0;
    virtual void Recycle(T obj) = 0;
};

template <class T>
class KTPool final : public IKTPool<T> {
public:
    using typename IKTPool<T>::Processor;

    // Fails with std::invalid_argument "Invalid init length" (initLength below 0) or
    // "Invalid max length" (maxLength 0 or below, or below initLength). Makes
    // initLength objects at once.
    KTPool(std::shared_ptr<IFactory<T>> factory, int initLength, int maxLength)
        : factory_(std::move(factory)), initLength_(initLength), maxLength_(maxLength) {
        if (initLength < 0) throw std::invalid_argument("Invalid init length");
        if (maxLength <= 0 || maxLength < initLength) throw std::invalid_argument("Invalid max length");
        for (int i = 0; i < initLength; ++i) pool_.push_back(factory_->Create());
    }

    // Runs under the pool's lock on each object given back; false drops the object.
    KTPool& SetOnRecycleProcessor(Processor processor) override {
        std::lock_guard lock(mutex_);
        onRecycle_ = std::move(processor);
        return *this;
    }
    // Runs outside the lock on each object about to be handed out; false drops it.
    KTPool& SetOnRetriveProcessor(Processor processor) override {
        std::lock_guard lock(mutex_);
        onRetrive_ = std::move(processor);
        return *this;
    }

    // An idle object, else a new one; "none" (T{}) when the retrieve processor refuses
    // a new object.
    T Retrive() override {
        Processor accept;
        {
            std::lock_guard lock(mutex_);
            accept = onRetrive_;
        }
        for (;;) {
            std::optional<T> taken;
            {
                std::lock_guard lock(mutex_);
                if (pool_.empty()) break;
                taken.emplace(std::move(pool_.front()));
                pool_.pop_front();
            }
            if (!accept || accept(*taken)) return std::move(*taken);
        }
        T made = factory_->Create();
        if (!accept || accept(made)) return made;
        return T{};
    }

    // Gives an object back; a full pool drops it without running the processor.
    void Recycle(T obj) override {
        if constexpr (requires { obj == nullptr; }) {
            if (obj == nullptr) return;
        }
        std::lock_guard lock(mutex_);
        if (static_cast<int>(pool_.size()) >= maxLength_) return;
        if (onRecycle_ && !onRecycle_(obj)) return;
        pool_.push_back(std::move(obj));
    }

    int initLength() const { return initLength_; }
    int maxLength() const { return maxLength_; }
    int IdleCount() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(pool_.size());
    }

private:
    std::shared_ptr<IFactory<T>> factory_;
    const int initLength_;
    const int maxLength_;
    mutable std::mutex mutex_;
    std::deque<T> pool_;
    Processor onRecycle_, onRetrive_;
};

}  // namespace pivotra

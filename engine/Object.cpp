/*
 * Gives each object a fresh id and a shared control block whose pointer the destructor nulls, so
 * `Ref`s turn null.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object()
    : control_(std::make_shared<detail::ObjectControl>(detail::ObjectControl{this})),
      instanceId_(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { control_->object = nullptr; }

}  // namespace engine

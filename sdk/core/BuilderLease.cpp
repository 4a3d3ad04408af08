#include "sdk/core/BuilderLease.h"

#include <memory>
#include <vector>

namespace pivotra {

namespace {

// A buffer that grew past this is released on return, so one huge text does not pin
// its memory to the thread for good.
constexpr std::size_t kKeepCapacity = 64 * 1024;

struct Stack {
    std::vector<std::unique_ptr<std::string>> buffers;  // unique_ptr: addresses stay put
    std::size_t depth = 0;
};

thread_local Stack t_stack;

}  // namespace

BuilderLease::BuilderLease(std::size_t capacity) {
    Stack& s = t_stack;
    if (s.depth == s.buffers.size()) s.buffers.push_back(std::make_unique<std::string>());
    text_ = s.buffers[s.depth++].get();
    text_->clear();
    if (text_->capacity() < capacity) text_->reserve(capacity);
}

BuilderLease::~BuilderLease() {
    if (text_->capacity() > kKeepCapacity) std::string().swap(*text_);
    text_->clear();
    --t_stack.depth;
}

}  // namespace pivotra

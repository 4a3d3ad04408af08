#include "sdk/core/BuilderLease.h"

#include <memory>
#include <vector>

namespace pivotra {

namespace {

// A buffer that grew past this is released on return, so one huge text does not pin
// its memory to the thread for good.
constexpr std::size_t kKeepCapacity = 64 * 1024;

// Set when the thread's buffers are destroyed. The thread may still build texts then:
// the main thread's thread-locals go before the statics of the exit, whose destructors
// may resume work that formats, and another thread-local's destructor may format.
// Trivially destructible, so it is still readable then.
constinit thread_local bool t_stackGone = false;

struct Stack {
    std::vector<std::unique_ptr<std::string>> buffers;  // unique_ptr: addresses stay put
    std::size_t depth = 0;
    ~Stack() { t_stackGone = true; }
};

thread_local Stack t_stack;

}  // namespace

BuilderLease::BuilderLease(std::size_t capacity) {
    if (t_stackGone) {
        own_ = std::make_unique<std::string>();
        own_->reserve(capacity);
        text_ = own_.get();
        return;
    }
    Stack& s = t_stack;
    if (s.depth == s.buffers.size()) s.buffers.push_back(std::make_unique<std::string>());
    text_ = s.buffers[s.depth++].get();
    text_->clear();
    if (text_->capacity() < capacity) text_->reserve(capacity);
}

BuilderLease::~BuilderLease() {
    if (own_) return;
    if (text_->capacity() > kKeepCapacity) std::string().swap(*text_);
    text_->clear();
    --t_stack.depth;
}

}  // namespace pivotra

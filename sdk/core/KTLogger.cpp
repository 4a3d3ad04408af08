#include "sdk/core/KTLogger.h"

#include <sys/syscall.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include <boost/core/demangle.hpp>

#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/Time.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/Utf16.h"

namespace pivotra {

namespace {

constinit std::atomic<int> g_level{static_cast<int>(KTLogLevel::WARN)};
constinit std::atomic<bool> g_logThreadId{false};
constinit std::atomic<bool> g_logFrame{false};

// Outputs form an append-only list that lines walk without a lock. Reset starts a new
// list and keeps the old nodes alive, so a line being dispatched meanwhile stays safe.
struct OutputNode {
    std::shared_ptr<IKTLoggerOutput> output;
    std::atomic<OutputNode*> next{nullptr};
};

struct Outputs {
    std::mutex mutex;
    std::vector<std::unique_ptr<OutputNode>> nodes;  // every node ever made
    std::atomic<OutputNode*> head{nullptr};
    OutputNode* tail = nullptr;

    Outputs() { ResetLocked(); }
    void Append(std::shared_ptr<IKTLoggerOutput> output) {
        nodes.push_back(std::make_unique<OutputNode>());
        OutputNode* node = nodes.back().get();
        node->output = std::move(output);
        if (tail)
            tail->next.store(node, std::memory_order_release);
        else
            head.store(node, std::memory_order_release);
        tail = node;
    }
    void ResetLocked() {
        head.store(nullptr, std::memory_order_release);
        tail = nullptr;
        Append(std::make_shared<KTConsoleLoggerOutput>());
    }
};

// Never destroyed: pool threads may still log while the process exits.
Outputs& GetOutputs() {
    static Outputs* const outputs = new Outputs;
    return *outputs;
}

// Tags are a small set of names; each distinct text is stored once, for good. Never
// destroyed, as the outputs: a pool thread's logger may still read its tag at exit.
const std::string* Intern(std::string_view text) {
    static std::mutex& mutex = *new std::mutex;
    static std::unordered_set<std::string>& texts = *new std::unordered_set<std::string>;
    std::lock_guard lock(mutex);
    return &*texts.emplace(text).first;
}

// A function, not a global: loggers may be made during other files' static set-up.
const std::string* NoTag() {
    static const std::string* const none = Intern("");
    return none;
}

bool IsBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

void PutTwo(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
}

// "HH:MM:SS.mmm+ZZ": UTC time of day, the device's offset in whole hours.
constexpr std::size_t kTimeOfDayLength = 15;
char* PutTimeOfDay(char* out) {
    const engine::Clock& clock = engine::Clock::Current();
    const std::int64_t micros = clock.UtcNowMicros();
    std::int64_t ms = micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
    constexpr std::int64_t kDayMs = 86'400'000;
    ms %= kDayMs;
    if (ms < 0) ms += kDayMs;
    const int offset = clock.ZoneOffsetMinutes();
    PutTwo(out, static_cast<int>(ms / 3'600'000));
    out[2] = ':';
    PutTwo(out + 3, static_cast<int>(ms / 60'000 % 60));
    out[5] = ':';
    PutTwo(out + 6, static_cast<int>(ms / 1000 % 60));
    out[8] = '.';
    const int milli = static_cast<int>(ms % 1000);
    out[9] = static_cast<char>('0' + milli / 100);
    PutTwo(out + 10, milli % 100);
    out[12] = offset < 0 ? '-' : '+';
    PutTwo(out + 13, (offset < 0 ? -offset : offset) / 60);
    return out + kTimeOfDayLength;
}

// The level's label ("Event"); empty for a level without a member, which is labelled by
// its number. Looked up once: the labels are C texts, measured on every line otherwise.
std::string_view LevelLabel(KTLogLevel level) {
    static const auto labels = [] {
        std::array<std::string_view, 8> table{};
        for (std::size_t i = 0; i < table.size(); ++i)
            if (const auto* m = EnumExtensions::FindMember(static_cast<KTLogLevel>(i)))
                table[i] = EnumExtensions::Describe(*m);
        return table;
    }();
    const auto i = static_cast<std::size_t>(level);
    return i < labels.size() ? labels[i] : std::string_view();
}

std::int64_t ThreadNumber() {
    thread_local const std::int64_t tid = static_cast<std::int64_t>(::syscall(SYS_gettid));
    return tid;
}

void ToOutputs(KTLogLevel level, std::string_view message) {
    for (OutputNode* n = GetOutputs().head.load(std::memory_order_acquire); n;
         n = n->next.load(std::memory_order_acquire))
        n->output->Log(level, message);
}

// Room Write leaves before a line for the first page's "[k/n]": two 20-digit counts.
constexpr std::size_t kPrefixRoom = 48;
static_assert(KTLogger::ANDROID_PAGE_LENGTH > kPrefixRoom, "a page's prefix overwrites the end of the page before");

// Copying a piece into the line also tells whether any of its bytes is not ASCII (true
// then), so a long line's UTF-16 count needs no second pass over the message; a pass
// of its own after the copy cost twice the copy.
bool CopyNotingSmall(char* to, const char* from, std::size_t n) {
    std::uint64_t bits = 0;
    if (n >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
        bits = head | tail;
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
        bits = head | tail;
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            to[i] = from[i];
            bits |= static_cast<unsigned char>(from[i]);
        }
    }
    return (bits & 0x8080808080808080ull) != 0;
}

#if defined(__SSE2__)
// Pieces of 16 bytes or more: 32 a step, the last 16 overlapping what went before.
bool CopyNotingSse2(char* to, const char* from, std::size_t n) {
    if (n < 16) return CopyNotingSmall(to, from, n);
    __m128i any = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 16), b);
        any = _mm_or_si128(any, _mm_or_si128(a, b));
    }
    if (i + 16 <= n) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), a);
        any = _mm_or_si128(any, a);
        i += 16;
    }
    if (i < n) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 16), a);
        any = _mm_or_si128(any, a);
    }
    return _mm_movemask_epi8(any) != 0;
}

// 64 bytes a step where the processor has AVX2 (the build targets plain x86-64): the
// 16-byte loop stores at half the rate memcpy does.
__attribute__((target("avx2"))) bool CopyNotingAvx2(char* to, const char* from, std::size_t n) {
    __m256i any = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i + 32), b);
        any = _mm256_or_si256(any, _mm256_or_si256(a, b));
    }
    if (i < n) {  // the last 64 bytes, overlapping (n is at least 64)
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + n - 64));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + n - 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + n - 64), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + n - 32), b);
        any = _mm256_or_si256(any, _mm256_or_si256(a, b));
    }
    return _mm256_movemask_epi8(any) != 0;
}

bool DetectAvx2() {
    __builtin_cpu_init();  // may run before the runtime's own constructors
    return __builtin_cpu_supports("avx2");
}
// False until this file's initialisers ran: a line logged earlier takes the SSE2 loop.
bool g_avx2 = DetectAvx2();
#endif

bool CopyNoting(char* to, std::string_view from) {
    const std::size_t n = from.size();
#if defined(__SSE2__)
    if (n >= 64 && g_avx2) return CopyNotingAvx2(to, from.data(), n);
    return CopyNotingSse2(to, from.data(), n);
#else
    if (n < 16) return CopyNotingSmall(to, from.data(), n);
    std::memcpy(to, from.data(), n);
    std::uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, from.data() + i, 8);
        bits |= word;
    }
    for (; i < n; ++i) bits |= static_cast<unsigned char>(from[i]);
    return (bits & 0x8080808080808080ull) != 0;
#endif
}

// A thread's buffers for building lines, one per nesting depth (an output that logs
// builds its line in the next one). Raw storage rather than a text: the line is
// written once, with no zero fill, and the message copied into it once.
constexpr std::size_t kLineCapacity = 8192;
// A buffer that grew past this is released on return, so one huge line does not pin
// its memory to the thread for good.
constexpr std::size_t kKeepLineCapacity = 64 * 1024;

// Set when the thread's buffers are destroyed. A thread may still log after that: the
// main thread's thread-locals go before the statics of the exit, whose destructors (a
// pool dropping the work it holds) resume tasks that log, and another thread-local's
// destructor may log. Trivially destructible, so it is still readable then.
constinit thread_local bool t_linesGone = false;

struct LineBuffers {
    struct Buffer {
        std::unique_ptr<char[]> data;
        std::size_t capacity = 0;
    };
    std::vector<Buffer> buffers;
    std::size_t depth = 0;
    ~LineBuffers() { t_linesGone = true; }
};
thread_local LineBuffers t_lines;

// A line takes the buffer at the thread's nesting depth; once the buffers are gone,
// a buffer of its own for that one line.
class LineLease {
public:
    explicit LineLease(std::size_t size) {
        if (t_linesGone) {
            own_ = std::make_unique_for_overwrite<char[]>(size);
            data_ = own_.get();
            return;
        }
        LineBuffers& s = t_lines;
        depth_ = s.depth;
        if (depth_ == s.buffers.size()) s.buffers.emplace_back();
        LineBuffers::Buffer& b = s.buffers[depth_];
        if (b.capacity < size) {
            const std::size_t capacity = std::max({size, kLineCapacity, b.capacity * 2});
            b.data = std::make_unique_for_overwrite<char[]>(capacity);
            b.capacity = capacity;
        }
        data_ = b.data.get();
        ++s.depth;
    }
    ~LineLease() {
        if (own_) return;
        LineBuffers::Buffer& b = t_lines.buffers[depth_];
        if (b.capacity > kKeepLineCapacity) b = {};
        --t_lines.depth;
    }
    LineLease(const LineLease&) = delete;
    LineLease& operator=(const LineLease&) = delete;

    char* data() const { return data_; }

private:
    std::size_t depth_ = 0;
    char* data_;
    std::unique_ptr<char[]> own_;
};

// Writes a line's pieces one after the other, noting whether any is not ASCII.
struct LineWriter {
    char* at;
    bool wide = false;

    void Put(char c) { *at++ = c; }
    void Put(std::string_view text) {
        wide |= CopyNoting(at, text);
        at += text.size();
    }
    void PutInt(std::int64_t value) { at = std::to_chars(at, at + 20, value).ptr; }
    void PutTag(std::string_view tag) {
        if (tag.empty()) return;
        Put('[');
        Put(tag);
        Put(']');
    }
};

// Hands the line (`data` from `start` to `end`; `wide` when some byte is not ASCII) to
// the outputs, in pages of at most 900 units when it is longer. Pages go out as views of
// the line itself: each page's "[k/n]" is written just before it, into the room Write
// left for the first page and over the end of the page before (handed out already) for
// the others.
void Dispatch(KTLogLevel level, char* const data, std::size_t start, std::size_t end, bool wide) {
    constexpr std::size_t kPage = KTLogger::ANDROID_PAGE_LENGTH;
    const std::string_view line(data + start, end - start);
    // A text has no more units than bytes, so a short line needs no count.
    if (line.size() <= kPage) {
        ToOutputs(level, line);
        return;
    }
    const std::size_t units = wide ? Utf16::Length(line) : line.size();
    if (units <= kPage) {
        ToOutputs(level, line);
        return;
    }
    // One byte per unit (the common case): pages are plain byte ranges.
    const bool bytewise = units == line.size();
    auto nextPage = [bytewise](std::string_view rest) {
        return bytewise ? rest.substr(0, kPage) : Utf16::Left(rest, kPage);
    };
    std::size_t pages = 0;
    if (bytewise)
        pages = (units + kPage - 1) / kPage;
    else
        for (std::string_view rest = line; !rest.empty(); rest.remove_prefix(nextPage(rest).size())) ++pages;

    // Each "[k/n]" is written in place, digit by digit: copying it in from a buffer of
    // its own loaded what had just been stored byte by byte, a stall for every page.
    char total[24];
    const std::size_t totalLength = static_cast<std::size_t>(std::to_chars(total, total + sizeof total, pages).ptr - total);
    std::size_t at = start;
    std::string_view rest = line;
    std::size_t digits = 1, tenPower = 10;
    for (std::size_t k = 1; k <= pages; ++k) {
        const std::string_view piece = nextPage(rest);
        rest.remove_prefix(piece.size());
        if (k == tenPower) {
            ++digits;
            tenPower *= 10;
        }
        const std::size_t prefixLength = digits + totalLength + 3;
        char* const page = data + at - prefixLength;
        page[0] = '[';
        std::to_chars(page + 1, page + 1 + digits, k);
        page[1 + digits] = '/';
        std::to_chars(page + 2 + digits, page + 2 + digits + totalLength, pages);
        page[prefixLength - 1] = ']';
        ToOutputs(level, std::string_view(page, prefixLength + piece.size()));
        at += piece.size();
    }
}

}  // namespace

void KTConsoleLoggerOutput::LogInternal(KTLogLevel, std::string_view message) { engine::Console::Log(message); }

std::shared_ptr<IKTLogger> KTLogger::GetLogger(std::string_view tag) { return std::make_shared<KTLogger>(tag); }

void KTLogger::SetLevel(KTLogLevel level) {
    std::string text = "Set Log level to ==> ";
    text += EnumExtensions::GetName(level);
    engine::Console::LogWarning(text);
    g_level.store(static_cast<int>(level), std::memory_order_relaxed);
}

KTLogLevel KTLogger::GetLevel() { return static_cast<KTLogLevel>(g_level.load(std::memory_order_relaxed)); }

void KTLogger::AddLoggerOutput(std::shared_ptr<IKTLoggerOutput> output) {
    if (!output) return;
    Outputs& outputs = GetOutputs();
    std::lock_guard lock(outputs.mutex);
    for (OutputNode* n = outputs.head.load(); n; n = n->next.load())
        if (n->output == output) return;
    outputs.Append(std::move(output));
}

void KTLogger::SetLogThreadIdEnable(bool enabled) { g_logThreadId.store(enabled, std::memory_order_relaxed); }
void KTLogger::SetLogFrameSeqNumberEnable(bool enabled) { g_logFrame.store(enabled, std::memory_order_relaxed); }

void KTLogger::Reset() {
    Outputs& outputs = GetOutputs();
    {
        std::lock_guard lock(outputs.mutex);
        outputs.ResetLocked();
    }
    g_level.store(static_cast<int>(KTLogLevel::WARN));
    g_logThreadId.store(false);
    g_logFrame.store(false);
}

std::string KTLogger::ShortTypeName(const std::type_info& type) {
    const std::string full = boost::core::demangle(type.name());
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

void KTLogger::Write(KTLogLevel level, const KTLogTags& tags, std::string_view msg, const std::exception* e) {
    if (static_cast<int>(level) < g_level.load(std::memory_order_relaxed)) return;

    // The pieces first, so the line is sized once and written in one go.
    char number[24];
    std::string_view label = LevelLabel(level);
    if (label.empty())
        label = std::string_view(number, std::to_chars(number, number + sizeof number, static_cast<std::int64_t>(level)).ptr);
    const bool withFrame = g_logFrame.load(std::memory_order_relaxed);
    const bool withThread = g_logThreadId.load(std::memory_order_relaxed);
    const std::string_view prefix = IsBlank(tags.prefix) ? std::string_view() : tags.prefix;
    const std::string_view tag = IsBlank(tags.tag) ? std::string_view() : tags.tag;
    const std::string_view extra = IsBlank(tags.extra) ? std::string_view() : tags.extra;
    const bool withMessage = !IsBlank(msg);
    std::string errorType;
    std::string_view what, trace;
    if (e) {
        errorType = ShortTypeName(typeid(*e));
        what = e->what();
        if (const auto* traced = dynamic_cast<const IHasStackTrace*>(e))
            trace = Utf16::Left(traced->StackTrace(), MAX_STACKTRACE_LENGTH);
    }
    constexpr std::size_t kNumberPart = 24;  // "[F:" or "[T:", 20 digits at most, "]"
    auto tagSize = [](std::string_view t) { return t.empty() ? 0 : t.size() + 2; };
    const std::size_t size = kPrefixRoom + kTimeOfDayLength + label.size() + 2 + (withFrame ? kNumberPart : 0) +
                             (withThread ? kNumberPart : 0) + tagSize(prefix) + tagSize(tag) + tagSize(extra) +
                             (withMessage ? msg.size() + 1 : 0) + (e ? errorType.size() + what.size() + trace.size() + 3 : 0);

    LineLease lease(size);
    LineWriter line{PutTimeOfDay(lease.data() + kPrefixRoom)};
    line.Put('[');
    line.Put(label);
    line.Put(']');
    if (withFrame) {
        // The frame count belongs to the engine thread; other threads show -1.
        line.Put(std::string_view("[F:"));
        line.PutInt(AsyncUtils::IsInEngineThread() ? engine::Time::frameCount() : -1);
        line.Put(']');
    }
    if (withThread) {
        line.Put(std::string_view("[T:"));
        line.PutInt(ThreadNumber());
        line.Put(']');
    }
    line.PutTag(prefix);
    line.PutTag(tag);
    line.PutTag(extra);
    if (withMessage) {
        line.Put(' ');
        line.Put(msg);
    }
    if (e) {
        line.Put('\n');
        line.Put(errorType);
        line.Put(':');
        line.Put(what);
        line.Put('\n');
        line.Put(trace);
    }
    Dispatch(level, lease.data(), kPrefixRoom, static_cast<std::size_t>(line.at - lease.data()), line.wide);
}

KTLogger::KTLogger(std::string_view tag) : tag_(tag), prefixTag_(NoTag()), extraTag_(NoTag()) {}

IKTLogger& KTLogger::WithExtraTag(std::string_view tag) {
    extraTag_.store(Intern(tag), std::memory_order_release);
    return *this;
}

IKTLogger& KTLogger::WithPrefixTag(std::string_view tag) {
    prefixTag_.store(Intern(tag), std::memory_order_release);
    return *this;
}

void KTLogger::Log(KTLogLevel level, std::string_view msg, const std::exception* e) {
    if (!CanLog(level)) return;
    Write(level, {*prefixTag_.load(std::memory_order_acquire), tag_, *extraTag_.load(std::memory_order_acquire)}, msg,
          e);
}

bool KTLogger::CanLog(KTLogLevel level) const {
    return static_cast<int>(level) >= g_level.load(std::memory_order_relaxed);
}

std::shared_ptr<IKTLogger> SdkLogger(std::string_view className) {
    auto logger = KTLogger::GetLogger(className);
    logger->WithPrefixTag("Pivotra");
    return logger;
}

IKTLogger& LastingLogger(std::shared_ptr<IKTLogger> logger) {
    return **new std::shared_ptr<IKTLogger>(std::move(logger));  // never deleted
}

}  // namespace pivotra

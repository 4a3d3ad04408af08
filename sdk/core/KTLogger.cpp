#include "sdk/core/KTLogger.h"

#include <sys/syscall.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <vector>

#include <boost/core/demangle.hpp>

#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/Time.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/BuilderLease.h"
#include "sdk/core/Utf16.h"

namespace pivotra {

namespace {

constexpr std::size_t kBuilderCapacity = 8192;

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

// Tags are a small set of names; each distinct text is stored once, for good.
const std::string* Intern(std::string_view text) {
    static std::mutex mutex;
    static std::unordered_set<std::string> texts;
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

void AppendInt(std::string& out, std::int64_t value) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

void PutTwo(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
}

// "HH:MM:SS.mmm+ZZ": UTC time of day, the device's offset in whole hours.
void AppendTimeOfDay(std::string& out) {
    const engine::Clock& clock = engine::Clock::Current();
    const std::int64_t micros = clock.UtcNowMicros();
    std::int64_t ms = micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
    constexpr std::int64_t kDayMs = 86'400'000;
    ms %= kDayMs;
    if (ms < 0) ms += kDayMs;
    const int offset = clock.ZoneOffsetMinutes();
    char text[15] = {'0', '0', ':', '0', '0', ':', '0', '0', '.', '0', '0', '0', '+', '0', '0'};
    PutTwo(text, static_cast<int>(ms / 3'600'000));
    PutTwo(text + 3, static_cast<int>(ms / 60'000 % 60));
    PutTwo(text + 6, static_cast<int>(ms / 1000 % 60));
    const int milli = static_cast<int>(ms % 1000);
    text[9] = static_cast<char>('0' + milli / 100);
    PutTwo(text + 10, milli % 100);
    text[12] = offset < 0 ? '-' : '+';
    PutTwo(text + 13, (offset < 0 ? -offset : offset) / 60);
    out.append(text, sizeof text);
}

void AppendLevel(std::string& out, KTLogLevel level) {
    if (const auto* m = EnumExtensions::FindMember(level))
        out += EnumExtensions::Describe(*m);
    else
        AppendInt(out, static_cast<std::int64_t>(level));
}

void AppendTag(std::string& out, std::string_view tag) {
    if (IsBlank(tag)) return;
    out += '[';
    out += tag;
    out += ']';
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

// Whether every byte is ASCII: one pass without early exit, 32 bytes a step into two
// accumulators.
bool IsAscii(std::string_view text) {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    unsigned any = 0;
#if defined(__SSE2__)
    __m128i a = _mm_setzero_si128(), b = _mm_setzero_si128();
    for (; i + 32 <= n; i += 32) {
        a = _mm_or_si128(a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        b = _mm_or_si128(b, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16)));
    }
    any = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(a, b)));
#endif
    for (; i < n; ++i) any |= static_cast<unsigned char>(p[i]) & 0x80u;
    return any == 0;
}

// Hands the line (what follows `start` in `buffer`) to the outputs, in pages of at most
// 900 units when it is longer. Pages go out as views of the line itself: each page's
// "[k/n]" is written just before it, into the room Write left for the first page and
// over the end of the page before (handed out already) for the others.
void Dispatch(KTLogLevel level, std::string& buffer, std::size_t start) {
    constexpr std::size_t kPage = KTLogger::ANDROID_PAGE_LENGTH;
    const std::string_view line = std::string_view(buffer).substr(start);
    // A text has no more units than bytes, so a short line needs no count.
    if (line.size() <= kPage) {
        ToOutputs(level, line);
        return;
    }
    const std::size_t units = IsAscii(line) ? line.size() : Utf16::Length(line);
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

    char total[24];
    const std::size_t totalLength = static_cast<std::size_t>(std::to_chars(total, total + sizeof total, pages).ptr - total);
    char* const data = buffer.data();
    std::size_t at = start;
    std::string_view rest = line;
    for (std::size_t k = 1; k <= pages; ++k) {
        const std::string_view piece = nextPage(rest);
        rest.remove_prefix(piece.size());
        char prefix[kPrefixRoom];
        char* end = prefix;
        *end++ = '[';
        end = std::to_chars(end, prefix + sizeof prefix, k).ptr;
        *end++ = '/';
        end = std::copy(total, total + totalLength, end);
        *end++ = ']';
        const std::size_t prefixLength = static_cast<std::size_t>(end - prefix);
        char* const page = data + at - prefixLength;
        std::memcpy(page, prefix, prefixLength);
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

    BuilderLease lease(kBuilderCapacity);
    std::string& line = lease.text();
    line.resize(kPrefixRoom);
    AppendTimeOfDay(line);
    line += '[';
    AppendLevel(line, level);
    line += ']';
    if (g_logFrame.load(std::memory_order_relaxed)) {
        // The frame count belongs to the engine thread; other threads show -1.
        line += "[F:";
        AppendInt(line, AsyncUtils::IsInEngineThread() ? engine::Time::frameCount() : -1);
        line += ']';
    }
    if (g_logThreadId.load(std::memory_order_relaxed)) {
        line += "[T:";
        AppendInt(line, ThreadNumber());
        line += ']';
    }
    AppendTag(line, tags.prefix);
    AppendTag(line, tags.tag);
    AppendTag(line, tags.extra);
    if (!IsBlank(msg)) {
        line += ' ';
        line += msg;
    }
    if (e) {
        line += '\n';
        line += ShortTypeName(typeid(*e));
        line += ':';
        line += e->what();
        line += '\n';
        if (const auto* traced = dynamic_cast<const IHasStackTrace*>(e))
            line += Utf16::Left(traced->StackTrace(), MAX_STACKTRACE_LENGTH);
    }
    Dispatch(level, line, kPrefixRoom);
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

/*
 * Hands out shared wait objects and runs routines behind a catch-all that logs. The end-of-frame
 * and fixed-step waits are single statics, while timed waits live in a map keyed by duration,
 * which ClearWaitForSeconds or the ProcessState callback empties.
 */
#include "core/ProcessState.h"
#include "core/Yielders.h"

#include <cmath>
#include <exception>
#include <typeinfo>
#include <unordered_map>

#include <boost/stacktrace.hpp>

#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "sdk/core/KTLogger.h"

namespace game {

namespace {
// Node-based: the waits stay where they are as the map grows.
std::unordered_map<float, engine::Seconds>& SecondsCache() {
    static std::unordered_map<float, engine::Seconds> cache(100);
    [[maybe_unused]] static const bool joined = ProcessState::Join("Yielders SecondsCache", [] { cache.clear(); });
    return cache;
}

// C++ exceptions carry no stack unless they bring their own; otherwise the type is
// what tells where one came from.
std::string StackOf(const std::exception& e) {
    // Works across the hierarchy: an exception that also derives from IHasStackTrace is found
    // through its std::exception base.
    if (const auto* traced = dynamic_cast<const pivotra::IHasStackTrace*>(&e)) return std::string(traced->StackTrace());
    return pivotra::KTLogger::ShortTypeName(typeid(e));
}
}  // namespace

const engine::EndOfFrame& Yielders::EndOfFrame() {
    static const engine::EndOfFrame wait;
    return wait;
}

const engine::NextFrame& Yielders::FixedStep() {
    static const engine::NextFrame wait;
    return wait;
}

const engine::Seconds& Yielders::GetWaitForSeconds(float seconds) {
    // NaN never equals itself, so as a key it would add a new entry at each call.
    if (!std::isfinite(seconds)) {
        KTDebug::LogError(LogTag, "Error seconds to GetWaitForSeconds, StackTrace : \n" +
                                      boost::stacktrace::to_string(boost::stacktrace::stacktrace()));
        return GetWaitForSeconds(0.1f);
    }
    // Builds a wait only for a duration not cached yet.
    return SecondsCache().try_emplace(seconds, engine::Seconds{seconds}).first->second;
}

// References returned by GetWaitForSeconds dangle after this; fetch them again.
void Yielders::ClearWaitForSeconds() { SecondsCache().clear(); }

// Both parameters are taken by value, so the coroutine owns them across suspensions and the tag is
// still there when an exception arrives.
engine::Routine Yielders::SafeExecute(engine::Routine actionIEnum, std::string exceptionTag) {
    try {
        co_await std::move(actionIEnum);
    } catch (const std::exception& e) {
        KTDebug::LogError(LogTag, StringUtils::Format("[{0}] Exception, Message: {1}; Stack: {2}", exceptionTag,
                                                      e.what(), StackOf(e)));
    } catch (...) {
        KTDebug::LogError(LogTag, StringUtils::Format("[{0}] Exception, Message: {1}; Stack: {2}", exceptionTag,
                                                      "unknown exception", ""));
    }
}

}  // namespace game

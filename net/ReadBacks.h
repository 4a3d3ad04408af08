#pragma once
// What the client does when a call that changes what the server holds (a spend, a claim,
// an application, a dig, a send, a build) may have reached the server and its reply was
// lost: the outcome is unknown, so before the player can ask for the same thing again the
// feature that owns the call reads its state back from the server, behind the input
// cover, and its windows show what the server holds.
//
// Every call the client makes has an effect in one table (CallEffects); a feature names
// the read-back of each of its calls that changes the server's state when it installs:
//
//   ReadBacks::Register({"fruit/refresh", "fruit/simpleReward"}, this,
//                       [this] { return RequestList(); });
//
// A call whose caller reads back itself at the call's site (the spin, the build, ...)
// is registered with RegisterAtCallSite, so the table knows it has its path.
// Engine thread only.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/Owner.h"
#include "engine/Routine.h"

namespace game {

// What a call does to what the server holds.
enum class CallEffect {
    Reads,    // nothing: the client may ask again
    Sets,     // a value or a report, the same when sent twice
    Changes,  // spends, claims, applies, digs, sends or builds: a second one counts again
};

struct KnownCall {
    std::string_view what;  // a form path, or a remote call's command as "cmd N"
    CallEffect effect;
};

class CallEffects {
public:
    // Every call the client makes: the schemas' paired commands and the form paths.
    static std::span<const KnownCall> All();
    // The call's row, or null for a call the table does not hold.
    static const KnownCall* Find(std::string_view call);
    // A call not in the table counts as Changes: the safe side.
    static CallEffect Of(std::string_view call);
    // "cmd N", the name of a remote call in the table.
    static std::string Command(std::int32_t cmd);
};

class ReadBacks {
public:
    using ReadBack = std::function<engine::Routine()>;

    // `readBack` reads back what any of `calls` may have changed; it ends when the state
    // is applied (or its read failed). A call has one read-back from each owner (a later
    // one of the same owner replaces it): a lost reply runs them all, side by side.
    static void Register(std::initializer_list<std::string_view> calls, Owner owner, ReadBack readBack);
    // The caller of each of `calls` reads its state back itself where it makes the call
    // (another owner's read-back of the call still runs).
    static void RegisterAtCallSite(std::initializer_list<std::string_view> calls, Owner owner);
    static void RemoveAllFor(Owner owner);

    static bool Registered(std::string_view call);
    static bool ReadsBackAtCallSite(std::string_view call);

    // The request layer's cue: `call`, which changes the server's state, ended with its
    // outcome unknown. Runs its read-back behind the input cover, which it holds for 30 s
    // at most; true if one runs. While it runs the default error tips stay in the log
    // (NetUtils::LostReplyTipStands): the lost reply's tip is the one the player sees.
    static bool OnOutcomeUnknown(std::string_view call);
    // A read-back is running (the input cover is up for it).
    static bool Running();

    static void Reset();
};

}  // namespace game

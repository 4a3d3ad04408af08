#pragma once
// The base of the timed events' managers: what each of them does the same way. A manager
// names its record class and activity id (`ActivityId`); the base registers that class
// with the activity centre, hands the event's jumps and broadcasts to the manager while it
// lives, looks the activity up, finds its entrance, shows the event's tips and waits for
// its requests.
//
//   class WishTreeMgr : public TimedEventMgr<WishTreeMgr, WishTreeData, activity::ActivityName::WishTree> {
//       void OnAwake() override {
//           RegisterKinds(this);
//           RegisterJumpTo(JumpType::WishTree, &WishTreeMgr::OpenWin);
//       }
//   };
//
// Read first: RegisterKinds, RegisterJumpTo, AwaitReply. Engine thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "core/Owner.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/events/common/EventDispatch.h"

namespace game {
class HTTPOperation;
}

namespace game::events {

// The language text of `key` as a top tip for `seconds`.
void ShowTip(const char* key, float seconds);

// Waits for the reply, behind the loading cover when `showLoading`.
engine::Routine AwaitReply(std::shared_ptr<HTTPOperation> operation, bool showLoading = true);

// The reply of a call the server took (head code 0), else null.
template <class Operation>
auto OkReply(const Operation& operation) {
    const auto* rsp = operation.Reply();
    return rsp && rsp->head().code() == 0 ? rsp : nullptr;
}
// The same, and the reply carries its head and data.
template <class Operation>
auto GoodReply(const Operation& operation) {
    const auto* rsp = operation.Reply();
    return rsp && rsp->has_head() && rsp->head().code() == 0 && rsp->has_data() ? rsp : nullptr;
}

// The activity centre's record of the id: null without a centre, the centre's stand-in
// (a done record) when it lists none.
activity::ActivityDataPtr ActivityRecord(const std::string& activityId);
// Null unless the centre lists the id.
activity::ActivityDataPtr ListedRecord(const std::string& activityId);
bool HasActivity(const std::string& activityId);
bool IsActivityShow(const std::string& activityId);
// Asks the activity's entrances to redraw their red point.
void RefreshActivityNotice(const std::string& activityId);
// The event's entrance at the top of the main screen (left or right), null when none shows.
engine::ui::RectTransform* FindMainEntrance(const std::string& activityId);

}  // namespace game::events

namespace game {

// `Record` is the activity record class the centre makes of the event's row `Id` (one of
// activity::ActivityName).
template <class T, class Record, const char* const& Id>
class TimedEventMgr : public ComponentSingleton<T> {
public:
    static constexpr const char* ActivityId = Id;
    // How long the event's top tips stay.
    static constexpr float TipSeconds = 2;

    // The record class of the activity id, held for `owner`.
    static void RegisterKinds(Owner owner) {
        activity::ActivityDataFactory::RegisterKind(
            ActivityId,
            [](const pb::ActData& row) -> activity::ActivityDataPtr { return std::make_shared<Record>(row); },
            owner);
    }

protected:
    // Jump `type` awaits `open(args...)` on this manager while it lives.
    template <class... Params, class... Args>
    void RegisterJumpTo(JumpType type, engine::Routine (T::*open)(Params...), Args... args) {
        engine::Ref<T> self(Self());
        EventDispatch::RegisterJump(
            type,
            [self, open, args...](std::any) -> engine::Routine {
                if (self) co_await (self.get()->*open)(args...);
            },
            Self());
    }

    // Broadcast `id` goes to `handle` on this manager while it lives.
    void RegisterBroadcastTo(std::int32_t id, void (T::*handle)(const Json&)) {
        engine::Ref<T> self(Self());
        EventDispatch::RegisterBroadcast(
            id,
            [self, handle](const Json& param) {
                if (self) (self.get()->*handle)(param);
            },
            Self());
    }

    static activity::ActivityDataPtr ActivityRecord() { return events::ActivityRecord(ActivityId); }
    // The listed record as the event's class; null when not listed or of another class.
    static std::shared_ptr<Record> ListedRecord() {
        return std::dynamic_pointer_cast<Record>(events::ListedRecord(ActivityId));
    }
    static bool HasActivity() { return events::HasActivity(ActivityId); }
    static bool IsActivityShow() { return events::IsActivityShow(ActivityId); }
    static void RefreshEntranceNotice() { events::RefreshActivityNotice(ActivityId); }
    static engine::ui::RectTransform* FindMainEntrance() { return events::FindMainEntrance(ActivityId); }

    // The language text of `key` as a top tip.
    static void Tip(const char* key) { events::ShowTip(key, TipSeconds); }

private:
    T* Self() { return static_cast<T*>(this); }
};

}  // namespace game

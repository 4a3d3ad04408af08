/*
 * Runs a screenshot share as one routine: capture, hand-over to the phone, then one completion
 * that tells the caller and PlatformSocialMgr. The only state kept between calls is the completion
 * of a waiting iPhone share.
 */
#include "features/social/ImgLocalShareMgr.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/ScreenShotsUtils.h"
#include "core/Utils.Platform.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "features/social/PlatformSocialMgr.h"
#include "platform/IDeviceServices.h"
#include "state/GameStateUtils.h"
#include "core/ProcessState.h"

namespace game {

namespace {

// The slot for the one waiting iPhone share. The static `joined` runs its Join once, on first use,
// so Reset is tied to the process state before anyone can fill the slot.
ImgLocalShareMgr::Callback& IPhonePending() {
    static ImgLocalShareMgr::Callback pending;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ImgLocalShareMgr", &ImgLocalShareMgr::Reset);
    return pending;
}

// Without a manager the caller has still heard the outcome; only the share report is left out.
void OnShareComplete(ShareType type, const ImgLocalShareMgr::Callback& callback, bool succ) {
    if (callback) callback(succ);
    auto* mgr = PlatformSocialMgr::Instance();
    if (!mgr) return;
    ShareDataBase data(ShareParam(type, ShareOpenType::Default, ShareWay::Either, ShareActive::Invite));
    data.SetDestination(SocialDestination::Local);
    mgr->OnShareResult(data, PlatformSocialResult(succ, !succ));
}

// Consumes the completion on every path. On iPhone the new share takes the slot before the earlier
// one is answered, so whatever that answer triggers already finds the new one in place.
void HandToPhone(const std::vector<std::uint8_t>& image, std::function<void(bool)> completion) {
    if (Utils::IsAndroid()) {
        if (const auto& sheet = Utils::CurrentNativeServices().share) {
            sheet->ShareImage(image, std::move(completion));
            return;
        }
    } else if (Utils::IsIPhone()) {
        // The iPhone bridge is empty here: the share waits; a later one answers it false.
        if (auto earlier = std::exchange(IPhonePending(), std::move(completion))) earlier(false);
        return;
    }
    // Reached off both phones, and on Android without a share service; there the completion has
    // not been moved from yet.
    completion(false);
}

// Holds the rect as a Ref, not a raw pointer, because a frame end passes before it is read.
engine::Routine Capture(engine::Ref<engine::ui::RectTransform> rect, ShareType type,
                        ImgLocalShareMgr::Callback callback) {
    co_await engine::EndOfFrame{};
    std::vector<std::uint8_t> image = ScreenShotsUtils::Capture(rect.get());
    co_await engine::EndOfFrame{};
    auto completion = [type, callback = std::move(callback)](bool succ) { OnShareComplete(type, callback, succ); };
    HandToPhone(image, std::move(completion));
}

}  // namespace

engine::RoutineHandle ImgLocalShareMgr::Share(engine::ui::RectTransform* rect, ShareType type, Callback callback) {
    return GameStateUtils::DisableInputUntil(
        Capture(engine::Ref<engine::ui::RectTransform>(rect), type, std::move(callback)));
}

ISLAND_PROCESS_STATE("ImgLocalShareMgr", &ImgLocalShareMgr::Reset);

// Drops the waiting completion without calling it, so that share's caller gets no answer.
void ImgLocalShareMgr::Reset() { IPhonePending() = nullptr; }

}  // namespace game

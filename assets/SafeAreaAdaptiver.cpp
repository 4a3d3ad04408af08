/*
 * Measures the screen's safe area once into static state that the adapters share, and turns it
 * into anchors for each adapter's rectangle. Measuring raises an event when the area is smaller
 * than the screen, and subscribed adapters then anchor themselves to the stored area. The mask
 * component only reads the shared flag, so a measurement has to come before it wakes.
 */
#include "assets/SafeAreaAdaptiver.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "core/ProcessState.h"

// The measured area and flag are static and outlast any one adapter, so their reset is registered
// here.
ISLAND_PROCESS_STATE("SafeAreaAdaptiver", &game::SafeAreaAdaptiver::Reset);

namespace game {

namespace {
std::string Describe(const engine::Rect& r) {
    return StringUtils::Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", r.x, r.y, r.width, r.height);
}
}  // namespace

engine::Rect SafeAreaAdaptiver::GetSafeArea() { return engine::Screen::safeArea(); }

void SafeAreaAdaptiver::Initialize() {
    SafeArea = GetSafeArea();
    const int width = engine::Screen::width(), height = engine::Screen::height();
    KTDebug::LogInfoFormat(Tag, false, "Initialize: currentResolution = {0}, safeArea = {1}",
                           StringUtils::Format("{0} x {1}", width, height), Describe(SafeArea));
    // Size alone decides: on a 1080 x 2400 screen an area of 1080 x 2300 sets the flag. SafeArea
    // is stored beforehand because the listeners of the event below read it.
    HasDangerArea = SafeArea.height != static_cast<float>(height) || SafeArea.width != static_cast<float>(width);
    if (HasDangerArea) EventCenter::Invoke(EventNames::RefreshSafeArea);
}

void SafeAreaAdaptiver::Reset() {
    SafeArea = {};
    HasDangerArea = false;
}

void SafeAreaAdaptiver::Awake() {
    // While the flag is unset, each waking adapter measures again. The event this may raise comes
    // before this adapter has subscribed, so the next line applies the area directly.
    if (!HasDangerArea) Initialize();
    if (HasDangerArea) ApplySafeArea(GetSafeArea());
    Subscribe();
    // Adapters on kept objects outlive a clear of the bus.
    Listen(EventCenter::Cleared(), {this, &SafeAreaAdaptiver::Subscribe}, this);
}

void SafeAreaAdaptiver::Subscribe() {
    EventCenter::AddListener(EventNames::RefreshSafeArea, {this, &SafeAreaAdaptiver::OnRefreshSafeArea}, this);
}

void SafeAreaAdaptiver::OnRefreshSafeArea() { ApplySafeArea(SafeArea); }

void SafeAreaAdaptiver::ApplySafeArea(engine::Rect area) {
    // An object with a plain transform has no anchors to set and is left alone.
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform());
    if (!rect) return;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (width <= 0 || height <= 0) return;
    // Anchors are fractions of the screen: y = 0 and height 2300 of 2400 give a lower anchor of 0
    // and an upper one of about 0.958.
    const engine::Vector2 lower{area.x / width, area.y / height};
    const engine::Vector2 upper{(area.x + area.width) / width, (area.y + area.height) / height};
    // Top leaves the minimum anchor as authored and Bottom the maximum; Both moves the two.
    if (_adapteType != AdapteType::Top) rect->set_anchorMin(lower);
    if (_adapteType != AdapteType::Bottom) rect->set_anchorMax(upper);
    KTDebug::LogInfoFormat(Tag, false, "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                           gameObject().name(), area.x, area.y, area.width, area.height, width, height);
}

void SafeAreaRectMask::Awake() {
    if (SafeAreaAdaptiver::HasDangerArea && !gameObject().GetComponent<engine::ui::RectMask2D>())
        gameObject().AddComponent<engine::ui::RectMask2D>();
}

}  // namespace game

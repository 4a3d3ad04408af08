#pragma once
// Fitting the interface to the screen part clear of notches and rounded corners.
// SafeAreaAdaptiver anchors its rectangle to the safe area (both edges, or only the top
// or the bottom one) and publishes the area; SafeAreaRectMask clips its rectangle's
// content on devices with unsafe borders.

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

enum class AdapteType : std::int32_t { Top = 0, Bottom = 1, Both = 2 };

class SafeAreaAdaptiver : public GameComponent {
public:
    static constexpr const char* Tag = "SafeAreaAdaptiver";

    // In screen pixels, as the platform reports it; zero until initialised.
    static inline engine::Rect SafeArea;
    // The safe area differs from the whole screen.
    static inline bool HasDangerArea = false;

    // Measures the safe area; raises "RefreshSafeArea" when it finds unsafe borders.
    static void Initialize();
    static engine::Rect GetSafeArea();
    static void Reset();

    AdapteType _adapteType = AdapteType::Both;

    void Awake() override;

    // Anchors the rectangle to the area (screen pixels).
    void ApplySafeArea(engine::Rect area);

private:
    void Subscribe();
    void OnRefreshSafeArea();
};

class SafeAreaRectMask : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game

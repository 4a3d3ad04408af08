#pragma once
// A scene entrance that offers the advert lottery ("lottery"): at most one is loaded at
// a time from "Advertising/LotteryEntrance"; a tap on its 3D button triggers the offer
// while it may trigger. Nothing in the game places one yet; CreateInstance is the way in.

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;

class AdvertisingLotteryEntrance : public engine::Component {
public:
    static constexpr const char* AssetPath = "Advertising/LotteryEntrance";
    static constexpr const char* LotteryScene = "lottery";

    // Loads and makes the entrance unless one exists or is loading; `onCreateAction` gets
    // the new one.
    static engine::Routine CreateInstance(std::function<void(AdvertisingLotteryEntrance*)> onCreateAction);
    static const std::shared_ptr<GameAssetRequest>& Request();
    static bool IsLoading();
    // The asset's builder (idempotent).
    static void RegisterPrefab();

    void DestroyEntrance();
    void OnClick();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Transform* _transform = nullptr;
};

}  // namespace game

#pragma once
// Flies a timed event's icons from the middle of the screen to its entrance when it
// earns points on the spin screen. Requests shown before the queued run starts fly in
// it, one group after another (0.42 s apart, ordered by target position); requests
// shown during a run fly right after it, and the end hooks of both are called once,
// together, with the combined finish flag; requests shown while the end waits (the
// callers' progress, a hold) make the next run. The spin button is held (channel
// WheelCollectionAnim) from the queueing of a run to its end.
//
// Read first: Show, FlyAllGroups, Finish.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/PlainSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"

namespace game::activity {

class WheelCollectionAnimParam {
public:
    WheelCollectionAnimParam(std::string id, bool hasFinishProgress, std::int32_t count);

    engine::Vector3 StartPos() const;  // a new random point near the centre on every read
    engine::Vector3 EndPos() const;

    std::string ActId;
    std::shared_ptr<engine::assets::Sprite> Icon;
    std::int32_t Count = 0;
    bool HasFinishProgress = false;
    std::function<void()> CallBack1stArrive;
    std::function<void()> CallBackEveryArrive;
    std::function<void()> CallBackLastArrive;
    std::function<void(bool)> CallBackAllArriveFinish;

    engine::Vector3 _startPosCenter{};
    engine::Ref<engine::Transform> _transEnd;
};

class WheelCollectionAnimMgr : public PlainSingleton<WheelCollectionAnimMgr> {
public:
    static constexpr const char* LogTag = "WheelCollectionAnimMgr";
    static constexpr float WaitProgressTime = 2;
    static constexpr float AppearMin = 0.1f;
    static constexpr float AppearMax = 0.18f;
    static constexpr float GroupGap = 0.42f;
    static constexpr float Speed = 3.69f;
    static constexpr std::int32_t MaxCount = 5;
    static constexpr const char* MoveX = "moveX";
    static constexpr const char* MoveY = "moveY";
    static constexpr const char* Scale = "scale";
    static constexpr const char* Alpha = "alpha";
    static constexpr const char* RootName = "animCollection";
    static constexpr const char* IconCachePath = "Common/TextureAssets/WheelCollectionAnimIcons";

    ~WheelCollectionAnimMgr();

    void Show(std::shared_ptr<WheelCollectionAnimParam> param);
    static void SetCollectIconSkin(const std::string& actId, std::shared_ptr<engine::assets::Sprite> icon);
    static std::shared_ptr<engine::assets::Sprite> CollectIcon(const std::string& actId);

    bool IsPlaying() const { return _isPlaying; }
    bool IsInvoke() const { return _isInvoke; }
    // The parent of the flying icons (made on first use).
    engine::Transform& Root();

private:
    engine::Routine FlyAllGroups(bool resetMark);
    engine::Routine FlyGroup(std::shared_ptr<WheelCollectionAnimParam> param);
    engine::Routine FlyIcon(std::shared_ptr<WheelCollectionAnimParam> param, bool last, bool first);
    engine::Routine Finish();
    void OnArrive(const std::shared_ptr<WheelCollectionAnimParam>& param, bool first, bool last);
    const engine::anim::AnimationCurve& Curve(const char* name);

    bool _isInvoke = false;
    bool _isPlaying = false;
    std::int32_t _invokeCount = 0;
    bool _hasFinishProgress = false;
    std::vector<std::function<void(bool)>> _callBackAllArriveFinish;
    std::vector<std::shared_ptr<WheelCollectionAnimParam>> _listParam;
    std::vector<std::shared_ptr<WheelCollectionAnimParam>> _listParamCache;
    std::map<std::string, engine::anim::AnimationCurve> _dictCurve;
    engine::Ref<engine::GameObject> _root;
};

}  // namespace game::activity

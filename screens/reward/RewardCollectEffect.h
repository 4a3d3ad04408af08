#pragma once
// The fly-to-target effect of collected rewards: small models of each reward burst out
// near the middle of the screen and fly to the place registered for its key; when they
// land, the entry's display action runs, so the shown total catches up. An entry with
// nowhere to fly, a model that does not load and a treasure-hunt score without fly
// settings are handed to the display action at once, so no shown value is left behind.
//
// Positions are points in the local space of the camera above the UI, at depth 2. The
// registries are class-wide and outlive the effect root ("GainReward/RewardCollectEffect",
// made on first need, gone at "Logout"). Nodes of the root: "Light" (the glow), "Canvas"
// (the tips' parent), inactive templates "Tip" (a text beneath it) and "IconFly" (a
// PropFlyAnimation).

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardCollectItem.h"

namespace game {

class GameAssetRequest;

class RewardCollectEffect : public ComponentSingleton<RewardCollectEffect> {
public:
    static constexpr const char* LogTag = "RewardCollectEffect";
    static constexpr const char* AssetPath = "GainReward/RewardCollectEffect";
    static constexpr float GapMax = 0.25f;
    static constexpr float NormalFlyDuration = 1.4f;
    static constexpr float Energy2WheelDuration = 1.2f;
    static constexpr float TipLifeSeconds = 5;

    struct DefaultTargetInfo {
        DefaultTargetInfo(engine::Vector3 position, std::function<void()> arriveAction)
            : Position(position), ArriveAction(std::move(arriveAction)) {}
        engine::Vector3 Position;
        std::function<void()> ArriveAction;
    };

    struct PropertyIconFlyParam {
        PropertyIconFlyParam(int maxCount, engine::Transform* targetTrans, std::shared_ptr<engine::assets::Sprite> flySprite,
                             float flyDuration)
            : MaxFlyIconCount(maxCount), TargetTrans(targetTrans), FlySprite(std::move(flySprite)), FlyDuration(flyDuration) {}
        PropertyIconFlyParam& SetCallback(std::function<void()> everyArrive, std::function<void()> allArriveFinish) {
            CallBackEveryArrive = std::move(everyArrive);
            CallBackAllArriveFinish = std::move(allArriveFinish);
            return *this;
        }
        int MaxFlyIconCount = 0;
        engine::Ref<engine::Transform> TargetTrans;
        std::shared_ptr<engine::assets::Sprite> FlySprite;
        float FlyDuration = 0;
        std::function<void()> CallBackEveryArrive;
        std::function<void()> CallBackAllArriveFinish;
    };

    // How many models of a reward fly, for how long, and which model.
    class PropertyHandler {
    public:
        explicit PropertyHandler(RewardDetailPtr reward) : Reward(std::move(reward)) {}
        virtual ~PropertyHandler() = default;
        virtual int FlyNum() const { return 45; }
        virtual float FlyDuration() const { return NormalFlyDuration; }
        // A model template replacing the one at PrefPath; none by default.
        virtual engine::GameObject* CustomFlyEffectPrefab() const { return nullptr; }
        virtual RewardCollectItem* CreateContainer() const;
        std::string PrefPath() const;

        RewardDetailPtr Reward;
    };
    // Pet experience: its holder dresses the model in a pet's picture.
    class PropertyHandlerPetExp : public PropertyHandler {
    public:
        using PropertyHandler::PropertyHandler;
        RewardCollectItem* CreateContainer() const override;
    };
    // The hammy party's goods: one model per good, at most 45, from the party's skin.
    class PropertyHandlerHammy : public PropertyHandler {
    public:
        static constexpr const char* SkinKey = "hammyParty";
        static constexpr const char* SkinPrefab = "RewardPref_Hammy";
        using PropertyHandler::PropertyHandler;
        int FlyNum() const override;
        engine::GameObject* CustomFlyEffectPrefab() const override;
    };
    // Red coins: the cash-out event's skin brings their model.
    class PropertyHandlerRedCoin : public PropertyHandler {
    public:
        static constexpr const char* SkinPrefab = "rewardPref_redCoin";
        using PropertyHandler::PropertyHandler;
        engine::GameObject* CustomFlyEffectPrefab() const override;
    };

    // ---- targets ----
    // The fly-space point of `trans`, taken now, and the action run on each arrival.
    static void RegisterTarget(const std::string& propName, engine::Transform* trans, std::function<void()> arriveAction);
    static void RegisterDynamicTarget(const std::string& propertyKey, engine::Transform* trans);
    static void UnRegisterDynamicTarget(const std::string& propertyKey);
    static bool NeedShowEffect(const RewardDetailData* reward);
    static bool NeedShowSpecialEffect(const RewardDetailData* reward);
    static bool HasEffectTarget(const RewardDetailData& reward);
    static bool HasSpecialTargetEndPos(const RewardDetailData& reward, engine::Transform*& target);
    // A node's point in the fly space.
    static engine::Vector3 CalculateTarPos(const engine::Transform& node);

    static std::shared_ptr<PropertyHandler> CreateHandler(const RewardDetailPtr& reward);

    // ---- flights ----
    static engine::Routine Play(RewardDetailPtr reward, std::shared_ptr<PropertyHandler> handler);
    static engine::Routine Play(RewardDetailPtr reward, engine::Transform* trans, engine::Transform* startTrans,
                                bool noTip, float duration, bool needModify);
    static engine::Routine Play(RewardDetailPtr reward, RewardCollectItem::Param param,
                                std::shared_ptr<PropertyHandler> handler, bool needModify);
    static engine::Routine Instantiate();
    // Every entry flies side by side or lands at once; with needWait, ends after the
    // longest flight and a short gap.
    static engine::Routine ShowRewardEffect(std::shared_ptr<const RewardData> reward, bool needWait);
    // Flies what can fly and shows the rest in the reward window.
    static engine::Routine PlayEffectThenDisplay(std::shared_ptr<const RewardData> reward, bool needWait,
                                                 std::function<void()> callBack);
    static std::shared_ptr<PropertyIconFlyParam> GetPropIconFlyParam(const RewardDetailData& reward);
    static engine::Routine PlayIconFly(RewardDetailPtr reward, std::shared_ptr<PropertyIconFlyParam> param);

    // Forgets the targets and the root (tests).
    static void ResetForTests();

    // The root the flights start from is Instance(), the newest made.
    void OnAwake() override;

    int EffectCount() const { return _effectCount; }
    engine::GameObject* Light() const { return _goLight; }
    engine::Transform* TipCanvas() const { return _canvas; }

    void AddEffect();
    void MinusEffect();
    engine::Routine PlayEffect(RewardCollectItem::Param param, std::shared_ptr<PropertyHandler> handler, bool needModify);
    engine::Routine CreateItems(engine::GameObject* prefab, RewardCollectItem::Param param,
                                std::shared_ptr<PropertyHandler> handler);
    engine::Routine ShowTip(std::string tip);

private:
    void OnLogout();

    static inline std::shared_ptr<GameAssetRequest> s_request;
    static inline bool s_isLoading = false;
    static inline std::map<std::string, DefaultTargetInfo> s_defaultTargetInfoDict;
    static inline std::map<std::string, engine::Ref<engine::Transform>> s_dynamicTargetDict;
    static inline const bool s_joined = ProcessState::Join("RewardCollectEffect.targets", [] {
        s_request.reset();
        s_isLoading = false;
        s_defaultTargetInfoDict.clear();
        s_dynamicTargetDict.clear();
    });

    engine::GameObject* _goTextPrefab = nullptr;
    engine::GameObject* _goLight = nullptr;
    engine::Transform* _canvas = nullptr;
    engine::GameObject* _iconFlyItem = nullptr;
    int _effectCount = 0;
    float _tipDelay = 0;
};

}  // namespace game

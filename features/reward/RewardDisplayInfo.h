#pragma once
// A reward on its way to the screen: the reward, the real totals the reply reported
// (applied when the presentation ends), the properties that hit their limit, and the
// presentation's options. Finish applies the totals, then the values that waited during
// the presentation, calls back and raises "OnRewardDisplayComplete", once per info.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/OptionalRewardData.h"
#include "features/reward/RewardData.h"

namespace pb {
class CommonRewardData;
}

namespace game {

class RewardDisplayInfo : public std::enable_shared_from_this<RewardDisplayInfo> {
public:
    static constexpr const char* LogTag = "RewardDisplayInfo";
    using Callback = std::function<void()>;

    // Each raises "OnConstructGotReward" with the info (except the empty one and a key
    // of value 0 or less); built through Make so the payload is the shared info.
    static std::shared_ptr<RewardDisplayInfo> Make();
    static std::shared_ptr<RewardDisplayInfo> Make(const Json& reply);
    static std::shared_ptr<RewardDisplayInfo> Make(const pb::CommonRewardData* reply);
    static std::shared_ptr<RewardDisplayInfo> Make(const std::string& propertyKey, int value, int param);
    static std::shared_ptr<RewardDisplayInfo> Make(std::shared_ptr<RewardData> reward);

    void OnConstruct();
    bool HasRewardToDisplay() const;
    // Hands the info to the reward manager.
    std::shared_ptr<RewardDisplayInfo> Display();
    std::shared_ptr<RewardDisplayInfo> Display(bool needDisplay);
    // Shows every entry at once (display actions), then finishes without delay.
    void ModifyPropertyDirectly();
    // The cached totals as real values (waiting when a reward is on show).
    void ModifyPropertyWithoutShow();
    // The cached totals forced, then the waiting values.
    void ResumeProperty();
    // With a delay, the completion follows on the shared routine host that many seconds
    // later; a second call does not complete again.
    void Finish(float completeDelay = 0);
    bool IsComplete() const { return _isComplete; }
    // Ends once the info has completed (at once when it has).
    engine::Routine WaitForComplete();

    RewardDisplayInfo& SetAutoCloseTime(float second);
    // `customBoxPrefab`: a chest object the reward window copies in place of its own;
    // none for the default chest.
    RewardDisplayInfo& MultipleWithBox(std::string title, engine::GameObject* customBoxPrefab = nullptr);
    RewardDisplayInfo& SetCompleteCallback(Callback callback);
    RewardDisplayInfo& SetBottomText(std::string msg);
    RewardDisplayInfo& SetMaskAlpha(float alpha);
    RewardDisplayInfo& SetExtraTopTag(std::string prefabPath, std::function<void(engine::GameObject&)> setUp);
    RewardDisplayInfo& SetExtraMidTag(std::string prefabPath);
    RewardDisplayInfo& SetCollectTarget(engine::Transform* trans);
    RewardDisplayInfo& SetUseNewBoxAni();
    RewardDisplayInfo& SetWaitBoxDownShowMask(bool waitShow);
    RewardDisplayInfo& SetOptionalReward(const Json& json, RequestOptionalRewardEventHandler requestRewardHandler,
                                         int canSelectNum, std::any callbackParam);
    RewardDisplayInfo& Merge();
    void InitData();

    bool IsPropertyOverflow() const { return !_overflowPropertyList.empty(); }
    const std::vector<PropertyItem>& OverflowPropertyList() const { return _overflowPropertyList; }
    void ShowOverflowTips() const;
    std::string GetOverflowCutoffTips() const;
    bool GetPropertyRealValueByPropertyName(const std::string& propertyName, std::int64_t& realValue) const;
    const std::map<std::string, std::int64_t>& RealValues() const { return _realValueDict; }

    std::shared_ptr<RewardData> commonRewardData = std::make_shared<RewardData>();
    std::shared_ptr<OptionalRewardData> optionalRewardData;
    float autoCloseSecond = 0;
    bool ShowBox = false;
    engine::Ref<engine::GameObject> CustomBoxPrefab;
    bool isNewBoxAni = false;
    std::string shadowTitle;
    float maskAlpha = 0.8f;
    std::string customBottomTip;
    std::string extraTagPrefabPath;
    std::function<void(engine::GameObject&)> setExtraTagAction;
    std::string extraMidPrefab;
    bool waitBoxDropShowMask = false;
    engine::Transform* TransCollectTarget = nullptr;

private:
    RewardDisplayInfo() = default;
    void CacheRealValue(const std::string& propertyName, std::int64_t value);
    void Complete();

    std::map<std::string, std::int64_t> _realValueDict;
    std::vector<PropertyItem> _overflowPropertyList;
    Callback _onDisplayComplete;
    bool _isComplete = false;
    bool _finishing = false;
};

using RewardDisplayInfoPtr = std::shared_ptr<RewardDisplayInfo>;

}  // namespace game

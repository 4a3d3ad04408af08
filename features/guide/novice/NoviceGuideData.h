#pragma once
// The novice tutorial's steps: the rows of the step table ("NoviceGuideConf<id>.bytes",
// chosen by the login's guide record) as typed records, one class per action kind, each
// parsing its text parameters when it is built, and the queries the script and the
// local replies ask over them.
//
// The table is configuration, but a faulty one must not take the game down: a number
// that does not parse reads 0 with a warning, an entry missing its parts is skipped with
// a warning, and a table without rows loads as no data at all (FromConfig gives null).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"

namespace pb {
class CommonRewardData;
class NoviceGuideConf1ConfigAry;
class NoviceGuideConfItem;
class UserProfile;
}  // namespace pb

namespace game {

struct DialogConfigItem;

enum class GuideActionIdType : std::int32_t {
    None = 0,
    DataInit = 1,
    Plot = 2,
    Animation = 3,
    GuideBuildBuilding = 4,
    GuideFixBuilding = 5,
    GuidePlaySlot = 6,
    BuildBeAttacked = 7,
    Reward = 8,
};

enum class GuideAnimationType : std::int32_t { None = 0, SlotShow = 1, PassIsland = 2, Slot2Build = 3, Build2Slot = 4 };

// Where the tutorial left the player.
enum class CurrentPositionType : std::int32_t { Wheel = 1, Island = 2 };

namespace novice {
// Decimal readers of table texts: anything that is not a whole number reads 0, logged.
std::int64_t ParseLong(std::string_view text, std::string_view what);
double ParseReal(std::string_view text, std::string_view what);
std::vector<std::string> Split(std::string_view text, char separator);
}  // namespace novice

class NoviceGuideStepData {
public:
    static constexpr const char* LogTag = "NoviceGuideData";

    explicit NoviceGuideStepData(const pb::NoviceGuideConfItem& config);
    // A step the table lacks: no action kind, no parameters.
    explicit NoviceGuideStepData(int stepId) : StepId(stepId) {}
    virtual ~NoviceGuideStepData() = default;

    int StepId = 0;
    GuideActionIdType ActionType = GuideActionIdType::None;
    std::string Param;
    std::string ExtraParam;
};

// B1|B2|…|Bk|M,E,C[,W[,F]]: the buildings' levels and health, then coins, energy, the
// cash king's coins, the whole-light switch and the finger's delay.
class NoviceGuideInitData final : public NoviceGuideStepData {
public:
    struct Building {
        std::int32_t level = 0;
        double hp = 1;
    };

    explicit NoviceGuideInitData(const pb::NoviceGuideConfItem& config);

    std::vector<Building> Buildings;
    std::int64_t InitalMoney = 0;
    std::int32_t InitalEngry = 0;
    std::int64_t InitCKMoney = 0;
    bool IsWholeLight = false;
    std::int32_t FingerDelayTime = 0;
    std::int32_t InitalStar = 0;
    Json CashKingData = Json::object();
    // The starting saved state (NoviceGuideLocalData's document).
    Json LocalData = Json::object();

private:
    void ParseInitData();
    void CreateCashKingData();
    void InitLocalData();
};

// Dialog lines, "R,K[,A[,D]]|…"; the extra parameter names the target the mask opens around.
class NoviceGuidePlotData final : public NoviceGuideStepData {
public:
    explicit NoviceGuidePlotData(const pb::NoviceGuideConfItem& config);
    std::vector<std::shared_ptr<DialogConfigItem>> PlotDataList;
};

class NoviceGuideAnimationData final : public NoviceGuideStepData {
public:
    explicit NoviceGuideAnimationData(const pb::NoviceGuideConfItem& config);
    GuideAnimationType AnimationType = GuideAnimationType::None;
    std::vector<std::shared_ptr<DialogConfigItem>> PlotDataList;
};

class NoviceGuideBuildBuildingData final : public NoviceGuideStepData {
public:
    explicit NoviceGuideBuildBuildingData(const pb::NoviceGuideConfItem& config);
    std::int32_t BuildingNo = 0;  // 1-based
};

class NoviceGuideFixBuildingData final : public NoviceGuideStepData {
public:
    explicit NoviceGuideFixBuildingData(const pb::NoviceGuideConfItem& config);
    std::int32_t FixBuildingNo = 0;
};

// One scripted spin: its result type and "I|N[,X1,X2,…]".
class NoviceGuideSlotPlayData final : public NoviceGuideStepData {
public:
    explicit NoviceGuideSlotPlayData(const pb::NoviceGuideConfItem& config);

    std::string Type;
    bool HasExtraParam = false;
    std::int32_t ExtraParamId = 0;
    std::int64_t ExtraParamNum = 0;
    std::vector<std::int64_t> StealInfoList;  // the three raid picks' coins
    std::int64_t CKNum = 0;
    bool ShouldChangeCk = false;
    // The scripted opponent of an attack or a raid.
    std::shared_ptr<pb::UserProfile> UserProfile;

    // Keeps the opponent and starts loading its head image.
    void SetUserProfileInfo(std::shared_ptr<pb::UserProfile> userProfile);
    // pb::SlotStealResultItemType of pick `index`: empty beyond the list or for 0, big
    // for the largest value (every one equal to it), else little.
    std::int32_t GetStealResultItemType(std::size_t index) const;
};

class NoviceGuideBeAttackedData final : public NoviceGuideStepData {
public:
    explicit NoviceGuideBeAttackedData(const pb::NoviceGuideConfItem& config);
    std::int32_t AttackBuildingNo = 0;
};

// The energy granted when the first island is passed.
class NoviceGuideRewardData final : public NoviceGuideStepData {
public:
    explicit NoviceGuideRewardData(const pb::NoviceGuideConfItem& config);
    std::shared_ptr<pb::CommonRewardData> Data;
};

class NoviceGuideData {
public:
    static constexpr const char* LogTag = "NoviceGuideData";

    explicit NoviceGuideData(const pb::NoviceGuideConf1ConfigAry& table);
    // The table under `key` from the configuration centre; null (logged) when it is not
    // loaded, has no rows or no DataInit row.
    static std::shared_ptr<NoviceGuideData> FromConfig(const std::string& key);

    static std::shared_ptr<NoviceGuideStepData> CreateNoviceGuideStepData(const pb::NoviceGuideConfItem& config);

    int FinalStepId() const { return _finalStepId; }
    // A bare record (not stored) for a number the table lacks.
    std::shared_ptr<NoviceGuideStepData> GetGuideStepDataByID(int id) const;
    bool Contains(int id) const { return _noviceGuideDataDict.count(id) != 0; }
    std::vector<std::shared_ptr<NoviceGuideStepData>> GetGuideStepDataListByActionId(GuideActionIdType type) const;
    std::vector<std::shared_ptr<NoviceGuideSlotPlayData>> GetWheelDataBySubType(std::string_view subType) const;
    std::vector<int> GetAllAttackStealActionId() const;
    std::shared_ptr<NoviceGuideSlotPlayData> GetNearWheelStealDataByCurrentStepId(int currentId) const;
    std::shared_ptr<const NoviceGuideInitData> FirstInitData() const;
    bool IsActionFirstShow(int id, std::string_view type) const;
    bool IsActionFinalShow(int id, std::string_view type) const;
    bool IsNowAndNextActionSame(int id) const;
    int GetFirstBuildActionStepID() const;
    int GetSlotShowActionStepID() const;
    int GetFinalPlotStepID() const;

private:
    // In table order; a later row with a number already seen replaces the earlier record
    // in its place.
    std::vector<int> _order;
    std::map<int, std::shared_ptr<NoviceGuideStepData>> _noviceGuideDataDict;
    int _finalStepId = 0;
};

}  // namespace game

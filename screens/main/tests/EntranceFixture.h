#pragma once
// The entrance columns over test records: a registry that serves records by position and
// entrance paths by id, records whose state a test sets, and the real window prefab with
// test entrance assets ("Common/MainEntrance/Test_<name>", the base layout with a Normal
// entrance).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IAssetFacade.h"
#include "core/Services.h"
#include "engine/assets/Asset.h"
#include "engine/ui/RectTransform.h"
#include "features/main/entrance/IActivityRegistry.h"
#include "features/main/entrance/MainEntranceAnchor.h"
#include "features/main/entrance/MainEntranceItem.h"
#include "features/main/entrance/MainEntranceKinds.h"
#include "screens/main/EntrancePrefabs.h"
#include "screens/main/UIMainEntrance.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {

// Each getter returns a field of the same meaning, so a test changes the state by assignment.
// Assignment sends no event; a test that needs listeners to notice calls RefreshStatus.
class TestRecord final : public ActivityData {
public:
    TestRecord(std::string id, std::int32_t priority) : id(std::move(id)), priority(priority) {}
    const std::string& Id() const override { return id; }
    std::int32_t Priority() const override { return priority; }
    bool IsActive() const override { return active; }
    ActivityStatus Status() const override { return status; }
    std::int64_t LeftSecond() const override { return leftSecond; }
    bool IsShowLeftSecond() const override { return showLeftSecond; }
    bool IsNotice() const override { return notice; }
    bool IsShowNewFlagOnMainEntrance() const override { return newFlag; }
    void RefreshStatus(bool isActiveStatusChange) override {
        ++refreshes;
        // The status event goes out only on request and before the notice event, which is sent on
        // each call; both carry the record's id.
        if (isActiveStatusChange) EventCenter::Invoke(EventNames::RefreshActivityStatus, id);
        EventCenter::Invoke(EventNames::RefreshActivityNotice, id);
    }
    engine::Routine OnEntranceClick(ActivityPosition position) override {
        // Notes which position the click came from and finishes without waiting, so the number of
        // clicks is the size of the list.
        clicks.push_back(position);
        co_return;
    }
    void Unload() override { ++unloads; }

    std::string id;
    std::int32_t priority;
    bool active = true;
    ActivityStatus status = ActivityStatus::ActivityStatusActive;
    std::int64_t leftSecond = 0;
    bool showLeftSecond = false;
    bool notice = false;
    bool newFlag = false;
    int refreshes = 0;
    int unloads = 0;
    std::vector<ActivityPosition> clicks;
};

// Keeps records, paths and entrance transforms in plain maps that tests may fill or inspect
// directly.
class TestRegistry final : public IActivityRegistry {
public:
    std::vector<std::shared_ptr<ActivityData>> GetActivityDataForPosition(ActivityPosition position) override {
        // Counts the calls, so a test can tell whether a column asked again.
        ++queries;
        std::vector<std::shared_ptr<ActivityData>> out;
        // Records come out in the order they were added, not by priority: priorities 1 and then 5
        // stay in that order. Inactive ones are left out, and an unknown position gives an empty
        // list.
        for (const auto& record : records[position])
            if (record->IsActive()) out.push_back(record);
        return out;
    }
    std::string GetEntrancePath(const std::string& activityId) override {
        auto found = paths.find(activityId);
        // An id without a path gives an empty string, so a test has to fill paths itself; Add does
        // not do it.
        return found == paths.end() ? std::string() : found->second;
    }
    void RegisterEntrance(const std::string& activityId, ActivityPosition position,
                          engine::ui::RectTransform* trans) override {
        // The pair of id and position is the key, so one activity can have an entrance in both
        // columns; registering the same pair again replaces the earlier transform. The pointer is
        // not owned.
        entrances[{activityId, position}] = trans;
    }
    engine::ui::RectTransform* FindEntrance(const std::string& activityId,
                                            std::span<const ActivityPosition> positions) override {
        // Positions are tried in the order given and the first registered one wins; null means
        // that none of them has an entrance.
        for (ActivityPosition p : positions)
            if (auto found = entrances.find({activityId, p}); found != entrances.end()) return found->second;
        return nullptr;
    }
    // Only the id is noted; the transform is ignored.
    void SetupGuideTarget(const ActivityData& data, engine::Transform*) override { guideTargets.push_back(data.Id()); }
    bool IsActivityOnPosition(const std::string& activityId, std::span<const ActivityPosition> positions) override {
        // Inactive records count here as well, unlike in GetActivityDataForPosition, so a done
        // activity is still found at its position.
        for (ActivityPosition p : positions)
            for (const auto& record : records[p])
                if (record->Id() == activityId) return true;
        return false;
    }
    // A done record leaves its position, as the activity centre's next pass sees it.
    void SetActivityDoneStatus(const std::string& activityId, bool isDone) override {
        // Noted for both values of isDone, though only true changes records. The record stays in
        // its list and is merely made inactive, at each position that holds the id.
        done.push_back(activityId);
        if (!isDone) return;
        for (auto& [position, list] : records)
            for (const auto& record : list)
                if (record->Id() == activityId) record->active = false;
    }

    // Returns the same record the registry holds, so later changes to its fields show up in the
    // next query. An id added twice is kept twice.
    std::shared_ptr<TestRecord> Add(ActivityPosition position, const std::string& id, std::int32_t priority) {
        auto record = std::make_shared<TestRecord>(id, priority);
        records[position].push_back(record);
        return record;
    }

    std::map<ActivityPosition, std::vector<std::shared_ptr<TestRecord>>> records;
    std::map<std::string, std::string> paths;
    std::map<std::pair<std::string, ActivityPosition>, engine::ui::RectTransform*> entrances;
    std::vector<std::string> guideTargets;
    std::vector<std::string> done;
    int queries = 0;
};

// Records the local sprites asked for; none loads.
class RecordingAssets final : public IAssetFacade {
public:
    std::shared_ptr<IAssetLoadRequest> LoadAssetAsync(const engine::assets::AssetType&, const std::string& path) override {
        // Only this asynchronous path is recorded; LoadSprite below returns null without a trace.
        paths.push_back(path);
        return nullptr;
    }
    std::shared_ptr<engine::assets::Sprite> LoadSprite(const std::string&) override { return nullptr; }
    void UnloadSprite(const std::string&) override {}
    std::shared_ptr<engine::assets::Material> GetImageGreyMaterial() override { return grey; }
    // One instance serves all requests, so a test can compare an image's material with this
    // pointer.
    std::shared_ptr<engine::assets::Material> grey = std::make_shared<engine::assets::Material>("UIGrey");
    std::vector<std::string> paths;
};

// The rect transform goes on before the layout is built, and the entrance component last, when the
// layout's children exist. The entry's data is not used.
inline void BuildTestEntrance(engine::GameObject& root, const json&) {
    root.AddComponent<engine::ui::RectTransform>();
    BuildEntranceLayout(root);
    root.AddComponent<MainEntranceItem_Normal>();
}

// The name is free, while the prefab is the same for all: "Test_A" still leads to "Test/Entrance".
inline json EntranceEntry(const std::string& name) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", "Test/Entrance"}};
}

// Derives the prefab path from the name: "MainEntranceItem_Pet" gives
// "Common/MainEntrance/MainEntranceItem_Pet". The data key is added only when data was passed, so
// entries without it have no such key.
inline json KindEntry(const std::string& name, json data = nullptr) {
    json entry = {{"name", name}, {"kind", "Prefab"}, {"prefab", "Common/MainEntrance/" + name}};
    if (!data.is_null()) entry["data"] = std::move(data);
    return entry;
}

class EntranceTest : public WindowsTest {
protected:
    static constexpr ActivityPosition TopLeft = ActivityPosition::ActivityPositionMainTopLeft;
    static constexpr ActivityPosition TopRight = ActivityPosition::ActivityPositionMainTopRight;

    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    EntranceTest();
    ~EntranceTest() override;
    void SetUp() override;
    void TearDown() override;

    UIMainEntrance* OpenEntrances() {
        // Null when the opened window is missing or of another type.
        return dynamic_cast<UIMainEntrance*>(OpenNow(WinID::UIMainEntrance));
    }
    static MainEntranceAnchor* Anchor(UIMainEntrance* window, bool left) {
        // Gives null when the window lacks that column or the column has no anchor; the window
        // pointer itself must be valid.
        auto* column = left ? window->_leftRectTrans : window->_rightRectTrans;
        return column ? column->gameObject().GetComponent<MainEntranceAnchor>() : nullptr;
    }
    // The entrance names of a column in sibling order (the default template left out).
    static std::vector<std::string> Order(MainEntranceAnchor* anchor) {
        // The anchor must not be null, so a result of Anchor needs checking before it is passed
        // here.
        std::vector<std::string> names;
        engine::Transform& t = anchor->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i)->gameObject().name() != "DefaultTemplate") names.push_back(t.GetChild(i)->gameObject().name());
        return names;
    }
    // Advances the test engine by the given time instead of waiting in real time.
    void Seconds(double s) { engine().RunFor(s); }

    // Shared with the service table, so changes a test makes here are what the window sees.
    std::shared_ptr<TestRegistry> registry_;
};

}  // namespace game::test

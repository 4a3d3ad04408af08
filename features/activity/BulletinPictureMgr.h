#pragma once
// Picture bulletins from the table "BulletinData.bytes": each has a CDN picture, a
// description, an optional button (web address, feature jump or activity), a countdown,
// a show period, a minimum version, a channel filter and a daily limit of automatic
// showings. After start-up the due bulletins show one window after another, most
// important first, each counted against its daily limit; the entrance shows every
// showable bulletin as pages of one window. All of it hangs on the activity
// "bulletinPicture".
//
// Read first: AutoPopBulletins, ShowBulletins, BulletinData's predicates.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "proto/ConfigKeys.h"

namespace pb {
class BulletinDataConfig;
class BulletinDataConfigAry;
}

namespace game::activity {

enum class BulletinType : std::int32_t { Normal = 0, Advance = 1, Activity = 2 };

class BulletinData {
public:
    static constexpr const char* PopCountKeyPrefix = "bulletinAutoPopCount_";
    static constexpr const char* PictureDirectory = "img/changeLog/";

    explicit BulletinData(const pb::BulletinDataConfig& cfg);
    virtual ~BulletinData() = default;

    virtual bool CanShow() const { return true; }
    virtual bool TimeCanShow() const;
    virtual bool CanShowCountDown() const { return ShowCountDown; }
    virtual bool CanShowJumpButton() const { return !_url.empty() || JumpType > 0; }
    virtual std::int64_t RemainTime() const;
    virtual void ClickJumpButton();

    bool PlatformCanShow() const;
    bool ShowAbleUnexceptImage() const;
    bool ShowAble() const;
    bool PicShowAble() const { return _picShowAble; }

    // Fetches the picture (20 s time-out, through the download cache); `dataBack` gets
    // the texture or none, in every case.
    void LoadImage(std::function<void(std::shared_ptr<engine::assets::Texture2D>)> dataBack);
    int GetHasPopTimesToday() const;
    void AddHasPopTimesToday();

    int BulletinId() const { return _bulletinId; }
    const std::string& Url() const { return _url; }

    BulletinType Type = BulletinType::Normal;
    int Priority = 0;
    int DailyPopTimeLimit = 0;
    int MinVersion = 0;
    int JumpType = 0;
    std::string ButtonTextKey;
    std::string DescriptionKey;
    bool ShowCountDown = false;
    bool IsOpen = false;
    std::string ImageUrl;
    int HasPopTimes = 0;

protected:
    int _bulletinId = 0;
    std::string _imageKey;
    std::string _url;
    std::int64_t _startTimeStamp = 0;
    std::int64_t _endTimeStamp = 0;
    std::vector<std::string> _supportChannelsList;
    bool _picShowAble = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class BulletinAdvanceData : public BulletinData {
public:
    using BulletinData::BulletinData;
    bool CanShowJumpButton() const override { return false; }
};

// A bulletin that presents an activity: shown while it is active, its button enters it.
class BulletinActivityData : public BulletinData {
public:
    explicit BulletinActivityData(const pb::BulletinDataConfig& cfg);
    bool TimeCanShow() const override;
    bool CanShowCountDown() const override;
    bool CanShowJumpButton() const override;
    std::int64_t RemainTime() const override;
    void ClickJumpButton() override;
    ActivityDataPtr ActData() const;

    std::string ActivityId;

private:
    mutable ActivityDataPtr _actData;
};

using BulletinDataPtr = std::shared_ptr<BulletinData>;

// What the bulletin window (WinID::UIBulletins, a new instance per opening) opens with.
struct UIBulletinsOpenParam {
    std::vector<BulletinDataPtr> bulletinDatas;
    bool isAuto = false;
};

// The record of "bulletinPicture": requests the table when made; shown while a
// bulletin can be.
class ActDataBulletinPicture : public ActivityData {
public:
    ActDataBulletinPicture(const pb::ActData& data, bool debugLog);
    bool IsShowAble() const override;
};

class BulletinPictureMgr : public ComponentSingleton<BulletinPictureMgr> {
public:
    static constexpr const char* ConfigKey = pb::ConfigKeys::BulletinDataCfg;

    void ClearDataAndStatus() override;

    void RequestBulletinConfig();
    // The table's answer (public for tests): rows replace the bulletins; an empty table
    // changes nothing.
    void ProcessTable(const pb::BulletinDataConfigAry& table);
    static BulletinDataPtr CreateBulletinData(BulletinType type, const pb::BulletinDataConfig& cfg);

    // The start-up step; ends at once without a manager, without the activity or its
    // table, or when nothing can show.
    static engine::Routine AutoPopBulletins();
    void OnClickEntrance();
    bool NeedShow() const;
    std::vector<BulletinDataPtr> GetNeedPopList() const;
    void ShowBulletins(const std::vector<BulletinDataPtr>& list, bool isAuto);

    const std::vector<BulletinDataPtr>& AllBulletins() const { return _allBulletinList; }
    const std::vector<BulletinDataPtr>& ShowList() const { return _showBulletinList; }
    bool IsTableBack() const { return _bulletinDataBack; }
    bool IsTableRequested() const { return _tableRequested; }
    bool HasCheckedBulletin() const { return _hasCheckedBulletin; }

    bool popFinished = false;

private:
    engine::Routine RunAutoPop();

    std::vector<BulletinDataPtr> _allBulletinList;
    std::vector<BulletinDataPtr> _showBulletinList;
    ActivityDataPtr _bulletinActivityData;
    std::size_t _imageloadBackNum = 0;
    bool _bulletinDataBack = false;
    bool _hasCheckedBulletin = false;
    bool _tableRequested = false;
    bool _tableFailed = false;
};

}  // namespace game::activity

#pragma once
// The notice board: the game's change log ("changeLog/get"), a list of notices with a
// title, a CDN picture and numbered description lines. It opens by itself after login at
// most three times per server day and from its activity entrance ("changeLog").
//
// Read first: AutoShow, AutoOpenWin, RequestNoticeBoardData.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"

namespace game {
class GameTask;
}

namespace game::activity {

class NoticeBoardData {
public:
    // Server texts separate description lines so.
    static constexpr const char* DescSeparator = "\n /n\n";
    static constexpr const char* PictureDirectory = "img/changeLog/";

    explicit NoticeBoardData(const Json& notice);
    NoticeBoardData(std::string title, std::string subTitle, std::string timeString, std::string insetName,
                    std::vector<std::string> descList);
    // A ".png" or ".jpg" name straight from the picture folder, else the localised table's.
    std::string InsetUrl() const;

    std::string Title;
    std::string SubTitle;
    std::string TimeString;
    std::vector<std::string> descList;

private:
    std::string _insetName;
};

// The record of "changeLog": shown while the board has notices.
class ActDataNoticeBoard : public ActivityData {
public:
    using ActivityData::ActivityData;
    bool IsShowAble() const override;
};

class NoticeBoardMgr : public ComponentSingleton<NoticeBoardMgr> {
public:
    static constexpr const char* PrefKey_NoticeBoard = "AutoShowNoticeBoard";
    static constexpr int MaxAutoShowTimes_NoticeBoard = 3;

    void OnDestroyed() override;
    void ClearDataAndStatus() override;

    // The game-start step: fetches the notices and queues the automatic opening (nothing
    // without a manager).
    static void AutoShow();
    engine::Routine RequestNoticeBoardData(bool showFailTips, std::function<void(bool)> callback);
    bool AutoShowPredicate() const;
    engine::Routine AutoOpenWin();

    static int GetShowTimesToday(const std::string& key);
    static void SetShowTimesToday(const std::string& key, int times);
    static std::string GetShowDateKey(const std::string& key) { return key + ".date"; }
    static std::string GetShowTimesKey(const std::string& key) { return key + ".times"; }

    bool IsShowIcon() const { return _isNoticeDataBack && !noticeBoardDataList.empty(); }
    bool IsNoticeDataBack() const { return _isNoticeDataBack; }

    std::vector<NoticeBoardData> noticeBoardDataList;

private:
    bool _isNoticeDataBack = false;
    std::shared_ptr<GameTask> _task;
};

}  // namespace game::activity

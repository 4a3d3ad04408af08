#pragma once
// The data centre's advert records: "t_advert" (one per step of a rewarded advert),
// "t_advert_pull" (the shape of one advert load result; nothing writes it) and
// "t_advert_screen" (the interstitials). Their own columns follow the header, each
// followed by "|" but the last; enumerations as numbers, texts as they are.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ReportDataBase.h"
#include "ui/ShareTypes.h"

namespace game {

enum class AdvertisingReportStep : std::int32_t {
    ConfirmAppear = 1,
    ClickWatch = 2,
    WatchComplete = 3,
    WatchIncomplete = 4,
    BeginPlay = 5,
    FetchFailOnPlay = 6,
    VideoDamaged = 7,
    AutoReloadAd = 8,
    FakeComplete = 9,
};

// The revenue of the advert being played.
struct ADRevenueData {
    std::string AdGroupName;
    float PublisherRevenue = 0;
    std::string Currency;

    void SetData(std::string groupName, float revenue, std::string currency) {
        AdGroupName = std::move(groupName);
        PublisherRevenue = revenue;
        Currency = std::move(currency);
    }
    void Reset() { SetData({}, 0, {}); }
};

class AdvertisingReportData : public ReportDataBase {
public:
    static constexpr const char* TableName = "t_advert";

    // Without a revenue record the revenue columns are 0 and empty.
    AdvertisingReportData(ShareType type, AdvertisingReportStep step, std::string channelName, std::string errorMsg,
                          const ADRevenueData* revenueData = nullptr);

    // uid | share type | channel | step | error | revenue | adapter | currency
    std::string FormatContent(std::string* builder) override;

private:
    ShareType _type;
    AdvertisingReportStep _step;
    std::string _channelName;
    std::string _errorMsg;
    float _revenueValue = 0;
    std::string _revenueChannel;
    std::string _revenueCurrency;
};

class AdvertisingRequestReportData : public ReportDataBase {
public:
    static constexpr const char* TableName = "t_advert_pull";
    enum class Status : std::int32_t { RequestFail = 0, RequestSuccess = 1, RequestFailTotally = 2 };

    AdvertisingRequestReportData(Status status, int times, std::string unitId, int costSecond, std::string errorMsg);

    // uid | times | status | unit | seconds | error
    std::string FormatContent(std::string* builder) override;

private:
    Status _status;
    std::int32_t _times;
    std::string _unitId;
    std::int32_t _costSecond;
    std::string _errorMsg;
};

class AdvertisingInterstitialReportData : public ReportDataBase {
public:
    static constexpr const char* TableName = "t_advert_screen";
    enum class InterstitialStep : std::int32_t {
        MatchCondition = 1,
        StartRequest = 2,
        TiggerEvent = 3,
        ShowVideo = 4,
        CloseVideo = 5,
        RequestSuccess = 6,
        ShowComplete = 7,
    };

    AdvertisingInterstitialReportData(int groupId, InterstitialStep step, std::string sceneType,
                                      std::string channelName, std::string income);

    // The share kind of an interstitial scene (exact names); None for any other text.
    static ShareType MapToShareType(std::string_view sceneType);

    // uid | group | step | scene's share kind | channel | income
    std::string FormatContent(std::string* builder) override;

private:
    std::int32_t _groupId;
    InterstitialStep _step;
    std::string _sceneType;
    std::string _channelName;
    std::string _income;
};

}  // namespace game

#pragma once
// Analytics records for the data centre: one text line per record, a common header and
// the record's own columns, every value followed by "|". ReportDataBase is the base of
// all records; ReportOptionalData is the general user-action record ("t_user_action").
//
// Values that come from outside (header values, free-text columns) pass through
// ReplaceSpecialChars, so a "|" inside one never shifts the columns after it.
//
// Builders: a null one means a fresh text; a given one is cleared first.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pb {
enum ReportMod1 : int;
enum ReportMod2 : int;
enum ReportMod3 : int;
class ExchangeReport;
}  // namespace pb

namespace game {

struct ShopItemReport;
struct GiftBagReport;

enum class ReportAction : std::int32_t {
    None = 0, Click = 1, PanelExposure = 2, Enter = 3, QuickTrade = 5, OneKeySend = 7, SendSeparately = 8,
    PaySucc = 10, QuickBuy = 12, ClickTrade = 13, ClickPay = 14, EntranceExposure = 15, ClickEntrance = 16,
    SendRequest = 32, DonateProp = 33, ReachTarget1 = 34, FriendChangeTab = 36, FriendFunctionUse = 37,
    ProductsPriceExposure = 40, SmashEggsExit = 42, SmashEggsCollectedProps = 43, ScratchCardNewCard = 46,
    FirstPopUp = 48, SecondPopUp = 49, ThirdPopUp = 50, ThirdPartyPaySuccess = 51, ThirdPartyPayFail = 52,
    ThirdPartyGetRewardInTime = 53, ThirdPartyGetRewardOutTime = 54, PassBoost = 60, PassBoostBuy = 61,
    ClickPayEntrance = 62, ClickFbFanPage = 63,
};

enum class ReportOperationType : std::int32_t { None = 0, Active = 1, Automatic = 2, Passively = 3 };

class ReportDataBase {
public:
    explicit ReportDataBase(std::string tableName) : _tableName(std::move(tableName)) {}
    virtual ~ReportDataBase() = default;

    const std::string& tableName() const { return _tableName; }

    // The record's own columns; "" in the base.
    virtual std::string FormatContent(std::string* builder);
    // table | platform text | server date | server time | "Android" | channel | version |
    // device | device id | "0.0.0.0" | server zone | language key | country |
    std::string GetCommonHeaderString(std::string* builder);

    // Appends ReplaceSpecialChars(content) and "|".
    static void AppendFormat(std::string& builder, std::string_view content);
    // Every "|" becomes a blank.
    static std::string ReplaceSpecialChars(std::string_view text);
    // "model/operating system", commas of the model as dots; cached after first use.
    static const std::string& DeviceModelAndOperatingSystem();
    // Forgets the cached device text (tests).
    static void Reset();

protected:
    std::string _tableName;
};

class ReportModules {
public:
    explicit ReportModules(pb::ReportMod1 module1);
    ReportModules(pb::ReportMod1 module1, pb::ReportMod2 module2);
    ReportModules(pb::ReportMod1 module1, pb::ReportMod2 module2, pb::ReportMod3 module3, std::string extraData);
    virtual ~ReportModules() = default;

    pb::ReportMod1 module1;
    pb::ReportMod2 module2;
    pb::ReportMod3 module3;

    const std::string& ExtraData() const { return _extraData; }
    void SetExtraData(std::string extra) { _extraData = std::move(extra); }
    // A new message with the triple.
    std::unique_ptr<pb::ExchangeReport> PBModel() const;
    // "Module1:{0}, Module2:{1}, Module3:{2}, ExtraData:{3}" with the members' names.
    std::string ToString() const;

private:
    std::string _extraData;
};

class UserActionModules : public ReportModules {
public:
    explicit UserActionModules(pb::ReportMod1 module1) : ReportModules(module1) {}
    UserActionModules(pb::ReportMod1 module1, pb::ReportMod2 module2) : ReportModules(module1, module2) {}
    UserActionModules(pb::ReportMod1 module1, pb::ReportMod2 module2, pb::ReportMod3 module3, int modelID)
        : ReportModules(module1, module2, module3, ""), ModelID(modelID) {}
    UserActionModules(pb::ReportMod1 module1, pb::ReportMod2 module2, pb::ReportMod3 module3, std::string extraData,
                      int modelID)
        : ReportModules(module1, module2, module3, std::move(extraData)), ModelID(modelID) {}

    int ModelID = 0;
};

class ReportOptionalData : public ReportDataBase {
public:
    static constexpr const char* TableName = "t_user_action";

    ReportOptionalData(ReportAction action, ReportOperationType operateType, ReportModules modules, int partnerType);

    int PropId = 0;
    int IconId = 0;
    std::int64_t PropNum = 0;
    float OriginalPrice = 0;
    int Price = 0;
    std::string GiftDetail;
    ReportModules modules;
    ReportAction Action;
    ReportOperationType OperateType;
    std::string ExtraField;
    int PartnerType = 0;
    int ModelID = 0;

    // uid | guest | island | star | sex | module1 | module2 | module3 | action | prop id |
    // icon id | prop num | operate type | original price | price | gift detail | extra
    // field | partner type | model id (no final "|").
    std::string FormatContent(std::string* builder) override;

    void SetProp(const std::string& propertyName);
    void SetGiftDetail(const std::string& propertyName);
    // A catalogue product's forms (core/PayReportCache.cpp).
    void SetProp(const ShopItemReport& item);
    void SetGiftDetail(const ShopItemReport& item);
    // A gift bag's form: nothing while the bag's product is not known.
    void SetProp(const GiftBagReport& item);
    void SetExtraField(std::string extra) { ExtraField = std::move(extra); }
    void SetModelID(int userModelID) { ModelID = userModelID; }
    void SetIconID(int iconID) { IconId = iconID; }
};

}  // namespace game

#pragma once
// The local (regional web) payment channels' side records: the channels' report ids,
// the countries that have channels, the point-card entry forms with their face values,
// the channel icons, the flow's analytics reports, and the settings of the payment
// providers. It owns the pushes that end a web payment ("localPayReward",
// "localPayFailed"). The channel state itself (open channels, selection, prices) is in
// ProductMgr.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "core/ReportDataBase.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace google::protobuf {
class Message;
}

namespace game {

class IAssetLoadRequest;

// One point-card channel's entry form. SupportAmounts: the placeholder text first, then
// the face values as configured; empty when none are configured.
struct PointCardConfigData {
    PointCardConfigData() = default;
    explicit PointCardConfigData(const Json& json);
    std::string PinDefault;
    std::string SerriDefault;
    std::vector<std::string> SupportAmounts;
};

// Where the providers are reached and what identifies the merchant there. The values
// come with the build's settings (the client hands them over); they never reach a log
// line.
struct PayProviderSettings {
    std::string pointCardHost;  // "https://host/" of the card and bank provider
    std::string smsHost;        // the SMS provider
    std::string walletHost;     // the wallet provider
    std::string airtimePcSandbox;
    std::string airtimeMobileSandbox;
    std::string airtimeMobileProduction;
    std::string appKey;             // the card and bank provider's merchant key
    std::string pointCardGoodsKey;
    std::string bankGoodsKey;
    std::string smsServerId;
    std::string walletServerId;
    std::string secretKey;          // signs the SMS and wallet requests; never sent
    // Wallet apps a page may hand the payment to, and the scheme that returns to the game.
    std::vector<std::string> walletSchemes{"gojek", "shopeeid"};
    std::string returnScheme = "vendrel";
    // Test packs may load plain http pages and providers.
    bool allowHttp = false;

    // The settings from a JSON object (members of the names above); missing ones stay.
    static PayProviderSettings FromJson(const Json& json);
};

class LocalPayManager : public ComponentSingleton<LocalPayManager> {
public:
    static constexpr const char* LogTag = "LocalPayManager";
    static constexpr std::int32_t OfficialChannelID = 3001;
    static constexpr const char* ConfigFolder = "LocalPayConfig/";
    static constexpr const char* ConfigFileName = "vieCardConfig";
    static constexpr const char* ChannelIconPath = "DynamicIcon/PlatformDynamicIcon/LocalPayIcon{0}/{1}";
    static constexpr const char* TitleIconPath = "DynamicIcon/LocalPayTitleIcon/{0}";

    enum class CreateStatus : std::int32_t { NotCreated = 0, Creating = 1, Created = 2 };

    bool IsReadyToOrder = false;

    void OnChannelIDBack(const std::shared_ptr<const google::protobuf::Message>& table);
    void SetSupportLocalPayCountryList(const std::string& country);
    bool IsSupportLocalPayCountry(const std::string& country) const;
    const std::vector<std::string>& SupportLocalPayCountryList() const { return _supportLocalPayCountryList; }

    // Reads the packed face-value text; without it no channel has face values.
    void LoadConfig();
    void ParseAmountConfig(const Json& configs);
    const PointCardConfigData* GetSupportAmountByChannel(const std::string& channelID) const;

    void SetOrderReadyStatus(bool status) { IsReadyToOrder = status; }
    static bool IsGateChannel();

    // Loads the icon into the image and hands the new request to `keep`; the holder
    // releases the request it kept before and the last one when it goes.
    using KeepRequest = std::function<void(std::shared_ptr<IAssetLoadRequest>)>;
    static engine::Routine SetIconSprite(engine::ui::Image* icon, std::string channelID, KeepRequest keep);
    static engine::Routine SetTitleIconSpite(engine::ui::Image* icon, KeepRequest keep);
    static std::string ChannelIconOf(const std::string& channelID);

    bool IsGoodsSupportLocalChannel(int pid) const;
    bool CanShowLocalPayChannel(int pid) const;
    std::int32_t GetPartnerTypeByChannel(const std::string& chanelNames) const;
    std::int32_t GetCurrentReportChannel(int pid) const;
    void ReportClick(const std::string& chanelNames, const ReportModules& modlues) const;
    void ReportLocalPayData(ReportAction action, const ReportModules& modlues, const std::string& extra) const;

    const PayProviderSettings& ProviderSettings() const { return _settings; }
    void SetProviderSettings(PayProviderSettings settings) { _settings = std::move(settings); }

    void OnAwake() override;
    void ClearDataAndStatus() override;

private:
    engine::Routine LoadConfigRoutine();
    void OnLocalPayRewardPush(const Json& frame);
    void OnLocalPayFailedPush(const Json& frame);

    std::map<std::string, PointCardConfigData> _pointCardConfigDict;
    std::map<std::string, std::int32_t> _dictReportID;
    std::vector<std::string> _supportLocalPayCountryList;
    PayProviderSettings _settings;
};

}  // namespace game

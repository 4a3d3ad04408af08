#pragma once
// The advert confirm window (113): what one offer pays (the coin multiple for coin
// offers, a title picture for item offers) and its icon, with Watch, which plays the
// advert, and Close, which declines it. Opened by the advertising manager with the
// offer's AdvertisingConfirmParam; lives for that one offer. Its log tag is the base's
// (the class name).

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class AdvertisingConfirmParam;
enum class AdvertisingReportStep : std::int32_t;
class IAssetLoadRequest;
class LocalizationSprite;

class UIConfirmAdvertising : public UIWinOf<std::shared_ptr<AdvertisingConfirmParam>> {
public:
    static constexpr const char* AssetPath = "Advertising/UIConfirmAdvertising";
    static constexpr const char* IconPathFormat = "DynamicIcon/AdvertisingProp/{0}";
    static constexpr float MaskAlpha = 0.7f;

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<AdvertisingConfirmParam>& p) override;
    void OnWinDestroy() override;

    void OnSelectHandle(bool isShowAdvertising);
    std::string GetPropIconName() const;
    // A "t_advert" line of the offer at that step (no channel, error or revenue); the
    // lottery window writes its steps with it too.
    static void Report(const AdvertisingConfirmParam& param, AdvertisingReportStep step);
    // The title picture of an item offer of that type.
    static std::string TitleSpriteName(const std::string& type);

    // Tests read these.
    const std::shared_ptr<AdvertisingConfirmParam>& Param() const { return _param; }
    std::int64_t RewardNum() const { return _rewardNum; }

private:
    void ShowSceneInfo();
    bool IsCoinOffer() const;
    void OnWatchClick() { OnSelectHandle(true); }
    void OnCloseClick() { OnSelectHandle(false); }

    engine::Ref<engine::ui::Text> _tipsText;
    engine::Ref<engine::ui::Text> _moneyMultipleText;
    engine::Ref<LocalizationSprite> _propTitleSprite;
    engine::Ref<engine::ui::Image> _propIconImage;
    engine::Ref<engine::GameObject> _propGO;
    engine::Ref<engine::GameObject> _moneyGO;
    std::shared_ptr<IAssetLoadRequest> _propIconAssetRequest;
    std::shared_ptr<AdvertisingConfirmParam> _param;
    std::int64_t _rewardNum = 0;
};

}  // namespace game

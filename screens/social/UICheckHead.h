#pragma once
// A player's head picture shown large (window UICheckHeadPic, 88): a picture the social
// platform handed over, scaled to the window, or a head address on the window's head.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class HeadImage;

// The open parameter of UICheckHead.
struct CheckHeadImgData {
    bool isTexture = false;
    std::string headImgURL;
    std::shared_ptr<engine::assets::Texture2D> headImg;

    CheckHeadImgData(std::string url, bool isTexture) : isTexture(isTexture), headImgURL(std::move(url)) {}
    CheckHeadImgData(std::shared_ptr<engine::assets::Texture2D> texture, bool isTexture)
        : isTexture(isTexture), headImg(std::move(texture)) {}
};

class UICheckHead : public UIWinOf<std::optional<CheckHeadImgData>> {
public:
    static constexpr const char* AssetPath = "UserInfoCard/UI_CheckHeadPic";
    static constexpr int PictureWidth = 550;
    static constexpr int PictureHeight = 528;

    // Set by the window asset.
    engine::Ref<engine::ui::Image> _headPic;
    engine::Ref<HeadImage> _headImage;

    void OnAwake() override;
    void OnOpen(const std::optional<CheckHeadImgData>& data) override;
    void OnClose() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game

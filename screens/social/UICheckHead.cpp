/*
 * Shows one head picture in either of two ways, chosen by the open parameter's isTexture flag. A
 * texture is scaled and put on _headPic; an address hides _headPic and goes to _headImage. Closing
 * takes the sprite off again.
 */
#include "screens/social/UICheckHead.h"

#include "core/Utils.Images.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/assets/Asset.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "features/social/HeadImage.h"

namespace game {

void UICheckHead::OnAwake() {
    UIWin::OnAwake();
    if (engine::Transform* t = transform().Find("CloseBtn"))
        if (auto* button = t->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener(engine::Delegate<void()>(static_cast<UIWin*>(this), &UIWin::CloseWithoutParam));
}

void UICheckHead::OnOpen(const std::optional<CheckHeadImgData>& data) {
    if (!data) {
        LogWrongOpenParams();
        return;
    }
    // With the flag set but no texture, the window is left as it stands; the address is not tried
    // instead.
    if (data->isTexture) {
        if (!data->headImg || !_headPic) return;
        auto scaled = Utils::ScaleTexture(*data->headImg, PictureWidth, PictureHeight);
        _headPic->set_sprite(engine::assets::Sprite::Create(
            scaled, {0, 0, static_cast<float>(PictureWidth), static_cast<float>(PictureHeight)}, {0.5f, 0.5f}));
        _headPic->gameObject().SetActive(true);
        return;
    }
    // The picture may still be active from an earlier texture, so it is hidden before the address
    // is shown.
    if (_headPic) _headPic->gameObject().SetActive(false);
    if (_headImage) _headImage->SetHead(data->headImgURL);
}

void UICheckHead::OnClose() {
    if (_headPic) _headPic->set_sprite(nullptr);
    UIWin::OnClose();
}

// A copy shows on its own parts, not the asset's.
void UICheckHead::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _headPic);
    Remap(map, _headImage);
}

}  // namespace game

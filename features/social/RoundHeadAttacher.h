#pragma once
// Puts a head into a slot of a 2D skeleton: a built-in head as it is, a web picture
// through a round mask (built-in head 27 while it loads).

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {

class RoundHeadAttacher : public engine::Component {
public:
    static constexpr const char* DefaultShader = "Sprites/Default";
    static constexpr const char* MaskProperty = "_Mask";

    // Set in the scene asset.
    std::shared_ptr<engine::assets::Texture2D> mask;
    std::string maskShader;
    std::string slot;

    void SetHead(int headId, const std::string& headUrl);
    void OnStartLoad();
    void OnHeadLoaded(std::shared_ptr<engine::assets::Texture2D> texture);

    // The masked attachment's scale for a picture this many pixels wide: 1 from 98 to
    // 110, else 103 / width.
    static float MaskScale(int width);
    const std::string& url() const { return _url; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    void Attach(const std::shared_ptr<engine::assets::Sprite>& sprite, bool withMask);

    std::string _url;
};

}  // namespace game

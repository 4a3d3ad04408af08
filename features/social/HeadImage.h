#pragma once
// The head picture of every nameplate and list: a built-in head ("head/" and a number)
// or a web picture fetched through HeadImageDownload, with built-in head 2 shown while
// it loads. A head that switches address mid-download withdraws its earlier waiting
// callback, so a late picture never replaces the newer head.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class HeadImage : public engine::Component {
public:
    static constexpr const char* LogTag = "HeadImage";
    static constexpr float DefaultSize = 78;
    static constexpr const char* DefaultHeadPrefix = "head/";
    static constexpr int DefaultHeadId = 2;
    static constexpr int NpcHeadId = 27;

    // The loading indicator, made on first use from "Common/ImageLoading".
    struct Loading {
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::Transform> transform;
    };

    HeadImage() = default;
    // A copy keeps what the asset sets (and its own loading indicator), not the head the
    // original shows or waits for.
    HeadImage(const HeadImage& o);
    void RemapReferences(const engine::CloneMap& map) override;

    // Set by the window asset.
    bool round = true;
    bool doNotCache = false;

    // Shows the head for an address; `cb` runs once it is on screen.
    void SetHead(const std::string& url, std::function<void()> cb = {});
    void SetHead(int headId, const std::string& url, std::function<void()> cb = {});
    engine::ui::Image* Image();
    void ShowLoading();
    bool IsUsingRoundMaterial();
    void OnDownload();
    void ImageLoadFinished(std::shared_ptr<engine::assets::Texture2D> texture);

    // The built-in head number of a non-web address: "head/n" gives n, anything else 2.
    static int BuiltInHeadId(const std::string& lowerUrl);

    const std::string& Url() const { return _url; }
    bool HasLoadSuccess() const { return _hasLoadSuccess; }
    const std::shared_ptr<engine::assets::Sprite>& DownloadSprite() const { return _downloadSprite; }

    void OnDestroy() override;

private:
    void HideLoading();
    void WithdrawRegistration();
    void FinishLoad();

    std::string _url;
    bool _hasLoadSuccess = false;
    std::function<void()> _loadedCallback;
    std::shared_ptr<engine::assets::Sprite> _downloadSprite;
    std::unique_ptr<Loading> _loading;
    engine::Ref<engine::ui::Image> _image;
    bool _imageLookedUp = false;
};

}  // namespace game

#pragma once
// An image whose picture is downloaded from the content delivery network. There is no
// placeholder picture: the image keeps its sprite and stays hidden until the download
// ends when `_hideBeforeLoad` is set.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class UICdnImage : public engine::Component {
public:
    using DownloadComplete = std::function<void(bool)>;

    // Set on the asset.
    std::string _urlPath;
    bool _showLoading = true;
    bool _hideBeforeLoad = true;
    int _timeOutSec = 20;

    const std::string& Url() const { return _urlPath; }
    void set_Url(const std::string& url);
    engine::ui::Image* Image();
    bool loadSucc() const { return _loadSucc; }
    void SetDownloadCompleteCallback(DownloadComplete callback) { _onDownloadComplete = std::move(callback); }
    void LoadImage();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Runs on the shared routine host, so it outlives this widget's object.
    static engine::Routine Download(engine::Ref<UICdnImage> self, std::string url);
    void Report(bool success);

    engine::Ref<engine::ui::Image> _image;
    bool _imageLooked = false;
    bool _loadSucc = false;
    DownloadComplete _onDownloadComplete;
};

}  // namespace game

#pragma once
// Set-up for the shared widgets' tests: an overlay canvas in screen pixels, every
// process-wide state of the interface layer and below reset, every log level on.

#include <algorithm>
#include <string>
#include <string_view>

#include "state/GameStateMgr.h"
#include "state/tests/FakeStartSource.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "engine/assets/Asset.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/tests/UIFixture.h"
#include "ui/tests/UiLayerFixture.h"

namespace game::test {

class WidgetsTest : public UiLayerTest {
protected:
    engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent = nullptr) {
        return &Rect(name, {0, 0}, {100, 100}, parent)->gameObject();
    }

    static std::shared_ptr<engine::assets::Sprite> SpriteOf(int width, int height, engine::Vector4 border = {}) {
        auto texture = std::make_shared<engine::assets::Texture2D>("tex", width, height);
        return engine::assets::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                              {0.5f, 0.5f}, 100, border);
    }

    // Widgets that ask whether the player is a guest are answered by `guest`.
    void ProvideStartSource() {
        startSource_.guest = [this] { return guest; };
        Services::Provide<IStartSource>(startSource_, this);
    }

    int Logged(std::string_view text) const {
        return static_cast<int>(std::count_if(logs_.begin(), logs_.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    // The same over warnings and errors.
    int Warned(std::string_view text) const {
        return static_cast<int>(std::count_if(errors_.begin(), errors_.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    FakeStartSource startSource_;
    bool guest = false;
};

}  // namespace game::test

/*
 * Supplies the three callbacks with which the label checks read a text: its language key, its
 * missing inline pictures and whether a word is a known item key.
 */
#include "client/ScreenReading.h"

#include <string>

#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyNames.h"
#include "ui/ReadableText.h"

namespace game {

// Built on the first call and shared by all callers. A label without a Language component gives an
// empty key.
const engine::ui::LabelReading& PlayerReading() {
    static const engine::ui::LabelReading reading{
        .keyOf =
            [](const engine::ui::Text& label) {
                const auto* language = label.gameObject().GetComponent<Language>();
                return language ? language->key : std::string();
            },
        .missingPictures = [](const engine::ui::Text& label) { return MissingInlinePictures(label); },
        .isItemKey = [](std::string_view word) { return PropertyNames::IsKnown(word); },
    };
    return reading;
}

}  // namespace game

#pragma once
// What a player reads: the labels shown on the screen, and the faults a text that never
// came from a language pack leaves on them (a lookup key shown as it is, a placeholder
// never filled, a button whose label is empty). A harness reads them where a player
// would; the game's labels say which key they were given through `KeyOf`.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Text;

// The key a label was given to look its text up by; empty when it has none.
using KeyOf = std::function<std::string(const Text& label)>;

struct ShownLabel {
    std::string path;  // from its root, as "tap" names an object
    std::string text;
};

struct LabelFault {
    std::string path;
    std::string text;
    // "shows its key", "shows a key", "shows an unfilled {N}", "is a button with an
    // empty label"
    std::string what;
};

// The labels a player sees under `root` (every root when null): active, enabled, not
// faded out, on a canvas, with their text, in the order of the hierarchy.
std::vector<ShownLabel> ShownLabels(const GameObject* root);

// What is wrong with a label's text, given its key (empty when none): nothing for a text
// a player can read.
std::optional<std::string> TextFault(std::string_view text, std::string_view key);

// The faults of the labels and buttons a player sees under `root` (every root when null).
std::vector<LabelFault> ShownLabelFaults(const GameObject* root, const KeyOf& keyOf);

}  // namespace engine::ui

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
    // "shows its key", "shows a key", "shows an unfilled {N}", "shows raw mark-up", "is a
    // button with an empty label", and the others ShownFaults names
    std::string what;
};

// The labels a player sees under `root` (every root when null): active, enabled, not
// faded out, on a canvas, with their text, in the order of the hierarchy.
std::vector<ShownLabel> ShownLabels(const GameObject* root);

// What is wrong with a label's text, given its key (empty when none): nothing for a text
// a player can read.
std::optional<std::string> TextFault(std::string_view text, std::string_view key);

// What the game knows of a label and the engine does not.
struct LabelReading {
    KeyOf keyOf;
    // The pictures the label's own mark-up places in its line and never came, by name.
    std::function<std::vector<std::string>(const Text& label)> missingPictures;
    // Whether a word is an item's key (a reward's or a price's property key).
    std::function<bool(std::string_view word)> isItemKey;
};

// The faults of the labels and controls a player sees under `root` (every root when
// null): besides a text's faults, a button with neither a caption nor a picture, a label
// shown empty, an inline picture that never came, a reward line naming an item by its
// key, two controls of one row or list on one point, and a list's control outside the
// list's viewport that still takes a press there.
std::vector<LabelFault> ShownFaults(const GameObject* root, const LabelReading& reading);
// The labels' own faults alone: a key, an unfilled "{N}", raw mark-up, a button's empty
// caption.
std::vector<LabelFault> ShownLabelFaults(const GameObject* root, const KeyOf& keyOf);

// Whether the text names an item by its key where a reward or a price is shown: the key
// before a count ("money x2000"), or a key in two words run together ("mineShovel")
// anywhere; a key that is a plain word before a number is a name ("fruit 3").
bool ShowsItemKey(std::string_view text, const std::function<bool(std::string_view word)>& isItemKey);

}  // namespace engine::ui

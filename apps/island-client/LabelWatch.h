#pragma once
// What a player reads, watched through a run: each label shown that reads as a key, an
// unfilled placeholder or an item's key in a reward line, a label shown empty, an inline
// picture that never came, a button with an empty label or with neither a caption nor a
// picture, two controls of one row on one point and a list's row taking a press outside
// the list is logged once, as a warning starting "[Text] ", once it has stayed so for a
// second of game time (a label is often filled a frame or two after its window opens). The end-to-end scripts fail a run whose
// log holds one (scripts/lib/content-gaps.sh).

#include <map>
#include <set>
#include <string>

namespace island {

class LabelWatch {
public:
    // Once a frame: looks at the screen every kEverySeconds of game time.
    void Poll();

    static constexpr double kEverySeconds = 1.0;

private:
    double next_ = 0;
    // The faults seen at the last look, by path and text; those logged already.
    std::set<std::string> last_;
    std::set<std::string> logged_;
};

}  // namespace island

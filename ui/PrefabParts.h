#pragma once
// The shapes the code-built windows and rows repeat, beside the pieces of
// assets/PrefabBuilder.h: the parts they keep a pointer to, the popup a window opens
// with, a row's height in a fitted column and a slot of an icon over its count.

#include <string>

#include "engine/EngineFwd.h"
#include "engine/Math.h"

namespace game::PrefabBuilder {

// Lets the finger through every graphic of `go` and its children: decorations laid over
// a control, or a row whose taps belong to what lies under it.
void PassTaps(engine::GameObject& go);

// The image of a new image child `name` of `size`.
engine::ui::Image* Image(engine::GameObject& parent, std::string name, engine::Vector2 size);

// A window root that pops in by scale.
void ScalePopup(engine::GameObject& root);

// A full-screen window's popup: it shows and hides at once, and while it shows it counts as
// a popup (the start-up queue waits) and holds what lies under the popup layer.
void ScreenPopup(engine::GameObject& root);

// A window's own full-screen back: a clear image under all its parts that reaches past
// every edge of any screen, so a press beside its panel lands on the window rather than
// on a window or the screen beneath it (a second choice opening over a pending one).
// `name` is what the window finds it by when it answers the press; a plain back answers
// nothing.
engine::GameObject& FullScreenBack(engine::GameObject& root, std::string name = "FullScreenBack");

// The height a row asks for in a column that fits its rows (FittedRows).
void PreferredHeight(engine::GameObject& row, float height);

// A scroll view over a recycling list (ListView's defaults), as the view's object.
engine::GameObject& VerticalList(engine::GameObject& parent, std::string name, engine::Vector2 size);

// A slot of an item: a child `name` of `size` holding the image "Icon" of `icon` and the
// text "Num" of `num` in `fontSize`.
struct IconNumStyle {
    engine::Vector2 icon{80, 80};
    engine::Vector2 num{100, 30};
    int fontSize = 22;
};
engine::GameObject& IconNum(engine::GameObject& parent, std::string name, engine::Vector2 size,
                            const IconNumStyle& style = {});

// The invite row (a SocialListItem) of the friend lists' row templates: "Invite" of a
// fitted row's height, a full-width "Button" with its "Text", and the "Head".
engine::GameObject& InviteRow(engine::GameObject& templates);

}  // namespace game::PrefabBuilder

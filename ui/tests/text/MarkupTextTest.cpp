// Outside text escaped for the mark-up: a name that holds tags shows them as text.

#include <gtest/gtest.h>

#include "ui/MarkupText.h"
#include "ui/tests/text/TextFixture.h"

namespace game::test {
namespace {

class MarkupTextTest : public TextTest {};

TEST_F(MarkupTextTest, TagsFromOutsideShowAsText) {
    struct Case {
        const char* name;
        bool holdsTag;
    };
    for (const Case& c : {Case{"<b>Ann</b>", true}, Case{"<color=red>x", true}, Case{"<quad size=40 width=5/>", true},
                          Case{"a<b", false}, Case{"Ann", false}, Case{"", false}}) {
        engine::ui::Text* raw = MakeText({2000, 100});
        engine::ui::Text* escaped = MakeText({2000, 100});
        engine::ui::Text* plain = MakeText({2000, 100});
        raw->set_text(c.name);
        escaped->set_text(MarkupText::Escape(c.name));
        plain->set_text(MarkupText::Escape(c.name));
        plain->set_supportRichText(false);
        // Escaped, nothing is read as a tag: it lays out as with the mark-up off.
        EXPECT_EQ(escaped->preferredWidth(), plain->preferredWidth()) << c.name;
        // A tag itself lays out as empty quads.
        if (c.holdsTag) {
            EXPECT_LT(raw->preferredWidth(), escaped->preferredWidth()) << c.name;
        }
    }
    EXPECT_EQ(MarkupText::Escape("no tags"), "no tags");
}

}  // namespace
}  // namespace game::test

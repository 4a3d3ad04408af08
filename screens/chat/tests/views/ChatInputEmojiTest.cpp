// The private chat's text field drops emoji as the player types, and leaves the rest.

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "screens/chat/tests/ChatUiFixture.h"
#include "ui/DisableInputEmoji.h"

namespace game::test {
namespace {

// Opens the private chat with a friend and writes straight into its foot input, so the stripping
// shows in the very text that set_text leaves behind.
class ChatInputEmojiTest : public ChatUiTest {};

TEST_F(ChatInputEmojiTest, TypedEmojiAreDroppedAtOnce) {
    OfflineChat();
    OpenWindow(kFriend);
    engine().RunFor(1);
    engine::Transform* input = window_->transform().Find("Container/Foot/Input");
    ASSERT_NE(input, nullptr);
    EXPECT_NE(input->gameObject().GetComponent<DisableInputEmoji>(), nullptr);
    auto* field = input->gameObject().GetComponent<engine::ui::InputField>();
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The emoji alone goes: both spaces around the heart stay, so two stand side by side, while
    // accented and Chinese letters pass unchanged.
    for (const Case& c : {Case{"hi \u2764 there", "hi  there"}, Case{"\U0001F600\U0001F680ok", "ok"},
                          Case{"caf\u00e9 \u4f60\u597d", "caf\u00e9 \u4f60\u597d"}}) {
        field->set_text(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
}

}  // namespace
}  // namespace game::test

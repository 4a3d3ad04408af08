// The picture puzzle's state, answered in-process: the pieces a pushed reward gives are
// the player's, so the next list counts them.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/tests/InProcessFeatures.h"

namespace devserver {
namespace {

using json = nlohmann::json;

// Each test sets a puzzle state through the dev route, sends a reward frame and then reads the
// list as the game client would, so a reward is judged by what the next list says. The in-process
// server and the dev posts come from the base class, while List() adds the player's uid and
// unwraps the reply. Board() gives the starting point of two pieces, one each in slots 1 and 2.
// State stays on the server between calls, so a case that must start clean posts the board again
// first.
class PuzzleStateTest : public test::InProcessFeatures {
protected:
    // The list's "data" as the player is told it (the reply's body is under "_d").
    json List() {
        Request request;
        request.method = "POST";
        request.path = api_.Root() + "pic/List/";
        request.headers = {{"Vusk-Uid", "1001"}};
        const Response response = server_.Answer(request);
        EXPECT_EQ(response.status, 200) << response.body;
        // With exceptions off, a body that is not JSON parses to a discarded value. It then falls
        // through to an empty object, and the check of "ret" fails with the body printed instead
        // of the test ending in a throw.
        const json parsed = json::parse(response.body, nullptr, false);
        const json reply = parsed.is_object() ? parsed.value("_d", json::object()) : json::object();
        EXPECT_EQ(reply.value("ret", -1), 0) << response.body;
        return reply.value("data", json::object());
    }

};

json Board(const json& extra = json::object()) {
    json board{{"picSource", "pic_spring"}, {"pic", {1, 1, 0, 0, 0, 0, 0, 0, 0}}, {"totalNum", 2}};
    // Keys of EXTRA replace the board's keys of the same name and new ones are added, so a caller
    // can add "pushes" and keep the two pieces and their count.
    board.update(extra);
    return board;
}

TEST_F(PuzzleStateTest, APushedRewardsPiecesAreCountedByTheNextList) {
    struct Case {
        const char* name;
        const char* reward;
        json pic;
        int totalNum;
    };
    const Case cases[] = {
        {"one piece", R"([{"type": "piece", "param": 3, "num": 1}, {"type": "money", "num": 9}])",
         {1, 1, 1, 0, 0, 0, 0, 0, 0}, 3},
        {"two of one slot and one of another", R"([{"type": "piece", "param": 1, "num": 2}, {"type": "piece", "param": 9, "num": 1}])",
         {3, 1, 0, 0, 0, 0, 0, 0, 1}, 5},
        {"no piece", R"([{"type": "money", "num": 9}, {"type": "powPic", "num": 1}])", {1, 1, 0, 0, 0, 0, 0, 0, 0}, 2},
        {"slots out of range or not numbers",
         R"([{"type": "piece", "param": 0, "num": 1}, {"type": "piece", "param": 10, "num": 1}, {"type": "piece", "param": "3", "num": 1}, {"type": "piece", "param": 3, "num": 0}])",
         {1, 1, 0, 0, 0, 0, 0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the count back to 2 for each case. The second case then gives slot 1 + 2 = 3 and
        // slot 9 + 1 = 1, five in all.
        ASSERT_EQ(Dev("/dev/pic/state", Board().dump()).status, 200);
        // The case's reward is the text of a JSON array; the two braces after it close "data" and
        // then the frame.
        const std::string frame = std::string(R"({"msgType": "wheelCard", "data": {"reward": )") + c.reward + "}}";
        ASSERT_EQ(Dev("/dev/pic/push", frame).status, 200);
        const json data = List();
        EXPECT_EQ(data["pic"], c.pic);
        // The default of -1 makes a missing count fail, as no case expects it.
        EXPECT_EQ(data.value("totalNum", -1), c.totalNum);
    }
}

TEST_F(PuzzleStateTest, AFixturePushIsCreditedAndAStateWithoutACountGetsNone) {
    // Pushed after the first call: the list that follows tells the piece.
    ASSERT_EQ(Dev("/dev/pic/state",
                  Board({{"pushes", {{{"afterCalls", 1},
                                      {"frame", {{"msgType", "wheelCard"},
                                                 {"data", {{"reward", {{{"type", "piece"}, {"param", 2}, {"num", 1}}}}}}}}}}}})
                      .dump())
                  .status,
              200);
    // This is the first call, answered before its push is credited, so it still tells two pieces;
    // the second list tells slot 2 at 1 + 1 = 2 and three in all.
    EXPECT_EQ(List().value("totalNum", -1), 2);
    json data = List();
    EXPECT_EQ(data["pic"], json({1, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.value("totalNum", -1), 3);

    // A state that keeps no count is not given one: the client then never asks for the guide.
    json board = Board();
    board.erase("totalNum");
    ASSERT_EQ(Dev("/dev/pic/state", board.dump()).status, 200);
    ASSERT_EQ(Dev("/dev/pic/push", R"({"msgType": "wheelCard", "data": {"reward": [{"type": "piece", "param": 4, "num": 1}]}})").status,
              200);
    data = List();
    // The piece still lands in slot 4; it is the count alone that stays out of the reply.
    EXPECT_EQ(data["pic"], json({1, 1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(data.contains("totalNum"));
}

}  // namespace
}  // namespace devserver

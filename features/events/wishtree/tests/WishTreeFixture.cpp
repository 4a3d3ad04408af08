/*
 * Sets up a wish-tree manager with server notices on the events' test controller and feeds it
 * through devserver endpoints and pushed messages. SetUp fills tree_, which StartTree and Data go
 * through.
 */
#include "features/events/wishtree/tests/WishTreeFixture.h"

namespace game::test {

WishTreeTest::WishTreeTest() = default;

WishTreeTest::~WishTreeTest() = default;

void WishTreeTest::SetUp() {
    EventTest::SetUp();
    managers_->AddComponent<ServerNotices>();
    tree_ = managers_->AddComponent<wishtree::WishTreeMgr>();
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["WishTree.EntireWish.TopTips"] = "{0} took {1} x{2}";
}

void WishTreeTest::StartTree(const nlohmann::json& tree) {
    // A fatal assertion leaves StartTree but not the test that called it, so after a refused post
    // the event is not listed and the test body still goes on.
    ASSERT_EQ(PostDev("/dev/wishtree/state", tree.dump()), 200);
    ListEvent("wishTree", 76);
    RunUntil([&] { return tree_->IsBaseInfoBack(); });
}

std::shared_ptr<wishtree::WishTreeData> WishTreeTest::Data() { return tree_->Data(); }

std::vector<std::string> WishTreeTest::Paths() {
    std::vector<std::string> paths;
    for (const auto& call : nlohmann::json::parse(GetDev("/dev/wishtree/calls"))) paths.push_back(call.value("path", ""));
    return paths;
}

void WishTreeTest::Broadcast(const nlohmann::json& param) {
    PushDispatch::Dispatch(Json::parse(
        nlohmann::json{{"msgType", "ServerMsg"}, {"type", "broadcast"}, {"message", {{"id", 2001}, {"param", param}}}}
            .dump()));
}

}  // namespace game::test

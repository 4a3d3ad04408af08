/*
 * Drives the mining manager against the devserver for the tests. A test posts its event with
 * StartMine, which also loads it into the manager, then digs and compares the manager's counts
 * with the server's own state and call log.
 */
#include "features/events/mining/tests/MiningFixture.h"

namespace game::test {

MiningTest::MiningTest() = default;

MiningTest::~MiningTest() = default;

void MiningTest::SetUp() {
    EventTest::SetUp();
    mgr_ = managers_->AddComponent<Mgr>();
    // The bars keep an empty argument visible: with 1, an empty name and 2, the text ends in
    // "1||2".
    auto& texts = LanguageController::Instance()->LanguageDict();
    for (const char* key : {"UI.Minecraft.MsgList.SendFriend", "UI.Minecraft.MsgList.SendMe",
                            "UI.Minecraft.MsgList.ExchangeFriending", "UI.Minecraft.MsgList.ExchangeMeing",
                            "UI.Minecraft.MsgList.ExchangeFriendAccept", "UI.Minecraft.MsgList.ExchangeMeAccept",
                            "UI.Minecraft.MsgList.ExchangeFriendRefuse"})
        texts[key] = std::string(key) + " {0}|{1}|{2}";
    // Must follow the loop, which gives these two keys three slots as well.
    texts["UI.Minecraft.MsgList.SendFriend"] = "UI.Minecraft.MsgList.SendFriend {0}|{1}";
    texts["UI.Minecraft.MsgList.SendMe"] = "UI.Minecraft.MsgList.SendMe {0}";
}

void MiningTest::StartMine(const nlohmann::json& event) {
    // Posted before Init, whose info request reads this state.
    ASSERT_EQ(PostDev("/dev/mining/state", event.dump()), 200);
    Run(mgr_->Init());
    ASSERT_TRUE(mgr_->IsDataBack);
}

nlohmann::json MiningTest::DevState() { return nlohmann::json::parse(GetDev("/dev/mining/state")); }

nlohmann::json MiningTest::DevCalls(int cmd) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& call : nlohmann::json::parse(GetDev("/dev/mining/calls")))
        if (call.value("cmd", 0) == cmd) out.push_back(call);
    return out;
}

int MiningTest::Calls(int cmd) { return static_cast<int>(DevCalls(cmd).size()); }

std::shared_ptr<MiningTest::Mgr::DigResult> MiningTest::Dig(const char* prop, int row, int col) {
    // Stays null if the callback never runs, so callers can assert on it.
    std::shared_ptr<Mgr::DigResult> got;
    std::function<void(std::shared_ptr<Mgr::DigResult>)> callback = [&got](auto r) { got = std::move(r); };
    Run(mgr_->Dig({prop, {row, col}, 1}, callback));
    return got;
}

}  // namespace game::test

// The packed English texts hold every "UI.msg.*" key the client's code asks for: the
// message centre's entries, their buttons and the time-ago texts show the key itself
// when the downloaded language pack is not there. The keys are read from the sources,
// so a key added to the code without its text fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/tests/TextPacks.h"
#include "error.pb.h"
#include "proto/MessageUtil.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Folders that hold no code the client runs: tests name keys of their own making, and
// build trees hold copies.
bool Skipped(const fs::path& dir) {
    const std::string name = dir.filename().string();
    return name == "tests" || name.starts_with("build") || name.starts_with(".");
}

// Every quoted key in the client's sources that begins with `prefix` (a regular
// expression, its dots escaped).
std::set<std::string> KeysNamedInCode(const fs::path& root, const std::string& prefix = R"(UI\.msg\.)") {
    const std::regex key("\"(" + prefix + "[A-Za-z0-9_.]+)\"");
    std::string plain;
    for (char c : prefix)
        if (c != '\\') plain += c;
    std::set<std::string> keys;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (Skipped(it->path())) it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = FileText(it->path());
        if (text.find("\"" + plain) == std::string::npos) continue;
        for (auto m = std::sregex_iterator(text.begin(), text.end(), key); m != std::sregex_iterator(); ++m) {
            const std::string found = (*m)[1].str();
            if (!found.ends_with(".")) keys.insert(found);  // a prefix the code completes
        }
    }
    return keys;
}

// Each key has a text in the English pack the devserver serves.
void ExpectServedEnglishHolds(const std::set<std::string>& keys) {
    const fs::path file = ServedEnglishPack(ISLAND_DEVSERVER_ROOT);
    const std::map<std::string, std::string> texts = PackTexts(file);
    ASSERT_FALSE(texts.empty()) << file;
    for (const std::string& k : keys) {
        auto it = texts.find(k);
        EXPECT_TRUE(it != texts.end() && !it->second.empty()) << file.filename() << ": no English text for " << k;
    }
}

TEST(MessageTextsContentTest, ThePackedAndServedEnglishHoldEveryMessageKeyTheCodeAsksFor) {
    std::set<std::string> keys = KeysNamedInCode(ISLAND_SOURCE_DIR);
    // Sanity: the scan finds the message centre's texts.
    ASSERT_TRUE(keys.contains("UI.msg.unknown"));
    ASSERT_TRUE(keys.contains("UI.msg.minute"));
    // Keys the code makes by appending to a stem it names.
    for (const char* stem : {"UI.msg.tryAttack", "UI.msg.damage", "UI.msg.destroy"}) {
        keys.insert(std::string(stem) + "_Revenge");
        keys.insert(std::string(stem) + "_friend");
    }
    keys.insert("UI.msg.steal_friend");

    // The packed table, and the one the devserver serves in its place.
    for (const fs::path& file : {fs::path(ISLAND_PACKED_DIR) / "Localization" / "English" / "Language.txt",
                                 ServedEnglishPack(ISLAND_DEVSERVER_ROOT)}) {
        const std::map<std::string, std::string> texts = PackTexts(file);
        ASSERT_FALSE(texts.empty()) << file;
        for (const std::string& k : keys) {
            auto it = texts.find(k);
            if (it == texts.end()) {
                ADD_FAILURE() << file.filename() << ": no English text for " << k;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << k;
        }
    }
}

// The notices of what other players did (attacks, raids, help, gifts, trades), the
// banner's name for the other player and the helper's result: a missing text leaves the
// banner or the panel empty.
TEST(MessageTextsContentTest, TheServedEnglishHoldsEveryNoticeTextTheCodeAsksFor) {
    std::set<std::string> keys = KeysNamedInCode(ISLAND_SOURCE_DIR, R"(LBSRV\.TipsNew\.)");
    ASSERT_TRUE(keys.contains("LBSRV.TipsNew.nick"));
    ASSERT_TRUE(keys.contains("LBSRV.TipsNew.steal"));
    // The friend help's texts are a stem and the help's kind, none to repair: the notice
    // of the helped player, the result panel of the helper.
    for (int kind = 0; kind <= 4; ++kind) keys.insert("LBSRV.TipsNew.friendHelp." + std::to_string(kind));
    for (int kind = 1; kind <= 4; ++kind) keys.insert("UI.Confirm.Help." + std::to_string(kind));
    ExpectServedEnglishHolds(keys);
}

// Texts a start asks for beside the ones the sources name whole: the loading tips by
// number and the union recruit picker's.
TEST(MessageTextsContentTest, TheServedEnglishHoldsTheNumberedAndPickerTextsOfAStart) {
    ExpectServedEnglishHolds({"Login.island0_2tips0", "Login.island0_2tips1", "union.recruit.title",
                              "union.recruit.insertInvite"});
}

// What a person reads when something fails: the network tip (one of three at random,
// also the fallback of every error code without a text of its own), the purchase
// results, and the general and purchase error codes.
TEST(MessageTextsContentTest, ThePackedAndServedEnglishHoldTheFailureTexts) {
    const std::vector<std::string> keys = {
        "Common.badNetworks0", "Common.badNetworks1", "Common.badNetworks2", "UI.shop.payFail",
        "UI.shop.payTimeOut", "UI.shop.paySuccNoBack", "UI.shop.payFailNotSufficient", "UI.shop.waitforpay",
        "UI.shop.restore", "UI.shop.paySucc", "E.10000", "E.10001", "E.10002", "E.10003", "E.10004",
        "E.2000301", "E.2000302",
        // The server's codes a player can meet and act on (not enough of something, a limit,
        // a union rule); its internal ones fall back to the network tip with the code.
        "E.100012", "E.100018", "E.100024", "E.100025", "E.100026", "E.100027", "E.100028", "E.100029", "E.100030",
        "E.100033", "E.100035", "E.100041", "E.100064", "E.100066", "E.100067", "E.110002", "E.110003", "E.110004",
        "E.110029", "E.115004", "E.115005", "E.115006", "E.115008", "E.115016", "E.120002", "E.120013", "E.120014",
        "E.120015", "E.120016", "E.120021", "E.120022", "E.120041", "E.120146", "E.120147"};
    for (const fs::path& file : {fs::path(ISLAND_PACKED_DIR) / "Localization" / "English" / "Language.txt",
                                 ServedEnglishPack(ISLAND_DEVSERVER_ROOT)}) {
        const std::map<std::string, std::string> texts = PackTexts(file);
        for (const std::string& k : keys) {
            auto it = texts.find(k);
            EXPECT_TRUE(it != texts.end() && !it->second.empty()) << file.filename() << ": no English text for " << k;
        }
    }
}

// Every code the server's error schema defines reads as a sentence, not as the network
// tip with a bare number.
TEST(MessageTextsContentTest, ThePackedAndServedEnglishHoldATextForEveryServerErrorCode) {
    const google::protobuf::EnumDescriptor& codes = *pb::VUSK_ERR_descriptor();
    for (const fs::path& file : {fs::path(ISLAND_PACKED_DIR) / "Localization" / "English" / "Language.txt",
                                 ServedEnglishPack(ISLAND_DEVSERVER_ROOT)}) {
        const std::map<std::string, std::string> texts = PackTexts(file);
        for (int i = 0; i < codes.value_count(); ++i) {
            const google::protobuf::EnumValueDescriptor& code = *codes.value(i);
            if (code.number() == 0 || code.name() == "E_BASE_END") continue;  // no error; a range's end
            auto it = texts.find(pb::ErrorMessageDecimalKey(code.number()));
            EXPECT_TRUE(it != texts.end() && !it->second.empty()) << file.filename() << ": no English text for "
                                                                  << code.name() << " (" << code.number() << ")";
        }
    }
}

// Texts a tip shows alone, with what a player must read in them: a friend's piece names
// the piece it brought, not its number alone; a union's answer that the player is not
// one of its members says so rather than that it was done already.
TEST(MessageTextsContentTest, TheServedEnglishTipsSayWhatHappened) {
    struct Row {
        const char* key;
        const char* says;
    };
    const Row rows[] = {{"UI.Puzzle.WebSocketTopTip", "piece {0}"},
                        {"E.120019", "not a member"}};  // E_FAMILY_NOT_HAS_UID
    const std::map<std::string, std::string> texts = ServedEnglishTexts(ISLAND_DEVSERVER_ROOT);
    for (const Row& row : rows) {
        const auto it = texts.find(row.key);
        ASSERT_NE(it, texts.end()) << row.key;
        EXPECT_NE(it->second.find(row.says), std::string::npos) << row.key << " = " << it->second;
    }
}

}  // namespace
}  // namespace game::test

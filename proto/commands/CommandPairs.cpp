/*
 * Turns the command enum's values and the set of message names into pairs, then prints those pairs
 * as a C++ header. PairCommands takes each value on its own, against a name-to-number index of the
 * whole enum, and adds a pair, errors or nothing to the result. Errors are collected rather than
 * thrown, so one run can report several, and valid pairs may stand beside them; a caller has to
 * look at the errors before it passes the pairs to RenderTraits.
 */
#include "proto/commands/CommandPairs.h"

#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

namespace pb::commands {

namespace {

constexpr std::string_view kPrefix = "CMD_";
constexpr std::string_view kRequestSuffix = "_REQ";
constexpr std::string_view kGroupPrefix = "ACTION_";
constexpr std::string_view kAnnotation = "pair:";

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
    // The length test comes first because s.size() - p.size() is unsigned: a shorter s would wrap
    // round and make substr throw.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool IsRequest(std::string_view name) {
    // The length test rejects names whose prefix and suffix overlap or leave nothing between them:
    // CMD_REQ has 7 characters and CMD__REQ has 8, and more than 4 + 4 are needed.
    return StartsWith(name, kPrefix) && EndsWith(name, kRequestSuffix) &&
           name.size() > kPrefix.size() + kRequestSuffix.size();
}

}  // namespace

std::string CamelName(const std::string& upperSnake) {
    std::string out;
    bool upper = true;
    // An underscore is dropped and raises the next character; the rest are lowered, so GET_BIGITEM
    // gives GetBigitem. Leading or doubled underscores leave no trace.
    for (char c : upperSnake) {
        if (c == '_') {
            upper = true;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        out += upper ? static_cast<char>(std::toupper(u)) : static_cast<char>(std::tolower(u));
        upper = false;
    }
    return out;
}

Pairing PairCommands(const std::vector<CommandValue>& commands, const std::set<std::string>& messages) {
    Pairing result;
    std::map<std::string, std::int32_t, std::less<>> numbers;
    for (const auto& c : commands) numbers.emplace(c.name, c.number);

    for (const auto& c : commands) {
        const std::string comment = Trim(c.comment);
        const bool annotated = StartsWith(comment, kAnnotation);
        const bool request = IsRequest(c.name);
        if (annotated && !request) {
            result.errors.push_back(c.name + ": a pair is given on a request command only");
            continue;
        }
        if (!request) continue;
        // The reply is CMD_X_RSP, numbered one above the request.
        const std::string replyName = c.name.substr(0, c.name.size() - kRequestSuffix.size()) + "_RSP";
        auto reply = numbers.find(replyName);
        // Name and number must both fit: for a request numbered 10, CMD_X_RSP = 12 does not count.
        // That is an error only when the comment claims a pair; otherwise the command is skipped
        // in silence.
        if (reply == numbers.end() || reply->second != c.number + 1) {
            if (annotated)
                result.errors.push_back(c.name + ": paired, but it has no " + replyName + " = " +
                                        std::to_string(c.number + 1));
            continue;
        }

        CommandPair pair{c.name, c.number, {}, {}, replyName, c.number + 1, annotated};
        if (annotated) {
            const auto words = Words(comment.substr(kAnnotation.size()));
            if (words.size() != 2) {
                result.errors.push_back(c.name + ": write the pair as \"pair: RequestMessage ReplyMessage\"");
                continue;
            }
            // Both words are checked before giving up, so two unknown names give two errors in one
            // run.
            bool known = true;
            for (const auto& w : words) {
                if (!messages.count(w)) {
                    result.errors.push_back(c.name + ": the pair names " + w + ", which no schema defines");
                    known = false;
                }
            }
            if (!known) continue;
            pair.request = words[0];
            pair.reply = words[1];
            result.pairs.push_back(std::move(pair));
            continue;
        }

        // The part between prefix and suffix: CMD_PET_LIST_REQ has 16 characters, so 16 - 4 - 4 =
        // 8 are taken from index 4, giving PET_LIST.
        const std::string middle(std::string_view(c.name).substr(
            kPrefix.size(), c.name.size() - kPrefix.size() - kRequestSuffix.size()));
        // ACTION_HAMMY_INFO gives two stems, ActionHammyInfo and HammyInfo, and with the two
        // infixes below up to four candidate pairs.
        std::vector<std::string> stems{CamelName(middle)};
        if (StartsWith(middle, kGroupPrefix) && middle.size() > kGroupPrefix.size())
            stems.push_back(CamelName(middle.substr(kGroupPrefix.size())));
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& stem : stems) {
            for (const char* infix : {"Rpc", ""}) {
                std::string req = stem + infix + "Req", rsp = stem + infix + "Rsp";
                // Half a pair does not count, and the search goes on after a match so that an
                // ambiguous name is reported instead of settled by order.
                if (messages.count(req) && messages.count(rsp)) found.emplace_back(req, rsp);
            }
        }
        if (found.size() > 1) {
            std::string names;
            for (const auto& [req, rsp] : found) names += " " + req + "/" + rsp;
            result.errors.push_back(c.name + ": more than one pair of messages fits (" + Trim(names) +
                                    "); name one with \"pair:\"");
            continue;
        }
        if (found.empty()) continue;
        pair.request = found[0].first;
        pair.reply = found[0].second;
        result.pairs.push_back(std::move(pair));
    }
    return result;
}

std::string RenderTraits(const std::vector<CommandPair>& pairs) {
    // A set, because pairs may share a message; it declares each name once and in sorted order, so
    // this part of the text does not depend on the order of the pairs.
    std::set<std::string> declared;
    for (const auto& p : pairs) {
        declared.insert(p.request);
        declared.insert(p.reply);
    }
    std::ostringstream out;
    out << "#pragma once\n"
           "// Generated at build time from cmd.proto and the message schemas; not to be edited.\n"
           "//\n"
           "// pb::Command<C>: the request and reply messages of request command C, and the\n"
           "// reply's command. Defined only for commands that pair; the messages are declared\n"
           "// here, so a user of Reply includes the message header itself.\n\n"
           "#include <cstdint>\n\n"
           "namespace pb {\n\n";
    for (const auto& name : declared) out << "class " << name << ";\n";
    out << "\ntemplate <std::int32_t Cmd>\n"
           "struct Command;\n\n"
           "template <std::int32_t Cmd>\n"
           "concept PairedCommand = requires {\n"
           "    typename Command<Cmd>::Request;\n"
           "    typename Command<Cmd>::Reply;\n"
           "};\n";
    for (const auto& p : pairs) {
        out << "\n// " << p.command << (p.annotated ? " (named in cmd.proto)" : "") << "\n"
            << "template <>\n"
            << "struct Command<" << p.number << "> {\n"
            << "    using Request = " << p.request << ";\n"
            << "    using Reply = " << p.reply << ";\n"
            << "    static constexpr std::int32_t ReplyCmd = " << p.replyNumber << ";  // " << p.replyCommand
            << "\n};\n";
    }
    out << "\n// Every paired request command, for code that visits them all.\n"
           "inline constexpr std::int32_t kPairedCommands[] = {";
    // Indices 0, 8, 16 and so on start a new line, which puts eight numbers on a line.
    for (std::size_t i = 0; i < pairs.size(); ++i) out << (i % 8 ? " " : "\n    ") << pairs[i].number << ",";
    out << "\n};\n";
    out << "\n}  // namespace pb\n";
    return out.str();
}

}  // namespace pb::commands

#pragma once
// Pairs each request command of the CMD enum with its request and reply messages and
// writes the trait header the request layer types its calls with. Kept apart from the
// program that reads the schemas so that the rule can be tested on plain data.
//
// The rule: CMD_X_REQ = n, with CMD_X_RSP = n + 1, carries XRpcReq / XRpcRsp or
// XReq / XRsp (X camel-cased, also tried without a leading ACTION_); both messages must
// exist, and only one of the forms. A trailing comment "pair: Request Reply" on the
// request's value names the messages instead; it must name existing messages.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace pb::commands {

struct CommandValue {
    std::string name;         // "CMD_PET_LIST_REQ"
    std::int32_t number = 0;
    std::string comment;      // the value's trailing comment, as the schema has it
};

struct CommandPair {
    std::string command;
    std::int32_t number = 0;
    std::string request;
    std::string reply;
    std::string replyCommand;
    std::int32_t replyNumber = 0;
    bool annotated = false;
};

struct Pairing {
    std::vector<CommandPair> pairs;  // in the enum's order
    std::vector<std::string> errors;  // one line each; any fails the build
};

// `messages`: the package's top-level message names, unqualified.
Pairing PairCommands(const std::vector<CommandValue>& commands, const std::set<std::string>& messages);

// "PET_LIST" -> "PetList".
std::string CamelName(const std::string& upperSnake);

// The header: forward declarations of the messages, one Command<n> per pair and the list
// of paired commands.
std::string RenderTraits(const std::vector<CommandPair>& pairs);

}  // namespace pb::commands

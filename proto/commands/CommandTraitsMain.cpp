// command_traits DESCRIPTOR_SET OUTPUT
// Reads the schemas protoc wrote (with --include_imports --include_source_info), pairs
// the commands of pb.CMD with the messages of package pb and writes the trait header.
// Fails, writing nothing, when the pairing has errors. Leaves an unchanged header
// untouched, so that nothing recompiles for a schema edit that pairs the same.

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include "proto/commands/CommandPairs.h"

namespace gp = google::protobuf;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: command_traits DESCRIPTOR_SET OUTPUT\n";
        return 2;
    }
    gp::FileDescriptorSet set;
    {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in || !set.ParseFromIstream(&in)) {
            std::cerr << argv[1] << ": not a descriptor set\n";
            return 1;
        }
    }
    gp::DescriptorPool pool;
    for (const auto& file : set.file()) {
        if (!pool.BuildFile(file)) {
            std::cerr << file.name() << ": does not build\n";
            return 1;
        }
    }
    const gp::EnumDescriptor* cmd = pool.FindEnumTypeByName("pb.CMD");
    if (!cmd) {
        std::cerr << argv[1] << ": no enum pb.CMD\n";
        return 1;
    }

    std::vector<pb::commands::CommandValue> commands;
    for (int i = 0; i < cmd->value_count(); ++i) {
        const gp::EnumValueDescriptor* value = cmd->value(i);
        gp::SourceLocation where;
        std::string comment = value->GetSourceLocation(&where) ? where.trailing_comments : std::string();
        commands.push_back({value->name(), value->number(), std::move(comment)});
    }
    std::set<std::string> messages;
    for (const auto& file : set.file()) {
        const gp::FileDescriptor* f = pool.FindFileByName(file.name());
        if (!f || f->package() != "pb") continue;
        for (int i = 0; i < f->message_type_count(); ++i) messages.insert(f->message_type(i)->name());
    }

    const pb::commands::Pairing pairing = pb::commands::PairCommands(commands, messages);
    if (!pairing.errors.empty()) {
        for (const auto& e : pairing.errors) std::cerr << cmd->file()->name() << ": " << e << "\n";
        return 1;
    }

    const std::string text = pb::commands::RenderTraits(pairing.pairs);
    {
        std::ifstream old(argv[2], std::ios::binary);
        if (old && std::string(std::istreambuf_iterator<char>(old), {}) == text) return 0;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}

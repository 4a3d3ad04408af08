#pragma once
// A/B overrides of configuration tables. Two tables describe the experiments:
// "ABTestV2.bytes" (tactics: which table, the conditions on the player, which target)
// and "ABTestV2Target.bytes" (targets: which row, which field, the new value). Init
// indexes both once per login; Check applies, in place, the overrides that hold for this
// player to every table the configuration centre decodes afterwards.
//
// Field paths name fields by property name (the schema name with its first letter
// upper-cased): "Field", "List#i" (0-based element of a list of values),
// "Record.Field", "List#n.Field" (1-based element of a list of records). Only the last
// name is title-cased before the lookup; names are resolved through the message
// descriptors, once per message type.
//
// Failure handling: a change that does not fit its table (a row, position or record
// that is not there, a list named as a single value) throws std::runtime_error, which
// ends the pass for that table with the changes made so far; a path that names no
// field, or a value that does not convert, changes nothing and the pass goes on.
// Engine thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf
namespace pb {
class ABTestV2Config;
class ABTestV2ConfigAry;
class ABTestV2TargetConfig;
class ABTestV2TargetConfigAry;
}  // namespace pb

namespace game {

class ConfigABTest {
public:
    // One open tactic: a row of "ABTestV2.bytes".
    class Tactics {
    public:
        explicit Tactics(const pb::ABTestV2Config& config);
        const std::string& Target() const { return _target; }
        // Every condition holds for the player now (an empty list holds).
        bool NeedReplace() const;

    private:
        // Of each condition only its type and text are read.
        struct Condition {
            int type = 0;
            std::string strValue;
        };
        std::vector<Condition> _conds;
        std::string _target;
    };

    // One change: a row of "ABTestV2Target.bytes".
    class Target {
    public:
        explicit Target(const pb::ABTestV2TargetConfig& row);
        // Applies the change to a decoded container; returns it.
        google::protobuf::Message& Replace(google::protobuf::Message& obj) const;

    private:
        std::string _replaceKey;
        std::string _replaceValue;
        long long _row;  // Index - 1: the 0-based row
    };

    // Rebuilds each index from its decoded table; a null table leaves its index as it
    // was.
    void Init(const pb::ABTestV2ConfigAry* tactics, const pb::ABTestV2TargetConfigAry* targets);
    // Applies the first holding tactic's targets for the table to it; returns it.
    google::protobuf::Message& Check(std::string_view configKey, google::protobuf::Message& config) const;

    // Whether a dotted version text ("1.2", up to four parts) is valid, and how two
    // compare (-1, 0, 1); a missing part ranks below any present one.
    static bool ParseVersion(std::string_view text, int (&parts)[4]);
    static int CompareVersions(const int (&a)[4], const int (&b)[4]);

private:
    std::map<std::string, std::vector<Tactics>, std::less<>> _dictTactics;
    std::map<std::string, std::vector<Target>, std::less<>> _dictTarget;
};

}  // namespace game

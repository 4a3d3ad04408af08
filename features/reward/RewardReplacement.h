#pragma once
// The server's reward replacements for older clients ("RewardReplacement.bytes"): a
// rule whose MaxVersion is above this client's version turns an entry of its origin key
// and sub-key into its replacement, amounts times replacement num / origin num in whole
// numbers (the exact share where that would be 0).
// Until the table has arrived entries stay as they are, and one request for it is in
// flight at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/PlainSingleton.h"
#include "proto/ConfigKeys.h"

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace pb {
class RewardReplacementConfig;
}

namespace game {

class RewardDetailData;

class RewardReplacement : public PlainSingleton<RewardReplacement, Handout::Reference> {
public:
    static constexpr const char* ConfigKey = pb::ConfigKeys::RewardReplacement;

    // Requests the table unless a request is in flight (no-op without a configuration
    // centre).
    void InitConfig();
    // Keeps the rules newer than `clientVersionCode` (the client's own when absent).
    void ParseRewardReplacementCfg(const google::protobuf::RepeatedPtrField<pb::RewardReplacementConfig>& cfgs);
    void ParseRewardReplacementCfg(const google::protobuf::RepeatedPtrField<pb::RewardReplacementConfig>& cfgs,
                                   int clientVersionCode);
    void ReplaceRewardDetailData(RewardDetailData& data);
    bool IsRewardNeedReplace(std::string_view propertyKey, std::int32_t subKey);

    bool IsReady() const { return _isReplaceDataReady; }
    bool IsRequesting() const { return _isRequesting; }
    std::size_t RuleCount() const { return _needToReplaceList.size(); }
    // Forgets the rules (they are asked for again); the process reset forgets the object.
    void Reset();

private:
    const pb::RewardReplacementConfig* FindRule(std::string_view propertyKey, std::int32_t subKey) const;

    std::vector<std::shared_ptr<const pb::RewardReplacementConfig>> _needToReplaceList;
    bool _isReplaceDataReady = false;
    bool _isRequesting = false;
    // Bumped by Reset, so a request of an earlier session does not land.
    int _generation = 0;
};

}  // namespace game

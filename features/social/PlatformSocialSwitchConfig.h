#pragma once
// One row of the share switch table ("ShareSwitch.bytes"): the ways a kind may use, its
// reward and preselection, the island it opens from and its daily showing limit. The
// wrapper of a kind without a row allows nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/ShareTypes.h"

namespace pb {
class ShareSwitchConfig;
}

namespace game {

// The row as the table gives it.
struct ShareSwitchRow {
    std::string type;
    std::string way;
    std::int32_t canReward = 0;
    std::int32_t defaultSelect = 0;
    std::int32_t mainType = 0;
    std::int32_t openIslandId = 0;
    std::int32_t shareLimit = 0;
    std::int32_t reportId = 0;

    static ShareSwitchRow From(const pb::ShareSwitchConfig& row);
};

class PlatformSocialSwitchConfig : public IShareSwitchConfig {
public:
    PlatformSocialSwitchConfig() = default;
    explicit PlatformSocialSwitchConfig(std::optional<ShareSwitchRow> config);

    // Splits the way text at "|"; pieces that are no integer are skipped.
    static std::vector<ShareWay> ParseWays(const std::string& way);

    bool HasConfig() const { return _config.has_value(); }
    const std::optional<ShareSwitchRow>& config() const { return _config; }

    // Off without a row, for None and below the row's island; Either asks for Dialogue
    // or ShareAll (the share sheet alone does not count).
    bool IsShareEnable(ShareWay way) const override;
    bool IsRewardEnable() const override { return _config && _config->canReward == 1; }
    bool IsDefaultSelect() const { return _config && _config->defaultSelect == 1; }
    // Asked only of present rows.
    std::int32_t ShareLimit() const { return _config ? _config->shareLimit : 0; }
    std::int32_t ReportId() const { return _config ? _config->reportId : 0; }
    const std::vector<ShareWay>& wayList() const override { return _wayList; }

private:
    bool Contains(ShareWay way) const;

    std::optional<ShareSwitchRow> _config;
    std::vector<ShareWay> _wayList;
};

}  // namespace game

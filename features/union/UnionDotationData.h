#pragma once
// One donation kind of the own union (puzzle pieces, slingshot props, fruit, mining
// pieces, guard cards): how many requests the server allows and has taken, and the pieces
// members gave that the player has not seen yet, with their donors. Built from the union's
// second information; the received-donations window takes the pieces off one by one.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/UserId.h"

namespace pb {
class FamilySendInfoRsp;
}

namespace game {

class RewardDetailData;
enum class ReportAction : std::int32_t;

class UnionDotationData {
public:
    UnionDotationData() = default;
    // One "sendInfoList" entry under the property key it is kept by ("guard" is "guardCard").
    UnionDotationData(const pb::FamilySendInfoRsp& rsp, const std::string& propertyKey);

    std::int32_t MaxRequestCount = 0;
    std::int32_t hasRequestCount = 0;
    std::vector<std::shared_ptr<RewardDetailData>> receivePropList;
    std::vector<UserId> uidList;

    // The data centre's record of a request sent or a donation made.
    static void Report(const std::string& type, ReportAction action);
    // The report's icon id of a donation kind ("guard" counts as "guardCard"); 0 off the list.
    static std::int32_t GetReportByType(const std::string& type);
};

// The donation records by property key, iterated in the order the keys first arrived:
// entries are added or replaced, never removed, and "the first kind with pieces" is
// asked in that order.
class UnionDotationDict {
public:
    using Entry = std::pair<std::string, std::shared_ptr<UnionDotationData>>;

    std::shared_ptr<UnionDotationData>& operator[](const std::string& key);
    // Null for a key without a record.
    std::shared_ptr<UnionDotationData> Get(const std::string& key) const;
    std::size_t count(const std::string& key) const;
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace game

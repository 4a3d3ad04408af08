/*
 * Turns one donation entry of the server into the received pieces and their donors, reports
 * requests and donations under an icon id, and keeps the records by key. The dictionary is a
 * vector searched from the front: a new key is appended, and replacing the record of a known key
 * leaves its place unchanged.
 */
#include "features/union/UnionDotationData.h"

#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/UserId.h"
#include "features/reward/RewardDetailData.h"
#include "features/union/UnionUtils.h"
#include "interface.pb.h"
#include "report.pb.h"

namespace game {

UnionDotationData::UnionDotationData(const pb::FamilySendInfoRsp& rsp, const std::string& propertyKey)
    : MaxRequestCount(static_cast<std::int32_t>(rsp.max())), hasRequestCount(static_cast<std::int32_t>(rsp.send())) {
    // Both lists grow together, so receivePropList[i] was given by uidList[i]; whoever takes a
    // piece off must take off the donor at the same index.
    for (const auto& item : rsp.infolist()) {
        receivePropList.push_back(std::make_shared<RewardDetailData>(propertyKey, 1, 1, item.id()));
        uidList.push_back(static_cast<UserId>(item.senduid()));
    }
}

std::int32_t UnionDotationData::GetReportByType(const std::string& type) {
    const std::string kind = type == "guard" ? "guardCard" : type;
    if (kind == "piece") return 1;
    if (kind == "baby") return 2;
    if (kind == "fruit") return 3;
    if (kind == "guardCard") return 4;
    if (kind == "minePiece") return 5;
    return 0;
}

void UnionDotationData::Report(const std::string& type, ReportAction action) {
    auto data = std::make_shared<ReportOptionalData>(action, ReportOperationType::Active,
                                                     ReportModules(pb::ReportMod1Action, pb::ReportMod2FamilyDonate), 0);
    data->IconId = GetReportByType(UnionUtils::GetDonationPropertyName(type));
    ReportHelper::ReportToDataCenter(std::move(data));
}

std::shared_ptr<UnionDotationData>& UnionDotationDict::operator[](const std::string& key) {
    for (auto& entry : _entries)
        if (entry.first == key) return entry.second;
    // A new key starts with a null record for the caller to assign. The append may move the
    // storage, so a reference returned earlier must not be used after another key is added.
    _entries.emplace_back(key, nullptr);
    return _entries.back().second;
}

std::shared_ptr<UnionDotationData> UnionDotationDict::Get(const std::string& key) const {
    for (const auto& entry : _entries)
        if (entry.first == key) return entry.second;
    return nullptr;
}

// A key counts as present even while its record is null, so 1 does not promise that Get returns a
// record.
std::size_t UnionDotationDict::count(const std::string& key) const {
    for (const auto& entry : _entries)
        if (entry.first == key) return 1;
    return 0;
}

}  // namespace game

/*
 * Converts the rows of the target and dialog tables between JSON and typed items, and prints them
 * as text. ParseData and ConfigToJson use the same keys, so a key changed in one must change in
 * the other. ToString is a separate one-field-per-line form that ParseData does not read.
 */
#include "features/guide/GuideConfigItems.h"

#include <nlohmann/json.hpp>

#include "sdk/core/EnumExtensions.h"

namespace game {

namespace {

// The tables write flags as integers: 1 is true, anything else false.
bool Flag(const Json& json, std::string_view key) { return JsonUtils::GetInt(json, key, 0) == 1; }

// Goes through the JSON writer, which prints the shortest digits of the value widened to double:
// 0.5 gives "0.5", but 0.1f gives "0.10000000149011612".
std::string Number(float value) {
    Json j = value;
    return j.dump();
}

}  // namespace

void TargetConfigItem::ParseData(const Json& configItem) {
    // A missing id becomes 0, and the cast does not check that the number names a known target.
    TargetID = static_cast<GuideTargetID>(JsonUtils::GetInt(configItem, "targetid", 0));
    ScaleX = JsonUtils::GetFloat(configItem, "scaleX", 0);
    ScaleY = JsonUtils::GetFloat(configItem, "scaleY", 0);
    OffsetX = JsonUtils::GetFloat(configItem, "offsetX", 0);
    OffsetY = JsonUtils::GetFloat(configItem, "offsetY", 0);
    MaskImageType = Flag(configItem, "maskImageType");
    Desc = JsonUtils::GetString(configItem, "desc");
    TargetWin = JsonUtils::GetString(configItem, "targetwin");
    IsNeedWin = Flag(configItem, "iswin");
}

Json TargetConfigItem::ConfigToJson() const {
    Json json = Json::object();
    json["targetid"] = static_cast<int>(TargetID);
    json["scaleX"] = ScaleX;
    json["scaleY"] = ScaleY;
    json["offsetX"] = OffsetX;
    json["offsetY"] = OffsetY;
    // Written as 1 or 0 because Flag reads integers; a row that held 2 was read as false and goes
    // out as 0.
    json["maskImageType"] = MaskImageType ? 1 : 0;
    json["desc"] = Desc;
    json["targetwin"] = TargetWin;
    json["iswin"] = IsNeedWin ? 1 : 0;
    return json;
}

std::string TargetConfigItem::ToString() const {
    std::string out = "TargetConfigItem\n";
    // The enum appears by name here, whereas ConfigToJson writes its number.
    out += "targetid:" + pivotra::EnumExtensions::GetName(TargetID) + "\n";
    out += "scaleX:" + Number(ScaleX) + "\n";
    out += "scaleY:" + Number(ScaleY) + "\n";
    out += "offsetX:" + Number(OffsetX) + "\n";
    out += "offsetY:" + Number(OffsetY) + "\n";
    out += std::string("maskImageType:") + (MaskImageType ? "1" : "0") + "\n";
    out += "desc:" + Desc + "\n";
    out += "targetwin:" + TargetWin + "\n";
    out += std::string("iswin:") + (IsNeedWin ? "1" : "0") + "\n";
    return out;
}

void DialogConfigItem::ParseData(const Json& configItem) {
    Id = JsonUtils::GetInt(configItem, "id", 0);
    // Context is stored under "content" and Dislay under "display"; the keys follow the table, not
    // the field names.
    Context = JsonUtils::GetString(configItem, "content");
    Desc = JsonUtils::GetString(configItem, "desc");
    type = static_cast<GuideID>(JsonUtils::GetInt(configItem, "type", 0));
    Dislay = JsonUtils::GetFloat(configItem, "display", 0);
}

Json DialogConfigItem::ConfigToJson() const {
    Json json = Json::object();
    json["id"] = Id;
    json["content"] = Context;
    json["type"] = static_cast<int>(type);
    json["display"] = Dislay;
    json["desc"] = Desc;
    return json;
}

std::string DialogConfigItem::ToString() const {
    std::string out = "DialogConfigItem\n";
    out += "id:" + std::to_string(Id) + "\n";
    out += "content:" + Context + "\n";
    out += "type:" + pivotra::EnumExtensions::GetName(type) + "\n";
    out += "display:" + Number(Dislay) + "\n";
    out += "desc:" + Desc + "\n";
    return out;
}

}  // namespace game

#pragma once
// Builds configuration table files. A table is described in JSON, as protobuf's JSON
// form of its container (schema field names or their lowerCamel forms):
//
//   Planet.json    {"ary": [{"planetId": 1, "buildingNum": 5}, {"planetId": 2}]}
//
// and encoded into the bytes of the file "Planet.bytes" the configuration CDN serves.
// The container comes from the table key, as the client chooses it (pb::ConfigKeys), or
// from a full message name.

#include <string>
#include <string_view>

namespace tablegen {

// The bytes of the table file `tableKey` ("Planet.bytes") described by `json`. Throws
// std::runtime_error when no container is known for the key or the JSON does not fit it.
std::string EncodeTable(std::string_view tableKey, std::string_view json);
// The same for a message named in full ("pb.LocalPaymentItemConfigAry").
std::string EncodeMessage(std::string_view typeName, std::string_view json);

}  // namespace tablegen

#pragma once
// The configuration centre's key table: which container a table file decodes into.
//
// A table file holds exactly one serialised container. Its name picks the container:
// an indexed group when the name with every decimal digit removed is a group key
// ("NoviceGuideConf3.bytes" -> "NoviceGuideConf.bytes"), otherwise the fixed key of
// that exact name, or a run-time key added at login (the country price table).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace pb {

class ConfigKeys {
 public:
  // Receives a failure line and its log tag; the configuration centre binds it to its
  // logger.
  using LogSink = std::function<void(std::string_view tag, std::string_view line)>;
  static constexpr std::string_view kLogTag = "ConfigCenterMgr";

  // Group keys. A member's name has its decimal index in front of ".bytes".
  static constexpr std::string_view kWheelEventLevels = "WheelEventLevels.bytes";
  static constexpr std::string_view kNoviceGuideConf = "NoviceGuideConf.bytes";

  // The container that `fileName` decodes into (its default instance), or null when no
  // key names the file. Names compare exactly, letter case counting.
  const google::protobuf::Message* Find(std::string_view fileName) const;

  // Decodes the bytes of a table file into a new container. Null when no key names the
  // file, or when the bytes are not a valid container: then `log` receives the line
  // "Change config stream to object fail with configKey = {name}, Exception = {why}".
  // No partly decoded container is ever handed out.
  std::unique_ptr<google::protobuf::Message> Parse(std::string_view fileName,
                                                   std::string_view bytes,
                                                   const LogSink& log) const;

  // Adds the key of the country price table of local payment, decoded as
  // LocalPaymentItemConfigAry, and returns its file name. The country comes from the
  // server and names a cache file, so a text with anything but ASCII letters, digits,
  // '-' or '_' is refused (nullopt) and adds no key.
  std::optional<std::string> AddCountryKey(std::string_view country);

  // The country's price-table name: its first letter upper-cased, the rest unchanged,
  // then "LocalPayment.bytes" ("vn" -> "VnLocalPayment.bytes").
  static std::string CountryKey(std::string_view country);

  // A group member's name: `index` inserted in front of ".bytes" of `groupKey`.
  static std::string IndexedKey(std::string_view groupKey, std::string_view index);

  // The names of the fixed keys (in registration order) and of the group keys.
  static std::vector<std::string_view> FixedKeys();
  static std::vector<std::string_view> GroupKeys();

  // The tables loaded at every login; the centre adds the novice-guide and newcomer
  // island tables when the login reply calls for them.
  static std::span<const std::string_view> PreloadKeys();

 private:
  std::map<std::string, const google::protobuf::Message*, std::less<>> runtime_;
};

}  // namespace pb

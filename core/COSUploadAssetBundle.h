#pragma once
// Puts local files into the object storage with the temporary credentials the game
// server hands out for one upload. The secret id, secret key and token never reach a
// log line: CosParam writes a mask in their place, and the storage's error texts are
// masked the same way before they are logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pb {
class CosTmpSecretRsp;
}
namespace platform {
class ICosXmlClient;
}

namespace game {

struct CosParam {
    static constexpr std::string_view Mask = "******";

    std::string AppID;
    std::string BucketName;
    std::string SecretID;
    std::string SecretKey;
    std::string Token;
    std::string Region;
    std::int64_t SignDuration = 0;
    std::int64_t SignStartTimestamp = 0;
    std::int64_t SignExpiredTimestamp = 0;

    static CosParam FromReply(const pb::CosTmpSecretRsp& reply);
    // One "Field:value" line per field, secrets masked, no final line feed.
    std::string ToString() const;
    // `text` with every occurrence of a secret replaced by the mask.
    std::string MaskSecrets(std::string_view text) const;
};

class COSUploadAssetBundle {
public:
    static constexpr std::string_view Tag = "COSUploadAssetBundle";
    static constexpr std::string_view CosDir = "VDAppGameLog/";
    static constexpr int ConnectionTimeoutMs = 60000;
    static constexpr int ReadWriteTimeoutMs = 50000;

    static std::shared_ptr<platform::ICosXmlClient> GetCosXml(const CosParam& cosParam);
    // Puts `srcFilePath` under CosDir + `dstFilePath`; `onFinish` receives whether the
    // storage answered with a status below 300, on whatever thread it answers.
    static void UploadFile(const std::string& srcFilePath, const std::string& dstFilePath, const CosParam& cosParam,
                           std::function<void(bool)> onFinish);
};

}  // namespace game

#pragma once
// The object-storage service's client library (buckets of objects put from local
// files), as the debug-log upload uses it: a client made from a configuration and
// temporary credentials, and put-object requests answered through a success or a
// failure callback, on whatever thread the library chooses.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct CosXmlConfig {
    std::string appId;
    std::string region;
    int connectionTimeoutMs = 0;
    int readWriteTimeoutMs = 0;
    bool isHttps = true;
};

// Temporary credentials; the three texts are secrets and never belong in a log.
struct CosCredentials {
    std::string secretId;
    std::string secretKey;
    std::string token;
    std::int64_t keyStartTime = 0;  // Unix seconds
    std::int64_t keyExpireTime = 0;
};

struct PutObjectRequest {
    std::string bucket;
    std::string key;
    std::string srcPath;
    // The request signature is valid from `signStart` (Unix seconds) for `signDuration`.
    std::int64_t signStart = 0;
    std::int64_t signDuration = 0;
};

struct CosResult {
    int httpCode = 0;
    std::string httpMessage;
};

// A failure carries the client-side exception's message, the server-side one's, or both.
struct CosFailure {
    std::optional<std::string> clientException;
    std::optional<std::string> serverException;
};

class ICosXmlClient {
public:
    virtual ~ICosXmlClient() = default;
    virtual void PutObject(const PutObjectRequest& request, std::function<void(const CosResult&)> onSuccess,
                           std::function<void(const CosFailure&)> onFail) = 0;
};

class IObjectStorage {
public:
    virtual ~IObjectStorage() = default;
    virtual std::shared_ptr<ICosXmlClient> CreateClient(const CosXmlConfig& config,
                                                        const CosCredentials& credentials) = 0;

    // The service in use: the headless one unless another is installed. Thread-safe.
    static std::shared_ptr<IObjectStorage> Instance();
    static void Install(std::shared_ptr<IObjectStorage> storage);
    // Back to a fresh headless service (tests).
    static void Reset();
};

}  // namespace platform

#pragma once
// The headless object storage: keeps the objects it is given in memory and records
// every client made and every put. How it answers a put is set per test: store the file
// and answer 200 (the default), fail with a server status, or never answer (a client
// that hangs). A source file that cannot be read fails on the client side, as the
// library does. Answers come on the caller's thread. Thread-safe.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/IObjectStorage.h"

namespace platform {

class ObjectStorageHeadless final : public IObjectStorage {
public:
    enum class Reply { Store, ServerError, Never };

    struct Put {
        CosXmlConfig config;
        CosCredentials credentials;
        PutObjectRequest request;
    };

    void SetReply(Reply reply, int httpCode = 200, std::string message = "OK");

    std::shared_ptr<ICosXmlClient> CreateClient(const CosXmlConfig& config,
                                                const CosCredentials& credentials) override;

    std::vector<Put> Puts() const;
    int ClientsCreated() const;
    // Stored objects: "bucket/key" to the bytes put there.
    std::map<std::string, std::string> Objects() const;

private:
    class Client;
    // Held by every client too, so that a client kept past its storage still answers.
    struct Record {
        mutable std::mutex mutex;
        Reply reply = Reply::Store;
        int httpCode = 200;
        std::string message = "OK";
        int clients = 0;
        std::vector<Put> puts;
        std::map<std::string, std::string> objects;

        void OnPut(const Put& put, const std::function<void(const CosResult&)>& onSuccess,
                   const std::function<void(const CosFailure&)>& onFail);
    };
    std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

}  // namespace platform

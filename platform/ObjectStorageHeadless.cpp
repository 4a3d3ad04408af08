/*
 * Answers object uploads without a network. CreateClient counts the client and gives it the shared
 * Record; PutObject passes the put to Record::OnPut, which reads the source file, logs the put and
 * picks the answer set by SetReply. A callback, when one is due, runs before PutObject returns.
 * The accessors return copies made under the record's mutex.
 */
#include "platform/ObjectStorageHeadless.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace platform {

namespace {
std::mutex g_instanceMutex;
std::shared_ptr<IObjectStorage> g_instance;
}  // namespace

std::shared_ptr<IObjectStorage> IObjectStorage::Instance() {
    std::lock_guard lock(g_instanceMutex);
    // Made on first use, and again after Install was given null.
    if (!g_instance) g_instance = std::make_shared<ObjectStorageHeadless>();
    return g_instance;
}

void IObjectStorage::Install(std::shared_ptr<IObjectStorage> storage) {
    std::lock_guard lock(g_instanceMutex);
    g_instance = std::move(storage);
}

// A fresh storage has no puts, objects or scripted reply. Clients of the replaced one keep its
// Record alive and go on writing there.
void IObjectStorage::Reset() { Install(std::make_shared<ObjectStorageHeadless>()); }

class ObjectStorageHeadless::Client final : public ICosXmlClient {
public:
    Client(std::shared_ptr<Record> record, CosXmlConfig config, CosCredentials credentials)
        : record_(std::move(record)), config_(std::move(config)), credentials_(std::move(credentials)) {}

    void PutObject(const PutObjectRequest& request, std::function<void(const CosResult&)> onSuccess,
                   std::function<void(const CosFailure&)> onFail) override {
        record_->OnPut(Put{config_, credentials_, request}, onSuccess, onFail);
    }

private:
    std::shared_ptr<Record> record_;
    CosXmlConfig config_;
    CosCredentials credentials_;
};

void ObjectStorageHeadless::SetReply(Reply reply, int httpCode, std::string message) {
    std::lock_guard lock(record_->mutex);
    record_->reply = reply;
    record_->httpCode = httpCode;
    record_->message = std::move(message);
}

std::shared_ptr<ICosXmlClient> ObjectStorageHeadless::CreateClient(const CosXmlConfig& config,
                                                                   const CosCredentials& credentials) {
    {
        std::lock_guard lock(record_->mutex);
        ++record_->clients;
    }
    return std::make_shared<Client>(record_, config, credentials);
}

void ObjectStorageHeadless::Record::OnPut(const Put& put, const std::function<void(const CosResult&)>& onSuccess,
                                          const std::function<void(const CosFailure&)>& onFail) {
    // Stays empty when the file cannot be opened, which keeps that case apart from an empty file,
    // stored as zero bytes.
    std::optional<std::string> bytes;
    if (std::ifstream in(put.request.srcPath, std::ios::binary); in)
        bytes.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Reply answer;
    int code;
    std::string text;
    {
        std::lock_guard lock(mutex);
        // Logged before the outcome is decided, so failed and unanswered puts count too.
        puts.push_back(put);
        // The reply is copied so that the callbacks run with the mutex released; one that puts
        // again or reads Objects() would otherwise deadlock.
        answer = reply;
        code = httpCode;
        text = message;
        // A second put to the same bucket and key replaces the bytes.
        if (bytes && answer == Reply::Store) objects[put.request.bucket + "/" + put.request.key] = *bytes;
    }
    // Tested first, so even an unreadable file gets no answer.
    if (answer == Reply::Never) return;
    if (!bytes) {
        if (onFail) onFail(CosFailure{"cannot read " + put.request.srcPath, std::nullopt});
    } else if (answer == Reply::Store) {
        if (onSuccess) onSuccess(CosResult{code, text});
    } else if (onFail) {
        // SetReply(Reply::ServerError, 503, "Busy") arrives here as "503 Busy" in the second
        // field; the unreadable file above fills the first.
        onFail(CosFailure{std::nullopt, std::to_string(code) + " " + text});
    }
}

std::vector<ObjectStorageHeadless::Put> ObjectStorageHeadless::Puts() const {
    std::lock_guard lock(record_->mutex);
    return record_->puts;
}

int ObjectStorageHeadless::ClientsCreated() const {
    std::lock_guard lock(record_->mutex);
    return record_->clients;
}

std::map<std::string, std::string> ObjectStorageHeadless::Objects() const {
    std::lock_guard lock(record_->mutex);
    return record_->objects;
}

}  // namespace platform

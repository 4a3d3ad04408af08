/*
 * Uploads a local file to object storage with the temporary credentials of a server reply.
 * FromReply turns the reply into a CosParam; UploadFile builds the request from it, gets a client
 * for it from GetCosXml, and reports the outcome through onFinish as one bool. Text logged from
 * the parameters or from a failure has the credentials masked first.
 */
#include "core/COSUploadAssetBundle.h"

#include "core/KTDebug.h"
#include "engine/Clock.h"
#include "interface.pb.h"
#include "platform/IObjectStorage.h"

namespace game {

CosParam CosParam::FromReply(const pb::CosTmpSecretRsp& reply) {
    CosParam p;
    p.AppID = reply.appid();
    p.BucketName = reply.bucket();
    p.SecretID = reply.secretid();
    p.SecretKey = reply.secretkey();
    p.Token = reply.token();
    p.Region = reply.region();
    // The span between the two reply times: 1000 to 2800 gives 1800. UploadFile signs for this
    // long, counted from its own clock.
    p.SignDuration = reply.endtime() - reply.starttime();
    p.SignStartTimestamp = reply.starttime();
    p.SignExpiredTimestamp = reply.endtime();
    return p;
}

std::string CosParam::ToString() const {
    std::string s;
    s.append("AppID:").append(AppID).append("\n");
    s.append("BucketName:").append(BucketName).append("\n");
    // UploadFile logs this text, so the three credentials appear only as Mask; a new secret field
    // needs the same here and in MaskSecrets.
    s.append("SecretID:").append(Mask).append("\n");
    s.append("SecretKey:").append(Mask).append("\n");
    s.append("Token:").append(Mask).append("\n");
    s.append("Region:").append(Region).append("\n");
    s.append("SignStartTimestamp:").append(std::to_string(SignStartTimestamp)).append("\n");
    s.append("SignExpiredTimestamp:").append(std::to_string(SignExpiredTimestamp)).append("\n");
    s.append("SignDuration:").append(std::to_string(SignDuration));
    return s;
}

std::string CosParam::MaskSecrets(std::string_view text) const {
    std::string out(text);
    for (const std::string* secret : {&SecretID, &SecretKey, &Token}) {
        // An empty string is found at every position, so without this skip the loop would keep
        // inserting Mask without end.
        if (secret->empty()) continue;
        // The search resumes after the inserted Mask, so a secret that happens to occur within
        // Mask cannot be matched there again and again.
        for (std::size_t at = out.find(*secret); at != std::string::npos; at = out.find(*secret, at + Mask.size()))
            out.replace(at, secret->size(), Mask);
    }
    return out;
}

std::shared_ptr<platform::ICosXmlClient> COSUploadAssetBundle::GetCosXml(const CosParam& cosParam) {
    platform::CosXmlConfig config;
    config.appId = cosParam.AppID;
    config.region = cosParam.Region;
    config.connectionTimeoutMs = ConnectionTimeoutMs;
    config.readWriteTimeoutMs = ReadWriteTimeoutMs;
    config.isHttps = true;
    platform::CosCredentials credentials{cosParam.SecretID, cosParam.SecretKey, cosParam.Token,
                                         cosParam.SignStartTimestamp, cosParam.SignExpiredTimestamp};
    return platform::IObjectStorage::Instance()->CreateClient(config, credentials);
}

void COSUploadAssetBundle::UploadFile(const std::string& srcFilePath, const std::string& dstFilePath,
                                      const CosParam& cosParam, std::function<void(bool)> onFinish) {
    platform::PutObjectRequest request;
    request.bucket = cosParam.BucketName;
    // No separator is added between the two parts.
    request.key = std::string(CosDir) + dstFilePath;
    request.srcPath = srcFilePath;
    // Microseconds to whole seconds, rounded down: 5'900'000 gives 5.
    request.signStart = engine::Clock::Current().UtcNowMicros() / 1'000'000;
    request.signDuration = cosParam.SignDuration;
    KTDebug::LogEventFormat(Tag, "UploadFile to {0}\n{1}", request.key, cosParam.ToString());

    // Both callbacks hold this one function, which lives until the last of them is released.
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(onFinish));
    const auto client = GetCosXml(cosParam);
    client->PutObject(
        request,
        [finish](const platform::CosResult& result) {
            KTDebug::LogInfoFormat(Tag, false, "CosResult = {0}, {1}", result.httpCode, result.httpMessage);
            // A redirect or error status counts as failure: 200 gives true, 304 false. An empty
            // onFinish is allowed.
            if (*finish) (*finish)(result.httpCode < 300);
        },
        [finish, cosParam](const platform::CosFailure& failure) {
            // Either text may be absent. cosParam is captured by copy, since the caller's object
            // may be gone by now.
            if (failure.clientException) KTDebug::LogError(Tag, cosParam.MaskSecrets(*failure.clientException));
            if (failure.serverException) KTDebug::LogError(Tag, cosParam.MaskSecrets(*failure.serverException));
            if (*finish) (*finish)(false);
        });
}

}  // namespace game

/*
 * Answers the version check on a GameApi with a protobuf reply built from the current options, or
 * with an error head while failures are pending. The setters and the answer share one mutex, so a
 * reply never mixes two settings. Held checks are left to GameApi, which drops them.
 */
#include "tools/devserver/AccountCheck.h"

#include "interface.pb.h"
#include "tools/devserver/GameApi.h"

namespace devserver {

AccountCheck::AccountCheck(GameApi& api, Options options) : api_(api), options_(std::move(options)) {
    // The handler keeps `this`, so the object must outlive the calls that `api` serves.
    api_.HandlePathCall(Path, [this](const GameCall&) { return Answer(); });
}

void AccountCheck::SetOptions(Options options) {
    std::lock_guard lock(mutex_);
    options_ = std::move(options);
}

void AccountCheck::OfferUpdate(std::string version, std::string minimum) {
    std::lock_guard lock(mutex_);
    // Copied first and moved on the next line; the other way round would leave this field without
    // the text.
    options_.version = version;
    options_.newVersion = std::move(version);
    options_.miniVersion = std::move(minimum);
}

void AccountCheck::FailWithCode(std::int32_t code, int times) {
    std::lock_guard lock(mutex_);
    // Replaces any failures still pending. With times = 2 the counter goes 2, 1, 0, and the third
    // check is answered normally.
    failCode_ = code;
    failTimes_ = times;
}

void AccountCheck::Hold(int times) { api_.Inject(Path, Fault::Drop(), times); }

int AccountCheck::Count() const { return static_cast<int>(api_.Calls(Path).size()); }

std::string AccountCheck::Answer() {
    std::lock_guard lock(mutex_);
    pb::AccountCheckRsp rsp;
    auto* head = rsp.mutable_head();
    if (failTimes_ > 0) {
        --failTimes_;
        head->set_code(failCode_);
        head->set_msg("check failed");
        return rsp.SerializeAsString();
    }
    head->set_code(0);
    rsp.set_version(options_.version);
    rsp.set_miniversion(options_.miniVersion);
    rsp.set_newversion(options_.newVersion);
    rsp.set_updatemsg(options_.updateMsg);
    rsp.set_updateurl(options_.updateUrl);
    rsp.set_commenturl(options_.commentUrl);
    rsp.set_showfbtili(options_.showFbTili);
    rsp.set_fbtili(options_.fbTili);
    rsp.set_cdnroot(options_.cdnRoot);
    rsp.set_reportapi(options_.reportApi);
    rsp.set_sharecgi(options_.shareCgi);
    rsp.set_fbpiclink(options_.fbPicLink);
    rsp.set_confcdnroot(options_.confCdnRoot);
    rsp.set_usesymcrypt(options_.useSymCrypt);
    rsp.set_cgi(options_.cgi);
    rsp.set_isreview(options_.isReview);
    // Runs last, so it can override any field set above. It runs with mutex_ held and must not
    // call this object's setters, which would lock it again.
    if (options_.fill) options_.fill(rsp);
    return rsp.SerializeAsString();
}

}  // namespace devserver

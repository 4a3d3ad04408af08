/*
 * Posts an address and its type as a form and turns the JSON reply into one success flag for the
 * callback.
 */
#include "features/settings/ISubmitEmail.h"

#include <memory>

#include "core/JsonUtils.h"
#include "core/URLs.h"
#include "core/WWWForm.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"

namespace game {

engine::Routine PostSubmitEmail(std::string email, int openType, std::function<void(bool success)> done) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("email", email);
    form->AddField("type", std::to_string(openType));
    auto operation = HTTP::Submit(URLs::SubmitEmail, form, false);
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // A reply without JSON counts as failure, and is tested first because GetRequestRet is handed
    // the dereferenced object.
    const bool success = reply && JsonUtils::GetRequestRet(*reply) == 0;
    if (done) done(success);
}

}  // namespace game

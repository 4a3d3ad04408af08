/*
 * Submits the form to URLs::Report through HTTP::Submit and passes on just the JSON part of the
 * reply, dropping the protobuf message.
 */
#include "net/Utils.Report.h"

#include "core/URLs.h"
#include "core/WWWForm.h"
#include "net/HTTP.h"

namespace game::Utils {

engine::RoutineHandle Report(std::shared_ptr<WWWForm> form, std::function<void(const std::shared_ptr<Json>&)> callback) {
    return HTTP::Submit(URLs::Report, std::move(form),
                        HTTPCallback([callback = std::move(callback)](const std::shared_ptr<Json>& json,
                                                                      const std::shared_ptr<google::protobuf::Message>&) {
                            // An empty callback is allowed; the reply is then ignored.
                            if (callback) callback(json);
                        }));
}

}  // namespace game::Utils

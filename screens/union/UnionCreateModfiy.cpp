/*
 * Sends the forms that found a union or change its settings, and spreads the news when the server
 * accepts. Both requests fill their fields through AddFields and go out through Post, which
 * filters refusals so that the success callbacks see only accepted replies. Those callbacks show a
 * tip, raise the matching handler list and send events. They hold a bare pointer to this object,
 * so it has to live until the reply arrives.
 */
#include "screens/union/UnionCreateModfiy.h"

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/EventCenter.h"
#include "core/JsonUtils.h"
#include "core/Services.h"
#include "core/WWWForm.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRequest.h"
#include "features/union/UnionText.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"

namespace game {

namespace {

void AddFields(WWWForm& form, const UnionInfoData& info) {
    form.AddField("name", info.Name);
    form.AddField("icon", std::to_string(info.Flag));
    form.AddField("joinOption", std::to_string(static_cast<int>(info.ApproveType)));
    form.AddField("star", std::to_string(info.NeedStar));
    form.AddField("notice", info.Notice);
}

// The reply's "data" on success; a refusal goes to the error-code helper.
template <class F>
void Post(const std::string& path, std::shared_ptr<WWWForm> form, F onSuccess) {
    HTTP::SubmitWithoutStop(path, std::move(form),
                            [onSuccess](const std::shared_ptr<Json>& json, const std::shared_ptr<google::protobuf::Message>&) {
                                // Asked before the result code is read, so a reply claimed here
                                // raises neither an error message nor the success callback.
                                if (UnionRequest::ReadingBackLostReply(json.get())) return;
                                // A missing reply is given UnknowErrorCode and so takes the same
                                // error path as a refusal.
                                const std::int32_t ret = json ? JsonUtils::GetRequestRet(*json) : HTTP::UnknowErrorCode;
                                if (ret != 0) {
                                    ErrorCodeHelper::ProcessErrorCodeGenerally(ret, UnionRequest::ErrorPrefix);
                                    return;
                                }
                                onSuccess(JsonUtils::GetJson(*json, "data"));
                            });
}

void Raise(const std::vector<std::function<void()>>& handlers) {
    // Runs over a copy, so a handler may add or remove handlers while the list is being raised;
    // one removed meanwhile is still called this time.
    for (const auto& handler : std::vector<std::function<void()>>(handlers))
        if (handler) handler();
}

}  // namespace

void UnionCreateModfiy::CreateUnionRequest(const UnionInfoData& info) {
    UnionRequest::NoteUnionCreation(info.Name);
    auto form = std::make_shared<WWWForm>();
    AddFields(*form, info);
    Post("family/create", std::move(form), [this](const Json& data) { CreateUnionCallBack(JsonUtils::GetInt(data, "familyId")); });
}

void UnionCreateModfiy::CreateUnionCallBack(std::int32_t unionId) {
    // Set before the events go out, so their listeners already find the flag raised.
    if (auto* mgr = UnionManager::Instance()) mgr->isSelfCreatUnion = true;
    EventCenter::Invoke(EventNames::UnionJoin, unionId);
    EventCenter::Invoke(EventNames::OpenUnion, unionId);
    TopTip::ShowTopTip(UnionText("UI.union.create.succ"), 2);
    Raise(OnCreateUnionSuccessEvent);
}

void UnionCreateModfiy::ModefiyUnionRequest(const UnionInfoData& info) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("familyId", std::to_string(info.UnionId));
    AddFields(*form, info);
    Post("family/modify", std::move(form), [this](const Json&) {
        TopTip::ShowTopTip(UnionText("UI.union.modify.succ"), 2);
        Raise(OnModfiyUnionSuccessEvent);
        // Sent last, after the tip and this object's own handlers.
        EventCenter::Invoke(EventNames::UnionModify);
    });
}

}  // namespace game

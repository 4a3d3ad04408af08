/*
 * Builds the result and the parameters of a share, moving the strings, callbacks and extra data
 * into the new object.
 */
#include "ui/ShareTypes.h"

#include "ui/EnumExtension.h"

namespace game {

// Success outranks cancel: with both flags set the result is Succ, and with neither it is Fail.
PlatformSocialResult::PlatformSocialResult(bool isSuccess, bool isCancel, std::optional<std::vector<std::string>> to,
                                           std::string error)
    : Flag(isSuccess  ? PlatformSocialResultFlag::Succ
           : isCancel ? PlatformSocialResultFlag::Cancel
                      : PlatformSocialResultFlag::Fail),
      To(std::move(to)),
      Error(std::move(error)) {}

// `To` may hold no list at all, which counts as 0.
int PlatformSocialResult::SendCount() const { return To ? EnumExtension::EnumCounter(*To) : 0; }

ShareParam::ShareParam(game::ShareType type, ShareOpenType openType, game::ShareWay shareWay, ShareActive activeType,
                       PlatformSocialCallback resultCallback, std::any extraData, ShareChannelParamProcessor processor)
    : Type(type),
      ShareWay(shareWay),
      OpenType(openType),
      ActiveType(activeType),
      ExtraData(std::move(extraData)),
      ShareResultCallback(std::move(resultCallback)),
      ChannelParamProcessor(std::move(processor)) {}

}  // namespace game

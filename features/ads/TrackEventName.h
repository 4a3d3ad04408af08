#pragma once
// The names of the milestones the analytics services receive. The attribution account
// assigns a token to each name it counts (AdsSettings).

namespace game::TrackEventName {

// The login funnel.
inline constexpr const char* Track_Launch = "1_LaunchV2";
inline constexpr const char* Track_LoginScene = "2_LoginSceneV2";
inline constexpr const char* Track_CheckUpdate = "3_CheckUpdateV2";
inline constexpr const char* Track_CheckUpdateEnd = "3_CheckUpdateOKV2";
inline constexpr const char* Track_ShowLoginButton = "4_ShowLoginButtonsV2";
inline constexpr const char* Track_LoginButtonClick = "4_ClickLoginButtonV2";
inline constexpr const char* Track_PlatformLogin = "5_PlatformLoginV2";
inline constexpr const char* Track_PlatformLoginOk = "5_PlatformLoginOKV2";
inline constexpr const char* Track_GuestLoginOk = "5_GuestLoginOKV2";
inline constexpr const char* Track_StartLogin = "6_LoginStartV2";
inline constexpr const char* Track_LoginSend = "6_LoginStart_SendV2";
inline constexpr const char* Track_LoginTimeOut = "6_LoginTimeoutV2";
inline constexpr const char* Track_LoginSysErr = "6_LoginSysErrV2";
inline constexpr const char* Track_LoginOk = "7_LoginOkV2";
inline constexpr const char* Track_GameLoadingPhase0 = "8_LoadingPhase0V2";
inline constexpr const char* Track_GameLoadingPhase1 = "8_LoadingPhase1V2";
inline constexpr const char* Track_GameLoadingPhase2 = "8_LoadingPhase2V2";
inline constexpr const char* Track_GameLoadingPhase3 = "8_LoadingPhase3V2";
inline constexpr const char* Track_GameLoadingPhase4 = "8_LoadingPhase4V2";
inline constexpr const char* Track_MainScene = "9_MainSceneV2";

inline constexpr const char* StartedTutorial = "StartedTutorial";
inline constexpr const char* CompletedRegistration = "CompletedRegistration";
inline constexpr const char* CompletedTutorial = "CompletedTutorial";
inline constexpr const char* PassIsland = "PassIsland_";  // the island number follows
inline constexpr const char* ConnectToFB = "ConnectToFB";
inline constexpr const char* Login = "Login";
inline constexpr const char* Track_PlatformLoginFail = "PlatformLoginFail";
inline constexpr const char* SendInvite = "InviteUserNum";
inline constexpr const char* PaySuccessType = "PaySuccessType_";  // the purchase kind follows
inline constexpr const char* PayFailed = "PayFailed";
inline constexpr const char* ClickEarningOnlineEntrance = "ClickEarningOnlineEntrance";
inline constexpr const char* PlayLowBet = "PlayLowBet";
inline constexpr const char* PlayMiddleBet = "PlayMiddleBet";
inline constexpr const char* PlayHighBet = "PlayHighBet";
inline constexpr const char* PlayLowBet_UserCount = "PlayLowBet_UserCount";
inline constexpr const char* PlayMiddleBet_UserCount = "PlayMiddleBet_UserCount";
inline constexpr const char* PlayHighBet_UserCount = "PlayHighBet_UserCount";

}  // namespace game::TrackEventName

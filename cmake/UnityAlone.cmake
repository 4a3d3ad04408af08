# Sources that compile alone in a unity build (cmake/Island.cmake, island_unity): each
# defines a name of its anonymous namespace, or a macro, that another source of its
# target defines too, or names something another file's declarations would hide, or
# includes a fixture header whose names another fixture header of the target defines, or
# is a fixture's out-of-line code (a unit with the tests would compile it with them again).
# Relative to the checkout; a file that moves or goes leaves its line harmless.
set(ISLAND_UNITY_ALONE
  client/LoginPlatformManager.cpp
  client/LoginProgress.cpp
  client/tests/game/AdvertsClientTest.cpp
  client/tests/game/GameFixture.cpp
  client/tests/game/LogoutCyclesTest.cpp
  client/tests/game/LogoutWindowsFixture.cpp
  client/tests/game/LogoutWindowsTest.cpp
  client/tests/game/LostReplyClientTest.cpp
  client/tests/game/SignedInClientTest.cpp
  client/tests/game/UserIdTest.cpp
  client/tests/game/WorldMapClientTest.cpp
  core/EventCenter.cpp
  core/FileEx.cpp
  core/GameDebugInfoCollector.cpp
  core/I18NResConfTable.cpp
  core/Utils.Platform.cpp
  core/tests/files/LZFCompressionTest.cpp
  engine/SystemInfo.cpp
  engine/tests/ComponentLookupTwin.cpp
  engine/assets/tests/RenderTextureTest.cpp
  features/activity/invite/tests/manager/InviteFixture.cpp
  features/attack/AttackController.cpp
  features/attack/FriendHelpMgr.cpp
  features/guide/GuideConfig.cpp
  features/island/scene/Shield.cpp
  features/pet/PetMgr.Feed.cpp
  features/slot/WheelButtonNew.cpp
  features/slot/tests/reels/WheelFixture.cpp
  features/social/FriendMgr.cpp
  net/HTTPCallbackDecoder.cpp
  net/HTTPOperation.cpp
  platform/AndroidActivity.cpp
  platform/AttributionHeadless.cpp
  platform/CrashReporterHeadless.cpp
  platform/PushAuthorizationHeadless.cpp
  platform/PushMessagingHeadless.cpp
  platform/SoftKeyboardHeadless.cpp
  platform/StoreBillingHeadless.cpp
  platform/SupportSdkHeadless.cpp
  proto/tests/interface_reply_tests.cpp
  proto/tests/interface_wire_tests.cpp
  screens/activity/ConsumePrefabs.cpp
  screens/activity/UIActionActivity.cpp
  screens/activity/UIActivityConsume.cpp
  screens/activity/UIBulletins.cpp
  screens/chat/UIChatUnionComponent.cpp
  screens/island/UIBuildIslandRewardItem.cpp
  screens/island/UIBuildPartItem.cpp
  screens/island/UIBuildProgress.cpp
  screens/island/UIFindNewIsland.cpp
  screens/map/UIMapAerialViewNew.cpp
  screens/pet/UIPetCarry.cpp
  screens/pet/UIPetGainExp.cpp
  screens/pet/UIPetMgr.cpp
  screens/pet/UISkillSelector.cpp
  screens/reward/tests/widgets/StageBubbleRewardsTest.cpp
  screens/shop/UIShopVerify.cpp
  screens/slot/SlotPrefabs.cpp
  screens/social/LeaderboardPanel.cpp
  screens/social/ProfilePrefabs.cpp
  screens/social/UIGuestAccountBinding.cpp
  screens/social/UIGuestLoginConfirm_ValidAccount.cpp
  screens/social/UIInviteFriend.cpp
  screens/social/UIUserInfoShow.cpp
  screens/social/tests/recall_window/TaskCenterFixture.cpp
  screens/unlock/tests/windows/UnlockWindowsFixture.cpp
  screens/union/UIUnionAssistPanel.cpp
  screens/union/UnionContribution.cpp
  screens/union/UnionStorePanel.cpp
  sdk/core/KTDeviceInfo.cpp
  sdk/core/KTFileUtils.cpp
  sdk/core/KTHttpClient.Curl.cpp
  sdk/core/KTNetworkWatcher.cpp
  sdk/core/KTTimeUtils.cpp
  sdk/core/PivotraContext.cpp
  sdk/core/PivotraSessionMgr.cpp
  sdk/logger/KTLogManager.Upload.cpp
  tools/devserver/features/ordermission.cpp
  tools/devserver/features/pass.cpp
  tools/devserver/features/rank.cpp
  tools/devserver/features/recall.cpp
  tools/devserver/features/union.cpp
  tools/devserver/features/unionchamp.cpp
  ui/UICarouselInformation.cpp
)
# Sources whose own code (past the headers a unit shares) takes half the budget: with a
# heavy neighbour their unit passes 30 s, so each compiles alone.
list(APPEND ISLAND_UNITY_ALONE
  client/Features.Events.cpp
  client/Features.Island.cpp
  client/Features.Pet.cpp
  client/Features.Shop.cpp
  client/GameGeneralMiniLogicMgr.cpp
  client/GameManager.cpp
  client/tests/game/GeneralMiniLogicTest.cpp
  client/tests/login/DeviceAndPlatformTest.cpp
  client/tests/login/LoginCheckAndReloginTest.cpp
  features/card/GuardCardMgr.Data.cpp
  features/card/GuardCardMgr.Send.cpp
  features/card/GuardCardMgr.cpp
  features/shop/PayController.cpp
  features/shop/PayThirdParty.cpp
  net/tests/push/PushClientTest.cpp
  net/tests/push/PushDispatchTest.cpp
  screens/events/pass/PassPrefabs.cpp
  screens/events/pass/UIPass.cpp
  screens/card/CardPresentations.cpp
  screens/card/CardWindowPrefabs.cpp
  screens/events/lottery/LotteryPrefabs.cpp
  screens/events/lottery/UIHammyLotteryPanel.cpp
  screens/events/puzzle/PuzzlePrefabs.cpp
  screens/events/puzzle/UIPuzzle.cpp
  screens/union/UIUnionTargetPanel.cpp
  screens/union/UIUnionTargetWindows.cpp
  tools/devserver/PlayMode.cpp
  tools/devserver/World.cpp
  ui/tests/notices/DangerAreaMaskTest.cpp
  ui/tests/notices/InformDataTest.cpp
  ui/tests/widgets/AskForHelpTest.cpp
  ui/tests/widgets/ControlsTest.cpp
)

# Targets whose files are heavy enough that eight make a unit over the 30-second budget
# (scripts/timings): ISLAND_UNITY_BATCH_<target> sources a unit.
set(ISLAND_UNITY_BATCH_activity 4)
set(ISLAND_UNITY_BATCH_activity_invite_manager_tests 4)
set(ISLAND_UNITY_BATCH_ads_adverts 6)
set(ISLAND_UNITY_BATCH_assets_tests 4)
set(ISLAND_UNITY_BATCH_card 4)
set(ISLAND_UNITY_BATCH_chat_message 4)
set(ISLAND_UNITY_BATCH_client 4)
set(ISLAND_UNITY_BATCH_client_game_tests 4)
set(ISLAND_UNITY_BATCH_client_login_tests 3)
set(ISLAND_UNITY_BATCH_core_config_tests 6)
set(ISLAND_UNITY_BATCH_devserver 2)
set(ISLAND_UNITY_BATCH_devserver_features 3)
set(ISLAND_UNITY_BATCH_engine_assets 5)
set(ISLAND_UNITY_BATCH_events_bossraid 6)
set(ISLAND_UNITY_BATCH_guide_novice 5)
set(ISLAND_UNITY_BATCH_island_scene 6)
set(ISLAND_UNITY_BATCH_net_push_tests 4)
set(ISLAND_UNITY_BATCH_net_tests 4)
set(ISLAND_UNITY_BATCH_pet 6)
set(ISLAND_UNITY_BATCH_recall_manager_tests 4)
set(ISLAND_UNITY_BATCH_screens_activity 5)
set(ISLAND_UNITY_BATCH_screens_activity_championship_windows_tests 4)
set(ISLAND_UNITY_BATCH_screens_attack 4)
set(ISLAND_UNITY_BATCH_screens_attack_controller_tests 2)
set(ISLAND_UNITY_BATCH_screens_card 4)
set(ISLAND_UNITY_BATCH_screens_events_cashout 4)
set(ISLAND_UNITY_BATCH_screens_events_mining 4)
set(ISLAND_UNITY_BATCH_screens_events_pass 4)
set(ISLAND_UNITY_BATCH_screens_events_puzzle 4)
set(ISLAND_UNITY_BATCH_screens_events_scratchcard 4)
set(ISLAND_UNITY_BATCH_screens_events_slingshot 4)
set(ISLAND_UNITY_BATCH_screens_events_smasheggs 6)
set(ISLAND_UNITY_BATCH_screens_events_treasurehunt 4)
set(ISLAND_UNITY_BATCH_screens_main 4)
set(ISLAND_UNITY_BATCH_screens_main_kinds_tests 2)
set(ISLAND_UNITY_BATCH_screens_map 5)
set(ISLAND_UNITY_BATCH_screens_pet_skills_tests 4)
set(ISLAND_UNITY_BATCH_screens_pet_windows_tests 4)
set(ISLAND_UNITY_BATCH_screens_reward_push_tests 4)
set(ISLAND_UNITY_BATCH_screens_settings_network_tests 4)
set(ISLAND_UNITY_BATCH_screens_shop 6)
set(ISLAND_UNITY_BATCH_screens_shop_confirm_tests 4)
set(ISLAND_UNITY_BATCH_screens_shop_quickbuy_tests 4)
set(ISLAND_UNITY_BATCH_screens_shop_trade_tests 4)
set(ISLAND_UNITY_BATCH_screens_shop_window_tests 4)
set(ISLAND_UNITY_BATCH_screens_social 4)
set(ISLAND_UNITY_BATCH_screens_social_recall_window_tests 4)
set(ISLAND_UNITY_BATCH_screens_union 4)
set(ISLAND_UNITY_BATCH_screens_union_target_windows_tests 4)
set(ISLAND_UNITY_BATCH_shop 6)
set(ISLAND_UNITY_BATCH_shop_local_tests 2)
set(ISLAND_UNITY_BATCH_state_tests 3)
set(ISLAND_UNITY_BATCH_ui_invite_tests 4)
set(ISLAND_UNITY_BATCH_ui_shared_tests 6)
set(ISLAND_UNITY_BATCH_ui_widgets_tests 4)
set(ISLAND_UNITY_BATCH_ui_windows_tests 4)

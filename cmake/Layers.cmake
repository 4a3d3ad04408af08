# The layers, bottom-up, and what each may use. Read by Island.cmake (a library that
# links a layer or a feature tier it may not use fails to configure) and by the layout
# check (cmake/LayoutCheck.cpp, run at the start of every build: an include of a layer or
# a tier a file may not use fails it).
#
# A library's layer is the layer of its folder (ISLAND_LAYER_FOLDERS, longest prefix
# wins). Test code may also use `tools` (the devserver, tablegen). `feature` libraries
# may use each other, through their public headers and without cycles, within the
# feature tiers below: each first-level folder of features/ belongs to one tier
# (ISLAND_FEATURE_TIER_FOLDERS) and uses only its own tier and the lower ones, its tests
# too. Both checks refuse a link or an include that reaches up a tier; `screens` sits
# above every tier.

set(ISLAND_LAYERS engine platform sdk proto core net state assets ui feature screens client tools apps)

set(ISLAND_LAYER_USES_engine)
set(ISLAND_LAYER_USES_platform engine)
set(ISLAND_LAYER_USES_sdk engine platform)
set(ISLAND_LAYER_USES_proto engine platform sdk)
set(ISLAND_LAYER_USES_core engine platform sdk proto)
set(ISLAND_LAYER_USES_net ${ISLAND_LAYER_USES_core} core)
set(ISLAND_LAYER_USES_state ${ISLAND_LAYER_USES_net} net)
set(ISLAND_LAYER_USES_assets ${ISLAND_LAYER_USES_state} state)
set(ISLAND_LAYER_USES_ui ${ISLAND_LAYER_USES_assets} assets)
set(ISLAND_LAYER_USES_feature ${ISLAND_LAYER_USES_ui} ui)
# The windows and panels of each feature, above the features' logic: a feature never
# knows a screen; a screen opens another feature's window only by its id.
set(ISLAND_LAYER_USES_screens ${ISLAND_LAYER_USES_feature} feature)
set(ISLAND_LAYER_USES_client ${ISLAND_LAYER_USES_screens} screens)
# Programs for people and tests: the libraries below the features, never the client.
set(ISLAND_LAYER_USES_tools engine platform sdk proto core net)
set(ISLAND_LAYER_USES_apps engine platform sdk proto core net state assets ui feature screens client tools)

# folder=layer; a folder's subfolders share its layer unless listed themselves.
set(ISLAND_LAYER_FOLDERS
  engine=engine
  platform=platform
  sdk=sdk
  proto=proto
  core=core
  net=net
  state=state
  assets=assets
  ui=ui
  features=feature
  screens=screens
  client=client
  tools=tools
  apps=apps
  bench=apps
  fuzz=apps
  content=apps)

# The feature tiers, bottom-up, and the layer they divide. The first-level folders of
# features/ form an order: a folder uses (by an include of its code or a link of one of its
# libraries) only folders below it, and the layout check refuses a cycle through any number
# of them. The tiers cut that order into bands named for what they hold: a folder uses its
# own tier and the lower ones, and sits in the band of its role even where its uses would
# allow a lower one (main, island, map and social use only the base). Within a tier the
# order is (lowest first):
#   home:    main < island < map, social
#   game:    hud, slot < guide, settings < attack, unlock < chat, pet
#   liveops: activity < recall, shop < adverts, card < union < rank
# (folders of one rank use none of each other). Where a lower folder must reach a higher
# one it owns a service the higher one provides (the tracker's ISpinBet, the passage's
# IPassagePrompts, the unlock entrance's IUnlockProgress) or hears an event it raises.
# What is left of the old knots is ordinary use down the order: the slot reads the island,
# the main screen and the friends; the guides drive all four; the leaderboards read the
# unions' rankings, whose championship reads the activity centre; the row of a ranked
# player, which the leaderboards and the island championship both show, lives in social.
set(ISLAND_TIERED_LAYER feature)
set(ISLAND_FEATURE_TIERS
  # the reward model and the player's properties, which every feature hands out or shows,
  # and the analytics every feature reports to
  feature.base
  # the player's home: the main screen's model, the islands with their building and
  # passage, the world map and the friends
  feature.home
  # the island game played on it: spins, the hud, guides, settings, attacks, the feature
  # unlock, chat and pets
  feature.game
  # the standing systems around it: the activity centre, the shop, cards, unions, the
  # leaderboards, rewarded adverts and the recall of lapsed friends
  feature.liveops
  # what runs on top of all of them for a while: the timed events
  feature.events)

# folder=tier, one for each first-level folder of features/ (a feature library whose
# folder has none fails to configure).
set(ISLAND_FEATURE_TIER_FOLDERS
  features/ads=feature.base
  features/reward=feature.base
  features/island=feature.home
  features/main=feature.home
  features/map=feature.home
  features/social=feature.home
  features/attack=feature.game
  features/chat=feature.game
  features/guide=feature.game
  features/hud=feature.game
  features/pet=feature.game
  features/settings=feature.game
  features/slot=feature.game
  features/unlock=feature.game
  features/activity=feature.liveops
  features/adverts=feature.liveops
  features/card=feature.liveops
  features/rank=feature.liveops
  features/recall=feature.liveops
  features/shop=feature.liveops
  features/union=feature.liveops
  features/events=feature.events)

# The layer of a path relative to the source root ("core/tests/x.cpp" -> core), or
# the empty text when it lies outside every layer's folder.
function(island_layer_of_path out relative)
  set(best "")
  set(best_length 0)
  foreach(entry IN LISTS ISLAND_LAYER_FOLDERS)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 layer)
    string(LENGTH "${folder}" length)
    if((relative STREQUAL folder OR relative MATCHES "^${folder}/") AND length GREATER best_length)
      set(best ${layer})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Whether code of layer `from` may use layer `to`; tests also reach `tools`.
function(island_layer_allows out from to is_test)
  set(allowed ${ISLAND_LAYER_USES_${from}} ${from})
  if(is_test)
    list(APPEND allowed tools)
  endif()
  if(to IN_LIST allowed)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The feature tier of a path relative to the source root ("features/shop/tests/x.cpp" ->
# feature.liveops), or the empty text outside every tier's folder.
function(island_feature_tier_of_path out relative)
  set(best "")
  set(best_length 0)
  foreach(entry IN LISTS ISLAND_FEATURE_TIER_FOLDERS)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 tier)
    string(LENGTH "${folder}" length)
    if((relative STREQUAL folder OR relative MATCHES "^${folder}/") AND length GREATER best_length)
      set(best ${tier})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Whether code of tier `from` may use tier `to`: its own or a lower one. Code outside the
# tiers is left to the layers.
function(island_feature_tier_allows out from to)
  list(FIND ISLAND_FEATURE_TIERS "${from}" from_index)
  list(FIND ISLAND_FEATURE_TIERS "${to}" to_index)
  if(from_index LESS 0 OR to_index LESS 0 OR NOT to_index GREATER from_index)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

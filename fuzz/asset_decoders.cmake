# Bundle content above the bundle reader: prefab entries through the asset layer's
# builders, bitmap-font descriptions and the skin table's rows:
# build-fuzz/fuzz/asset_decoders. The skin rows' reader is built in from its source so
# that the target does not need the whole window layer.
island_fuzzer(asset_decoders SOURCES ${CMAKE_CURRENT_LIST_DIR}/asset_decoders.cpp ${PROJECT_SOURCE_DIR}/ui/SkinUIMgr.cpp
              DEPS assets engine_ui proto)

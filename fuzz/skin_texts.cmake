# A skin bundle's text settings: its text asset read as JSON as the skin manager reads
# it, each entry applied to a label as the windows apply their skinned titles:
# build-fuzz/fuzz/skin_texts. The skin manager is built in from its source so that the
# target does not need the whole window layer.
island_fuzzer(skin_texts SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_texts.cpp ${PROJECT_SOURCE_DIR}/ui/SkinUIMgr.cpp
              DEPS assets engine_ui proto)

# The chat channel's received frames (head and body of each command) and the delivered
# messages' records with their extensions: build-fuzz/fuzz/chat_decoders.
island_fuzzer(chat_decoders SOURCES ${CMAKE_CURRENT_LIST_DIR}/chat_decoders.cpp DEPS chat)

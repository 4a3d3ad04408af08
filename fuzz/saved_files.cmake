# Files the client reads back from its data folder: the private chat history, the pending
# pay orders, the price cache, the store's billing state and the head pictures' cache
# index: build-fuzz/fuzz/saved_files.
island_fuzzer(saved_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/saved_files.cpp DEPS chat social platform proto)

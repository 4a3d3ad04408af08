# The push address and downloaded picture headers: build-fuzz/fuzz/net_decoders.
island_fuzzer(net_decoders SOURCES ${CMAKE_CURRENT_LIST_DIR}/net_decoders.cpp DEPS net)

# The reply decoders and the envelope reader: build-fuzz/fuzz/reply_decoder -max_total_time=60
island_fuzzer(reply_decoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/reply_decoder.cpp DEPS net)

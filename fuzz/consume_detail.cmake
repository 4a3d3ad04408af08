# The spend-and-draw activity's detail reply: build-fuzz/fuzz/consume_detail.
island_fuzzer(consume_detail SOURCES ${CMAKE_CURRENT_LIST_DIR}/consume_detail.cpp DEPS activity_consume)

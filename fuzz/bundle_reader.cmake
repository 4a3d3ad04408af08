# The bundle reader: build-fuzz/fuzz/bundle_reader -max_total_time=60
island_fuzzer(bundle_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/bundle_reader.cpp DEPS engine_assets)

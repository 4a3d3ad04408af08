# Decoders of outside bytes in core: LZF blocks, LZMA log files, language-pack text, and
# JSON through the readers: build-fuzz/fuzz/core_decoders (scripts/fuzz runs it).
island_fuzzer(core_decoders SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_decoders.cpp DEPS core)

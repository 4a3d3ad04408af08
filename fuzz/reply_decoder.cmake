# The reply decoders and the envelope reader: build-fuzz/fuzz/reply_decoder -max_total_time=60
# Built from the decoder's own sources, so that the target needs no more than core and
# the schemas.
set(REPLY_DECODER_SOURCES HTTPCallbackDecoder.cpp ProtocolModeDefine.cpp ProtocolHelper.cpp LogRedactor.cpp
    ErrorCodeHelper.cpp Base64.cpp FormEncoding.cpp)
list(TRANSFORM REPLY_DECODER_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/net/)
island_fuzzer(reply_decoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/reply_decoder.cpp ${REPLY_DECODER_SOURCES} DEPS core proto)

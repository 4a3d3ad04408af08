# The devserver's reading of requests: form bodies, remote-call envelopes and every
# feature's bodies, and the control routes' JSON: build-fuzz/fuzz/devserver_requests.
island_fuzzer(devserver_requests SOURCES ${CMAKE_CURRENT_LIST_DIR}/devserver_requests.cpp DEPS devserver pb_core)

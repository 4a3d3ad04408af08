# The store's purchase result as the payment channels read it: build-fuzz/fuzz/payment_delivery.
island_fuzzer(payment_delivery SOURCES ${CMAKE_CURRENT_LIST_DIR}/payment_delivery.cpp DEPS shop pb_interface)

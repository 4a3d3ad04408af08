# Records built from payloads inside game replies: the activity list's rows with their
# details (the card events' kinds registered) and the message centre's messages and
# mails with theirs: build-fuzz/fuzz/reply_payloads.
island_fuzzer(reply_payloads SOURCES ${CMAKE_CURRENT_LIST_DIR}/reply_payloads.cpp DEPS activity card chat_message)

# Rich-text mark-up, the resources' XML table and attribute numbers:
# build-fuzz/fuzz/markup_text. The rich-text parsers are built in from their source so
# that the target does not need the whole window layer.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FUZZ_RE2 REQUIRED IMPORTED_TARGET re2)
island_fuzzer(markup_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/markup_text.cpp ${PROJECT_SOURCE_DIR}/ui/RichTextTag.cpp
              DEPS core PkgConfig::FUZZ_RE2)

#pragma once
// The caller's place in the source, as std::source_location gives it. Some compilers'
// standard libraries lack it (clang 14 with libstdc++ 12, used by the fuzz build);
// there a small stand-in built on the compiler's own builtins takes its place.

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
namespace game {
using SourceLocation = std::source_location;
}  // namespace game
#else
namespace game {
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* function = __builtin_FUNCTION(),
                                            const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) noexcept {
        SourceLocation s;
        s.function_ = function;
        s.file_ = file;
        s.line_ = line;
        return s;
    }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr unsigned line() const noexcept { return line_; }
    constexpr unsigned column() const noexcept { return 0; }

private:
    const char* function_ = "";
    const char* file_ = "";
    unsigned line_ = 0;
};
}  // namespace game
#endif

#pragma once
// The place in our source where a report was raised. std::source_location
// where the library has it; clang 14 (the fuzz build) lacks the builtin it
// needs, so the compiler builtins that both compilers know are used.
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

class SourceLocation
{
public:
    static constexpr SourceLocation current(const char *file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                            const char *function = __builtin_FUNCTION()) noexcept
    {
        return SourceLocation(file, line, function);
    }
    constexpr SourceLocation() noexcept = default;
#if defined(__cpp_lib_source_location)
    constexpr SourceLocation(const std::source_location &l) noexcept
        : m_file(l.file_name()), m_line(l.line()), m_function(l.function_name()) {}
#endif

    constexpr const char *file_name() const noexcept { return m_file; }
    constexpr unsigned line() const noexcept { return m_line; }
    constexpr const char *function_name() const noexcept { return m_function; }

private:
    constexpr SourceLocation(const char *file, unsigned line, const char *function) noexcept
        : m_file(file), m_line(line), m_function(function) {}

    const char *m_file = "";
    unsigned m_line = 0;
    const char *m_function = "";
};

#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain-line diagnostic log. Lines have no level; tests read them back.
class Log {
public:
    static void Write(std::string_view line);
    static const std::vector<std::string>& Lines();
    static void Clear();
    // Echo each line to stderr as well (on by default in executables, off in tests).
    static void SetEcho(bool echo);
    static bool Contains(std::string_view fragment);
};

}  // namespace engine

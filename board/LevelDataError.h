#pragma once
#include <stdexcept>
#include <string>

// A level file that does not follow the level format. Carries the file (or
// resource) it came from and the key that broke, e.g. "@star2" or
// "Bubble[3].@grid_x"; the key is empty when the file itself is missing or
// is not JSON. The message is kept to one line so it can go to the log.
class LevelDataError : public std::runtime_error {
public:
    LevelDataError(std::string source, std::string key, std::string detail)
        : std::runtime_error(Compose(source, key, detail)),
          source_(std::move(source)),
          key_(std::move(key)),
          detail_(std::move(detail)) {}

    const std::string& source() const { return source_; }
    const std::string& key() const { return key_; }
    const std::string& detail() const { return detail_; }

private:
    static std::string Compose(const std::string& source, const std::string& key, const std::string& detail) {
        std::string s = source.empty() ? std::string("<level data>") : source;
        if (!key.empty()) s += ": " + key;
        s += ": " + detail;
        // File text quoted in a JSON error must not break the line.
        for (char& c : s)
            if (c == '\n' || c == '\r') c = ' ';
        return s;
    }

    std::string source_;
    std::string key_;
    std::string detail_;
};

#pragma once
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

// Events to standard output as JSON Lines, one object a line; text that is
// not valid UTF-8 is replaced rather than thrown on.
class JsonLinesOut {
public:
    void operator()(const nlohmann::ordered_json& event) {
        line_ = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        line_ += '\n';
        std::fwrite(line_.data(), 1, line_.size(), stdout);
    }

private:
    std::string line_;
};

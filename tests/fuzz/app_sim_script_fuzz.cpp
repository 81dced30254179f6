// The simulator's script parser on any text: it reads or names a line, and
// what it reads is a script the simulator can run.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "app/sim/SimScript.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const SimScript script = SimScript::Parse(text);
        int line = 0;
        for (const SimCommand& c : script.commands) {
            FUZZ_CHECK(c.line > line);
            line = c.line;
            if (c.kind == SimCommand::Kind::Shoot)
                FUZZ_CHECK(std::isfinite(c.angle) && c.angle > SimScript::kMinAngle && c.angle < SimScript::kMaxAngle);
            if (c.kind == SimCommand::Kind::Wait) FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0);
            if (c.kind == SimCommand::Kind::Lantern) FUZZ_CHECK(c.lantern >= 1 && c.lantern <= 4);
        }
    } catch (const SimScriptError& e) {
        FUZZ_CHECK(e.line() >= 1);
    }
    return 0;
}

#pragma once

namespace soundgen {

class Sound;

// A feedback delay: each repeat comes `delay` seconds after the last,
// `feedback` times as loud and a little darker.
class Echo {
public:
    static void Apply(Sound& sound, double delay, double feedback, double wet, double tail);
};

}  // namespace soundgen

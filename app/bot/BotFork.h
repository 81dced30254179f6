#pragma once
#include <functional>
#include <optional>
#include <string>

// Runs work in a copy of this process and hands back what it wrote.
//
// The bot looks ahead by forking: the child is the whole game at this very
// frame (scene, board, random stream, every static), so whatever it plays is
// exactly what this process would see playing the same moves, and nothing it
// does reaches back here. The game runs on one thread, which is what makes a
// plain fork safe.
class BotFork {
public:
    // The child runs work, writes its answer to a pipe and leaves without
    // running exit handlers or flushing the parent's buffers. Empty when the
    // child could not be made or did not end cleanly.
    static std::optional<std::string> Run(const std::function<std::string()>& work);

    // How many children Run has made in this process, and how many of them
    // did not end cleanly (a crash in a look-ahead must not pass unseen).
    static long Count();
    static long Failures();
};

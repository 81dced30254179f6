/*
 * Forks a copy of the process, runs the work there and carries the returned string back through a
 * pipe. Run reads to end of file before it waits: a child with more output than the pipe holds
 * would otherwise block in write while the parent sat in waitpid.
 */
#include "app/bot/BotFork.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {
long forks = 0;
long failures = 0;

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

std::optional<std::string> BotFork::Run(const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    // Whatever sits in our buffers would otherwise be written twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // A copy counts from zero, so a level played inside it reports only its own look-aheads.
        forks = 0;
        failures = 0;
        int status = 1;
        try {
            status = WriteAll(fds[1], work()) ? 0 : 1;
        } catch (...) {
            status = 1;
        }
        ::close(fds[1]);
        ::_exit(status);
    }
    ++forks;
    ::close(fds[1]);
    std::string out;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Partial output is dropped: a signal, an exception from work and a failed write all give
    // nullopt, while empty output from a clean child is a valid answer.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ++failures;
        return std::nullopt;
    }
    return out;
}

long BotFork::Count() { return forks; }

long BotFork::Failures() { return failures; }

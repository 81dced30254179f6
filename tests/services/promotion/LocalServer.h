/*
 * Runs a small web server as a child process for one test, gives out addresses on it and asks it
 * how often each path was requested. The constructor starts the script with pipes as its stdin and
 * stdout and waits until it prints its port; the destructor ends the child and collects it. If the
 * start fails the port stays 0, so a test asks ok() before it uses Url() or Hits().
 */
#pragma once
// The promotion tests' web server (promotion_server.py) on 127.0.0.1,
// started by the test with python3 and gone when the test ends: its stdin is
// a pipe that closes with us.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

extern char** environ;

class LocalServer {
public:
    LocalServer() {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // Otherwise the child would hold the writing end of its own stdin and never see it close
        // when the test goes away.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string script = BL_PROMOTION_SERVER;
        char python[] = "python3";
        char* argv[] = {python, script.data(), nullptr};
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The child has its own copies of these ends. With out[1] still open here, the read below
        // would never end if the child died without printing a port.
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        FILE* from = fdopen(out[0], "r");
        int port = 0;
        // Blocks until the child has printed its line, so requests start after the port is known.
        if (from && std::fscanf(from, "PORT %d", &port) == 1) port_ = port;
        if (from) std::fclose(from);
    }
    ~LocalServer() {
        if (stdin_ >= 0) close(stdin_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Collects the ended child, which would otherwise remain as a zombie.
            waitpid(pid_, nullptr, 0);
        }
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool ok() const { return port_ > 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // How often each path was asked for (a plain socket, no proxy in the way).
    int Hits(const std::string& path) const {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string text;
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            // HTTP/1.0 without keep-alive: the server closes the connection after its answer, and
            // that ends the read loop.
            const std::string request = "GET /hits HTTP/1.0\r\n\r\n";
            if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
                char buffer[1024];
                for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
            }
        }
        if (fd >= 0) close(fd);
        const auto body = text.find("\r\n\r\n");
        // Parsing with exceptions off turns a missing or broken answer into a value that is no
        // object, so the result is 0, the same as for a path not asked for.
        const auto hits = nlohmann::json::parse(body == std::string::npos ? "" : text.substr(body + 4), nullptr, false);
        return hits.is_object() && hits.contains(path) ? hits[path].get<int>() : 0;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
};

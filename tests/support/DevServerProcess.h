#pragma once

// The local server in a process of its own, for tests that fork writers: the test process keeps
// no server threads, so its children start from a clean copy. Commands go over a pipe, so a child
// can use them too. Header-only: the including test links devserver_lib.

#include "tools/devserver/DevServer.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace pk::test {

class DevServerProcess {
public:
    DevServerProcess() = default;
    ~DevServerProcess() { stop(); }
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    // Forks the server and waits for its port; false with error() when it did not start.
    bool start() {
        int commands[2];
        int replies[2];
        if (pipe(commands) != 0 || pipe(replies) != 0) {
            m_error = "no pipe";
            return false;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        m_pid = fork();
        if (m_pid < 0) {
            m_error = "no fork";
            return false;
        }
        if (m_pid == 0) {
            close(commands[1]);
            close(replies[0]);
            serve(commands[0], replies[1]);
            _exit(0);
        }
        close(commands[0]);
        close(replies[1]);
        m_commands = commands[1];
        m_replies = replies[0];
        std::string line;
        if (!readLine(line) || line.rfind("port ", 0) != 0) {
            m_error = "the server did not start: " + line;
            stop();
            return false;
        }
        m_port = std::stoi(line.substr(5));
        return true;
    }

    void stop() {
        if (m_commands >= 0) {
            close(m_commands);
            m_commands = -1;
        }
        if (m_pid > 0) {
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        if (m_replies >= 0) {
            close(m_replies);
            m_replies = -1;
        }
    }

    // Serves a new sample pack under `version`; true once the server has it. Safe to call from
    // a forked child: a reply left by a child killed before it read it is skipped.
    bool setPack(int version) const {
        const std::string command = "pack " + std::to_string(version) + "\n";
        if (write(m_commands, command.data(), command.size()) != static_cast<ssize_t>(command.size())) {
            return false;
        }
        std::string line;
        while (readLine(line)) {
            if (line == "done " + std::to_string(version)) {
                return true;
            }
        }
        return false;
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    const std::string& error() const { return m_error; }

private:
    static void serve(int commands, int replies) {
        devserver::DevServer::Options options;
#ifdef PEBBLEKIN_TEST_RESOURCES
        options.resourcesDir = PEBBLEKIN_TEST_RESOURCES;
#endif
        devserver::DevServer server(options);
        std::string error;
        if (!server.start(0, error)) {
            reply(replies, "failed " + error);
            return;
        }
        server.setPackFixture("sample");
        reply(replies, "port " + std::to_string(server.port()));
        std::string line;
        char c = 0;
        while (read(commands, &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line.rfind("pack ", 0) == 0) {
                server.setPackVersion(line.substr(5));
                server.setPackFixture("sample");
                reply(replies, "done " + line.substr(5));
            }
            line.clear();
        }
        server.stop();
    }
    static void reply(int fd, const std::string& text) {
        const std::string line = text + "\n";
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            _exit(5);
        }
    }
    bool readLine(std::string& line) const {
        line.clear();
        char c = 0;
        while (read(m_replies, &c, 1) == 1) {
            if (c == '\n') {
                return true;
            }
            line += c;
        }
        return false;
    }

    pid_t m_pid = -1;
    int m_commands = -1;
    int m_replies = -1;
    int m_port = 0;
    std::string m_error;
};

} // namespace pk::test

#pragma once

// Kills a writer at a random moment: the work runs in a forked child that reports each finished
// unit through a pipe, and gets SIGKILL some microseconds after it said it was ready. Header-only:
// needs the C library only.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pk::test {

class KillRounds {
public:
    // Rounds of one kind of write: 50, or 1000 when PEBBLEKIN_LONG is set (scripts/test --long).
    static int rounds() {
        const char* longRun = std::getenv("PEBBLEKIN_LONG");
        return longRun && *longRun && *longRun != '0' ? 1000 : 50;
    }

    // What the child reported before it died.
    struct Outcome {
        // Units the child acknowledged: each was complete before it said so.
        int acknowledged = 0;
        // False when the child ended by itself first (it finished its work or failed).
        bool killed = false;
        int exitStatus = 0;
    };

    // Reports to the parent; `ready()` once set up, `done()` after each finished unit.
    class Reporter {
    public:
        explicit Reporter(int fd) : m_fd(fd) {}
        void ready() const { send(0); }
        void done() const { send(1); }

    private:
        void send(char what) const {
            if (write(m_fd, &what, 1) != 1) {
                _exit(3);
            }
        }
        int m_fd;
    };

    // Forks, runs `work` in the child (which _exits when it returns, never runs gtest), and kills
    // it a random moment of at most `maxMicros` after it reported ready.
    static Outcome run(const std::function<void(const Reporter&)>& work, std::mt19937& draw, int maxMicros) {
        Outcome outcome;
        int ends[2];
        if (pipe(ends) != 0) {
            outcome.exitStatus = -1;
            return outcome;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        pid_t child = fork();
        if (child < 0) {
            close(ends[0]);
            close(ends[1]);
            outcome.exitStatus = -1;
            return outcome;
        }
        if (child == 0) {
            close(ends[0]);
            work(Reporter(ends[1]));
            _exit(0);
        }
        close(ends[1]);
        const int delay = static_cast<int>(draw() % static_cast<unsigned>(maxMicros + 1));
        bool ready = false;
        bool open = true;
        auto deadline = std::chrono::steady_clock::time_point::max();
        // The pipe is drained while waiting, so a fast writer never blocks on it instead of
        // writing.
        while (open) {
            auto now = std::chrono::steady_clock::now();
            if (ready && now >= deadline) {
                break;
            }
            int waitMs =
                ready ? static_cast<int>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()) +
                            1
                      : 30000;
            pollfd wait{ends[0], POLLIN, 0};
            if (poll(&wait, 1, waitMs) <= 0) {
                continue;
            }
            char what = 0;
            if (read(ends[0], &what, 1) != 1) {
                open = false;
            } else if (what == 0 && !ready) {
                ready = true;
                deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delay);
            } else if (what == 1) {
                ++outcome.acknowledged;
            }
        }
        outcome.killed = open && kill(child, SIGKILL) == 0;
        int status = 0;
        waitpid(child, &status, 0);
        outcome.killed = outcome.killed && WIFSIGNALED(status);
        outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // What the child wrote before it died counts too.
        char what = 0;
        while (read(ends[0], &what, 1) == 1) {
            outcome.acknowledged += what == 1 ? 1 : 0;
        }
        close(ends[0]);
        return outcome;
    }
};

} // namespace pk::test

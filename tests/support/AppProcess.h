#pragma once

// Runs the built desktop app (or another program built on it) as its own process, as a player
// or CI would: its exit status and everything it printed. Header-only: the including test
// defines PEBBLEKIN_APP_BINARY.

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pk::test {

struct AppRun {
    // The exit status; -1 when the app was killed (a crash, or the time limit).
    int status = -1;
    bool timedOut = false;
    // Standard output and error, interleaved.
    std::string output;
};

// Starts `binary` with `args`, its standard output and error on the write end of a new pipe,
// in `workDir` when given; the read end goes to `output`. -1 when it cannot be started.
inline pid_t spawnApp(const std::string& binary, const std::vector<std::string>& args,
                      const std::string& workDir, int& output) {
    int ends[2];
    // Not inherited by the programs other threads start meanwhile, which would hold it open.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return -1;
    }
    std::vector<std::string> words = {binary};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        close(ends[1]);
        if (!workDir.empty() && chdir(workDir.c_str()) != 0) {
            _exit(126);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return -1;
    }
    output = ends[0];
    return child;
}

// `workDir` (when given) is the folder the app runs in: relative paths of its script's `shot`
// steps land there. `binary` (when given) is the program run instead of the app.
inline AppRun runApp(const std::vector<std::string>& args, double limitSeconds = 120,
                     const std::string& workDir = "", const std::string& binary = "") {
    AppRun run;
#ifdef PEBBLEKIN_APP_BINARY
    int output = -1;
    const pid_t child =
        spawnApp(binary.empty() ? std::string(PEBBLEKIN_APP_BINARY) : binary, args, workDir, output);
    if (child < 0) {
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        pollfd wait{output, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        ssize_t got = read(output, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(output);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
    (void)args;
    (void)limitSeconds;
    (void)workDir;
    (void)binary;
    run.output = "PEBBLEKIN_APP_BINARY is not defined for this test";
#endif
    return run;
}

// The app running beside the test, for a test that acts on it while it runs (signals it, waits
// for what it asks a server): its output is read as it comes, so the app never waits on a full
// pipe.
class AppProcess {
public:
    AppProcess() = default;
    ~AppProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            finish(0);
        }
    }
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    bool start(const std::vector<std::string>& args) {
#ifdef PEBBLEKIN_APP_BINARY
        int output = -1;
        m_pid = spawnApp(PEBBLEKIN_APP_BINARY, args, "", output);
        if (m_pid < 0) {
            return false;
        }
        m_reader = std::thread([this, fd = output] {
            char buffer[4096];
            ssize_t got = 0;
            while ((got = read(fd, buffer, sizeof buffer)) > 0) {
                std::lock_guard lock(m_mutex);
                m_output.append(buffer, static_cast<std::size_t>(got));
            }
            close(fd);
            std::lock_guard lock(m_mutex);
            m_ended = true;
            m_endWake.notify_all();
        });
        return true;
#else
        (void)args;
        return false;
#endif
    }

    pid_t pid() const {
        return m_pid;
    }

    // Waits for the app to end, at most `limitSeconds` (then it is killed and counts as timed out).
    AppRun finish(double limitSeconds) {
        AppRun run;
        if (m_pid <= 0) {
            return run;
        }
        {
            std::unique_lock lock(m_mutex);
            if (!m_endWake.wait_for(lock, std::chrono::duration<double>(limitSeconds),
                                    [this] { return m_ended; })) {
                run.timedOut = true;
                kill(m_pid, SIGKILL);
            }
        }
        m_reader.join();
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::lock_guard lock(m_mutex);
        run.output = m_output;
        return run;
    }

private:
    pid_t m_pid = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_endWake;
    bool m_ended = false;
    std::string m_output;
};

} // namespace pk::test

/*
 * Checks that preferences outlive a sudden death of the process. A forked child writes numbered
 * values and sends each number through a pipe once its setters have returned; the parent kills it,
 * drains the pipe, reopens the store and looks for every number it received.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "TestSupport.h"
#include "platform/engine/io/PrefStore.h"

using namespace platform::engine;

namespace {

// Child: writes values without end and reports each one written through the pipe.
[[noreturn]] void WriteForever(const std::string& path, int reportFd) {
    // Opened after the fork, so parent and child never share a database handle.
    PrefStore store(path);
    for (int i = 0;; ++i) {
        store.SetString("key" + std::to_string(i), "value" + std::to_string(i));
        store.SetInt("last", i);
        const ssize_t n = write(reportFd, &i, sizeof i);
        // _exit ends the child at once, without running the exit handlers it inherited from the
        // test program.
        if (n != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
}

// Reads one report; false on end of stream or after the time-out.
bool ReadReport(int fd, int& value, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    // A read may return only part of the number, so it collects until all bytes are in. On failure
    // the value can be half overwritten; callers use it only after true.
    while (got < sizeof value) {
        const ssize_t n = read(fd, bytes + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

TEST(PrefStoreKillTest, EveryValueReportedWrittenSurvivesSigkill) {
    kdvtest::TempDir dir;
    const std::string path = (dir.path() / "prefs.db").string();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteForever(path, fds[1]);
    }
    // The parent has to give up its writing end, or the pipe would never report its end after the
    // child dies.
    close(fds[1]);
    int last = -1;
    int value = 0;
    while (last < 300 && ReadReport(fds[0], value, 10000)) last = value;
    ASSERT_GE(last, 300) << "the writer did not report in time";
    kill(child, SIGKILL);
    // Reports already in the pipe were written before the kill.
    while (ReadReport(fds[0], value, 2000)) last = value;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the child was ended by a signal and did not leave through its own error exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    PrefStore reopened(path);
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(reopened.GetString("key" + std::to_string(i)).value_or("<none>"), "value" + std::to_string(i))
            << "key" << i << " of " << last;
    // The child can have stored one more number without reporting it before the kill, so a higher
    // value is right too.
    EXPECT_GE(reopened.GetInt("last").value_or(-1), last);
}

/*
 * Checks how tagged log text becomes terminal escape sequences. Render is driven directly from a
 * table, while two tests redirect stderr to a pipe or a pseudo-terminal to see which form the
 * logger picks from the descriptor and the environment. The last test confirms that captured
 * entries keep their tags. The environment and descriptor 2 belong to the whole process, so the
 * helpers put back what they change.
 */
#include "platform/engine/RichTextTerminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/EngineLog.h"

using platform::engine::EngineLog;
using platform::engine::LogCapture;
using platform::engine::LogEntry;
using platform::engine::LogType;
using platform::engine::RichTextTerminal;
using Colours = RichTextTerminal::Colours;

namespace {

struct RenderCase {
    const char* text;
    Colours colours;
    const char* expected;
};

TEST(RichTextTerminal, RendersTheLogTags) {
    // A reset clears all attributes at once, so closing an inner tag has to write the outer one
    // again: after b the nested row expects a reset, then 91 for red, then c. Coloured rows with a
    // recognised tag end in one extra reset; the coloured rows without a tag get none.
    const RenderCase cases[] = {
        {"<color=#00A4FF>资源</color> ok", Colours::TrueColour, "\x1b[38;2;0;164;255m资源\x1b[0m ok\x1b[0m"},
        {"<color=#00A4FF>资源</color> ok", Colours::Basic16, "\x1b[36m资源\x1b[0m ok\x1b[0m"},
        {"<color=#00A4FF>资源</color> ok", Colours::None, "资源 ok"},
        {"<color=#FF0000FF>a</color>", Colours::Basic16, "\x1b[91ma\x1b[0m\x1b[0m"},
        {"<color=red>a<color=#00FF00>b</color>c</color>", Colours::Basic16,
         "\x1b[91ma\x1b[92mb\x1b[0m\x1b[91mc\x1b[0m\x1b[0m"},
        {"<b>x</b><i>y</i><size=30>z</size>", Colours::None, "xyz"},
        {"<b>x</b>", Colours::TrueColour, "\x1b[1mx\x1b[0m\x1b[0m"},
        // Not tags of ours: left as they are.
        {"a < b > c <color=nope>d</color>", Colours::None, "a < b > c <color=nope>d"},
        {"vector<int> and <unclosed", Colours::TrueColour, "vector<int> and <unclosed"},
        {"", Colours::TrueColour, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RichTextTerminal::Render(c.text, c.colours), c.expected) << "input: " << c.text;
}

// Runs `write` with stderr pointed at `fd` and answers what reached the other end.
template <class Write>
std::string WithStderrOn(int writeFd, int readFd, Write write) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(writeFd, STDERR_FILENO);
    write();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The helper owns both descriptors. A pipe reports its end only when no write end is left, so
    // stderr is restored and this copy closed before reading. Nothing drains the pipe during
    // write(), so the output must fit its buffer.
    close(writeFd);
    std::string got;
    char buf[512];
    // On Linux a pseudo-terminal master fails with EIO once its slave is gone; that ends the loop
    // just as a pipe's zero does.
    ssize_t n;
    while ((n = read(readFd, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
    close(readFd);
    return got;
}

class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvGuard() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was set but empty from one that was unset, so each comes back as it
    // was.
    bool had_ = false;
};

const LogEntry kEntry{LogType::Log, "<color=#00A4FF>资源</color>加载", {}};

TEST(RichTextTerminal, StderrOnAPipeGetsThePlainText) {
    // Both variables invite colour, so plain output shows that the pipe decides.
    EnvGuard term("TERM", "xterm-256color");
    EnvGuard colourTerm("COLORTERM", "truecolor");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string got = WithStderrOn(fds[1], fds[0], [] { EngineLog::WriteToStderr(kEntry); });
    EXPECT_EQ(got, "资源加载\n");
}

TEST(RichTextTerminal, StderrOnATerminalGetsColours) {
    EnvGuard noColour("NO_COLOR", nullptr);
    EnvGuard term("TERM", "xterm-256color");
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    {
        EnvGuard colourTerm("COLORTERM", "truecolor");
        // WithStderrOn closes what it is given, so it gets copies of both ends and the master
        // stays open until the end of the test.
        int dupMaster = dup(master);
        const std::string got = WithStderrOn(dup(slave), dupMaster, [&] {
            EngineLog::WriteToStderr(kEntry);
            std::fflush(stderr);
            close(slave);  // the last slave end: reading the master then ends
        });
        // The terminal turns "\n" into "\r\n".
        EXPECT_EQ(got.substr(0, got.find('\r')), "\x1b[38;2;0;164;255m资源\x1b[0m加载\x1b[0m");
    }
    close(master);
    EXPECT_EQ(RichTextTerminal::StderrColours() == Colours::None, isatty(STDERR_FILENO) == 0);
}

TEST(RichTextTerminal, SinksKeepTheExactText) {
    LogCapture capture;
    EngineLog::Log(kEntry.text);
    const auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, kEntry.text);
}

}  // namespace

// The development server's command line: the options a person types, refused clearly when
// wrong, and the fault modes reachable from it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <csignal>

#include <httplib.h>

#include "DevServerOptions.h"
#include "E2ESupport.h"

using namespace kdvtest;

namespace {

// Checks the development server's options in two ways: by calling the parser directly and by
// running the built program through the shell. The direct tests compare the parsed fields, or the
// exact error text left in the caller's string. The program tests look at the exit code and
// output, or read the printed resource address and send requests there to see the fault applied.
std::optional<DevServerOptions> Parse(const std::vector<std::string>& args, std::string& error) {
    return DevServerOptions::Parse(args, error);
}

// The program has to be built at this place beforehand. If it is missing, timeout exits with 127
// and the exit code checks fail.
std::string DevServerProgram() { return (BuildDir() / "apps" / "devserver" / "kdv-devserver").string(); }

}  // namespace

TEST(DevServerCommandLine, WrongOptionsAreRefusedWithTheirReason) {
    // The rows probe the edges: a value missing at the end, letters after digits (80x), ports on
    // both sides of the range (0 and 70000), nothing after the @ of a fault, and a valid fault
    // without --resources.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--port"}, "option --port needs a value"},
        {{"--scenario", "x", "--resources"}, "option --resources needs a value"},
        {{"--port", "abc"}, "bad value for --port: abc"},
        {{"--port", "80x"}, "bad value for --port: 80x"},
        {{"--port", "70000"}, "bad value for --port: 70000"},
        {{"--port", "-1"}, "bad value for --port: -1"},
        {{"--port", "0"}, "bad value for --port: 0"},
        {{"--port", ""}, "bad value for --port: "},
        {{"--verbose"}, "unknown option --verbose"},
        {{"--resources", "r", "--fault", "status=99"}, "bad value for --fault: status=99"},
        {{"--resources", "r", "--fault", "explode"}, "bad value for --fault: explode"},
        {{"--resources", "r", "--fault", "drop@"}, "bad value for --fault: drop@"},
        {{"--resources", "r", "--bandwidth", "0"}, "bad value for --bandwidth: 0"},
        {{"--log-mode", "sometimes"}, "bad value for --log-mode: sometimes"},
        {{"--game-fault", "loud"}, "bad value for --game-fault: loud"},
        {{"--fault", "drop"}, "--fault and --bandwidth apply to the resources: give --resources"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, so a message from an earlier row cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << testing::PrintToString(c.args);
        EXPECT_EQ(error, c.error) << testing::PrintToString(c.args);
    }
}

TEST(DevServerCommandLine, FaultModesAndPortAreRead) {
    std::string error;
    const auto options =
        Parse({"--port", "65535", "--resources", "r", "--fault", "status=503", "--fault", "drop@a.bundle", "--fault",
               "stall", "--fault", "truncate", "--bandwidth", "4096", "--log-mode", "fail", "--game-fault", "deaf"},
              error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->port, 65535);
    // Repeated --fault options add up in the order given. This is an ASSERT because the lines
    // below index all four.
    ASSERT_EQ(options->faults.size(), 4u);
    EXPECT_EQ(options->faults[0].fault, ResourceHost::Fault::Status);
    EXPECT_EQ(options->faults[0].status, 503);
    EXPECT_EQ(options->faults[0].file, "");
    EXPECT_EQ(options->faults[1].fault, ResourceHost::Fault::Drop);
    EXPECT_EQ(options->faults[1].file, "a.bundle");
    // The word on the command line is stall, the value it maps to is Delay.
    EXPECT_EQ(options->faults[2].fault, ResourceHost::Fault::Delay);
    EXPECT_EQ(options->faults[3].fault, ResourceHost::Fault::Truncate);
    EXPECT_EQ(options->bandwidth, 4096);
    EXPECT_EQ(options->logMode, DevServer::LogMode::Fail);
    EXPECT_EQ(options->gameFault, DevServerOptions::GameFault::Deaf);
    EXPECT_FALSE(options->help);
}

TEST(DevServerCommandLine, TheProgramAnswersHelpAndRefusesALoneFlagOrABadPort) {
    TempDir dir;
    const struct {
        std::string args;
        int exitCode;
        std::string output;
    } cases[] = {
        {"--help", 0, "usage: kdv-devserver"},
        {"--port", 2, "option --port needs a value"},
        {"--port 99999", 2, "bad value for --port: 99999"},
        {"--scenario", 2, "option --scenario needs a value"},
    };
    for (const auto& c : cases) {
        const auto out = dir.path() / "out.txt";
        // The time limit covers a program that starts serving instead of refusing: timeout then
        // ends it after 20 seconds and exits with 124, which matches no row. Both output streams
        // go to the file, since a message may be on either.
        const int status = std::system(
            ("timeout 20 '" + DevServerProgram() + "' " + c.args + " > '" + out.string() + "' 2>&1").c_str());
        // std::system returns a wait status, not an exit code, so WEXITSTATUS has meaning only
        // after this check.
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args;
        std::ifstream in(out);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.output), std::string::npos) << c.args << ": " << text;
    }
}

TEST(DevServerCommandLine, AResourceFaultGivenOnTheCommandLineIsServed) {
    TempDir dir;
    // Two files, so the test can show that the fault hits the named one and leaves the other
    // alone.
    WriteText(dir.path() / "res" / "a.bundle", std::string(1000, 'a'));
    WriteText(dir.path() / "res" / "b.bundle", std::string(1000, 'b'));
    const auto out = dir.path() / "out.txt";
    const auto pidFile = dir.path() / "pid";
    // Ends by itself after 30 s should the test not stop it.
    const std::string command = "timeout 30 '" + DevServerProgram() + "' --resources '" +
                                (dir.path() / "res").string() + "' --fault status=503@a.bundle > '" + out.string() +
                                "' 2>&1 & echo $! > '" + pidFile.string() + "'";
    // The server runs in the background, so a 0 here only says that the shell did its work.
    // Whether the server is up shows in the loop below.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string base;
    // Waits up to 500 x 10 ms, about 5 seconds, reopening the output each time until the address
    // line appears. The 11 characters cut off are the prefix "resources: ".
    for (int i = 0; i < 500 && base.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("resources: ", 0) == 0) base = line.substr(11);
    }
    int pid = 0;
    // This is the process id of timeout, which passes the SIGTERM sent below on to the server it
    // started.
    std::ifstream(pidFile) >> pid;
    // Must be positive: kill with 0 would signal the test's own process group.
    ASSERT_GT(pid, 0);
    ASSERT_FALSE(base.empty()) << "the server did not start";
    const std::string hostAndPort = base.substr(7, base.find('/', 7) - 7);  // after "http://"
    const std::string prefix = base.substr(base.find('/', 7));
    httplib::Client client("http://" + hostAndPort);
    // Both requests are made and the server is stopped before anything is asserted, so a failed
    // check does not leave it running.
    auto faulty = client.Get(prefix + "/a.bundle");
    auto healthy = client.Get(prefix + "/b.bundle");
    ::kill(pid, SIGTERM);
    // A result without a response tests false, and reading its status would then be invalid, hence
    // ASSERT before each use.
    ASSERT_TRUE(faulty);
    EXPECT_EQ(faulty->status, 503);
    ASSERT_TRUE(healthy);
    EXPECT_EQ(healthy->status, 200);
    EXPECT_EQ(healthy->body, std::string(1000, 'b'));
}

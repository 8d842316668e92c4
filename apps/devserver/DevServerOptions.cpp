/*
 * Turns command-line arguments into a filled options structure, or into one error message for the
 * first problem met. Parse walks the arguments once and looks each flag up in a table of reader
 * functions; a reader checks its value, writes it straight into the result and returns false to
 * refuse it. The helpers above it convert numbers, names and fault descriptions, and return
 * nothing for bad text, which the readers pass on as that false. Rules that span several options
 * are checked after the walk, so the order of options does not matter.
 */
#include "DevServerOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

// The whole text as a whole number within [low, high].
std::optional<int64_t> WholeNumber(const std::string& text, int64_t low, int64_t high) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts no leading space or plus sign and reports overflow through ec. Comparing
    // `end` with the end of the text refuses leftovers such as "80x".
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// KIND[@FILE], KIND one of status=CODE, drop, truncate, stall, corrupt.
std::optional<DevServerOptions::ResourceFault> ParseFault(const std::string& text) {
    DevServerOptions::ResourceFault fault;
    const size_t at = text.find('@');
    const std::string kind = text.substr(0, at);
    if (at != std::string::npos) {
        fault.file = text.substr(at + 1);
        // "drop@" is refused, since an empty file name would silently mean every file.
        if (fault.file.empty()) return std::nullopt;
    }
    static const std::map<std::string, ResourceHost::Fault> plain = {{"drop", ResourceHost::Fault::Drop},
                                                                     {"truncate", ResourceHost::Fault::Truncate},
                                                                     {"stall", ResourceHost::Fault::Delay},
                                                                     {"corrupt", ResourceHost::Fault::Corrupt}};
    if (auto it = plain.find(kind); it != plain.end()) {
        fault.fault = it->second;
        return fault;
    }
    // A prefix test: rfind from position 0 can match only at the start. The 7 below is the length
    // of "status=".
    if (kind.rfind("status=", 0) != 0) return std::nullopt;
    const auto code = WholeNumber(kind.substr(7), 100, 599);
    if (!code) return std::nullopt;
    fault.fault = ResourceHost::Fault::Status;
    fault.status = static_cast<int>(*code);
    return fault;
}

// Looks a word up in a table of allowed ones; the match is exact, including case.
template <class T>
std::optional<T> Named(const std::map<std::string, T>& names, const std::string& text) {
    auto it = names.find(text);
    return it == names.end() ? std::nullopt : std::optional<T>(it->second);
}

}  // namespace

const char* DevServerOptions::Usage() {
    return "usage: kdv-devserver [options]\n"
           "Serves the strategy and telemetry endpoints, a packed resource folder and a game server\n"
           "stand-in on 127.0.0.1 until interrupted.\n"
           "  --scenarios DIR          folder of strategy answers\n"
           "  --scenario NAME          answer with DIR/NAME.json (default: default)\n"
           "  --port N                 HTTP port, 1 to 65535 (default: any free port)\n"
           "  --resources DIR          serve this packed resource folder\n"
           "  --resources-prefix PATH  under this path (default: /res)\n"
           "  --fault KIND[@FILE]      a resource fault for every request, or those for FILE; repeatable.\n"
           "                           KIND: status=CODE, drop, truncate, stall, corrupt\n"
           "  --bandwidth BYTES        resource bodies at most BYTES per second\n"
           "  --log-mode MODE          telemetry answers: succeed, fail or stall\n"
           "  --game-fault KIND        game server: flood (small frames without end) or deaf (reads nothing)\n"
           "  --help                   this text\n";
}

std::optional<DevServerOptions> DevServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    DevServerOptions options;
    using Reader = std::function<bool(const std::string&)>;
    // The reader keeps a reference to the field it fills, which works because the table lives no
    // longer than `options`. A refused empty value has already been stored by then, but Parse
    // discards the whole result on failure.
    auto text = [](std::string& out) -> Reader {
        return [&out](const std::string& v) {
            out = v;
            return !v.empty();
        };
    };
    // A new option that takes a value needs an entry here and a line in Usage; the loop below
    // stays as it is.
    const std::map<std::string, Reader> readers = {
        {"--scenarios", text(options.scenarios)},
        {"--scenario", text(options.scenario)},
        {"--resources", text(options.resources)},
        {"--resources-prefix",
         [&](const std::string& v) {
             options.resourcesPrefix = v;
             return v.rfind('/', 0) == 0;
         }},
        {"--port",
         [&](const std::string& v) {
             const auto port = WholeNumber(v, 1, 65535);
             if (port) options.port = static_cast<int>(*port);
             return port.has_value();
         }},
        {"--fault",
         [&](const std::string& v) {
             const auto fault = ParseFault(v);
             // Faults add up in the order given, whereas a repeat of another option replaces its
             // value.
             if (fault) options.faults.push_back(*fault);
             return fault.has_value();
         }},
        {"--bandwidth",
         [&](const std::string& v) {
             // Zero is refused because the field uses it for "not given", which the check after
             // the loop relies on.
             const auto bytes = WholeNumber(v, 1, INT64_MAX);
             if (bytes) options.bandwidth = *bytes;
             return bytes.has_value();
         }},
        {"--log-mode",
         [&](const std::string& v) {
             const auto mode = Named<DevServer::LogMode>({{"succeed", DevServer::LogMode::Succeed},
                                                          {"fail", DevServer::LogMode::Fail},
                                                          {"stall", DevServer::LogMode::Stall}},
                                                         v);
             if (mode) options.logMode = *mode;
             return mode.has_value();
         }},
        {"--game-fault",
         [&](const std::string& v) {
             const auto fault = Named<GameFault>({{"flood", GameFault::Flood}, {"deaf", GameFault::Deaf}}, v);
             if (fault) options.gameFault = *fault;
             return fault.has_value();
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            // Parsing goes on after --help, so a bad option later on the line still gives an
            // error.
            continue;
        }
        auto reader = readers.find(flag);
        if (reader == readers.end()) {
            error = "unknown option " + flag;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option " + flag + " needs a value";
            return std::nullopt;
        }
        // Whatever follows is taken as the value, even if it looks like an option: "--scenario
        // --help" sets the scenario to "--help".
        const std::string& value = args[++i];
        if (!reader->second(value)) {
            error = "bad value for " + flag + ": " + value;
            return std::nullopt;
        }
    }
    if ((!options.faults.empty() || options.bandwidth > 0) && options.resources.empty()) {
        error = "--fault and --bandwidth apply to the resources: give --resources";
        return std::nullopt;
    }
    return options;
}

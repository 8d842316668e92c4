#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DevServer;

// Serves a packer-built resource folder (the "server" output) under a path prefix of a
// DevServer, with range requests and the faults the download tests need. Install it before
// the server starts. Names are one plain file name; nothing outside the folder is served.
class ResourceHost {
public:
    enum class Fault {
        None,
        Status,    // answer with the given status code
        Drop,      // send part of the body, then close the connection
        Delay,     // hold the answer until released (or a bounded wall-clock wait)
        Truncate,  // a complete answer with only half the body
        Corrupt,   // the whole body with one byte changed
    };
    struct Request {
        std::string file;
        std::string range;  // the Range header, empty for none
        int status = 0;
        std::string fault;  // name of the fault applied, empty for none
    };

    ResourceHost(DevServer& server, std::string root, std::string prefix = "/res");
    ~ResourceHost();  // releases held answers
    ResourceHost(const ResourceHost&) = delete;
    ResourceHost& operator=(const ResourceHost&) = delete;

    // `file` empty: any file. `count` requests get it; -1: every request.
    void SetFault(const std::string& file, Fault fault, int count = -1, int status = 500);
    void ClearFaults();
    // Bytes per second for every body; 0: no limit.
    void SetBandwidth(int64_t bytesPerSecond);
    void ReleaseDelayed();

    std::vector<Request> requests() const;
    // Requests for this file (every attempt counts).
    int RequestCount(const std::string& file) const;
    void ClearLog();
    std::string baseUrl() const;  // server base + prefix, without a trailing slash

    struct State;

private:
    std::shared_ptr<State> state_;
    DevServer& server_;
    std::string prefix_;
};

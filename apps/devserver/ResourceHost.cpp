/*
 * Serves the files of one folder through the HTTP server of a DevServer and can spoil the replies
 * on demand. A request passes a name check, has its file read whole into memory, takes at most one
 * fault rule, is logged, and is then sent in chunks at the chosen bandwidth. The rules, the log
 * and the limits sit in one State under a mutex, so another thread can change them while requests
 * are running. The route and the running replies share ownership of that State, so it outlives the
 * host if they still need it.
 */
#include "ResourceHost.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "DevServer.h"

namespace fs = std::filesystem;

namespace {

// Letters, digits and a few marks only: with no separator and no "..", joining the name to the
// root gives an entry directly in that folder.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

const char* FaultName(ResourceHost::Fault fault) {
    switch (fault) {
        case ResourceHost::Fault::Status: return "status";
        case ResourceHost::Fault::Drop: return "drop";
        case ResourceHost::Fault::Delay: return "delay";
        case ResourceHost::Fault::Truncate: return "truncate";
        case ResourceHost::Fault::Corrupt: return "corrupt";
        default: return "";
    }
}

// Bounds Hold, so a held request goes on even if it is never released.
constexpr auto kLongestDelay = std::chrono::seconds(20);
constexpr size_t kChunk = 64 * 1024;

}  // namespace

struct ResourceHost::State {
    struct Rule {
        // Empty matches every file.
        std::string file;
        Fault fault = Fault::None;
        // Only a positive count runs down; -1 keeps the rule until ClearFaults.
        int count = -1;
        int status = 500;
    };
    fs::path root;
    mutable std::mutex mutex;
    std::condition_variable released;
    std::vector<Rule> rules;
    int64_t bandwidth = 0;
    uint64_t releaseGeneration = 0;
    bool closing = false;
    std::vector<Request> log;

    // Takes the first rule for this file, counting it down.
    Rule Take(const std::string& file) {
        std::lock_guard lock(mutex);
        for (auto it = rules.begin(); it != rules.end(); ++it) {
            if (!it->file.empty() && it->file != file) continue;
            Rule taken = *it;
            // The rule was copied before this, as erasing destroys it. With a count of 2 the first
            // request leaves 1 and the second removes the rule.
            if (it->count > 0 && --it->count == 0) rules.erase(it);
            return taken;
        }
        return {};
    }

    void Record(Request request) {
        std::lock_guard lock(mutex);
        log.push_back(std::move(request));
    }

    void Hold() {
        std::unique_lock lock(mutex);
        // Remembering the generation on arrival means one release frees all requests held at that
        // moment, while later ones wait for the next release.
        const uint64_t generation = releaseGeneration;
        released.wait_for(lock, kLongestDelay, [&] { return closing || releaseGeneration != generation; });
    }

    // Paces a body to the bandwidth limit.
    void Pace(size_t bytes) const {
        // The limit is copied out so that the sleep does not hold the mutex and block other
        // requests. 65536 bytes at 131072 bytes per second sleep 500000 microseconds.
        int64_t limit;
        {
            std::lock_guard lock(mutex);
            limit = bandwidth;
        }
        if (limit > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(bytes) * 1000000 / limit));
    }

    bool Closing() const {
        std::lock_guard lock(mutex);
        return closing;
    }
};

ResourceHost::ResourceHost(DevServer& server, std::string root, std::string prefix)
    : state_(std::make_shared<State>()), server_(server), prefix_(std::move(prefix)) {
    state_->root = fs::absolute(root);
    auto state = state_;
    // The handler captures the state, not `this`, because the route stays in the server after the
    // host is gone.
    server_.server().Get(prefix_ + R"(/([^/]+))", [state](const httplib::Request& req, httplib::Response& res) {
        const std::string file = req.matches[1];
        Request entry{file, req.get_header_value("Range"), 0, {}};
        std::string body;
        if (IsPlainFileName(file)) {
            std::ifstream in(state->root / file, std::ios::binary);
            if (in) {
                std::ostringstream out;
                out << in.rdbuf();
                body = out.str();
            } else {
                entry.status = 404;
            }
        } else {
            entry.status = 400;
        }
        // A refused or absent file returns before Take, so it does not use up a counted rule.
        if (entry.status != 0) {
            res.status = entry.status;
            state->Record(entry);
            return;
        }
        const State::Rule rule = state->Take(file);
        entry.fault = FaultName(rule.fault);
        bool recorded = false;
        switch (rule.fault) {
            case Fault::Status:
                res.status = entry.status = rule.status;
                state->Record(entry);
                return;
            case Fault::Delay:
                // Logged on arrival, so a test sees the held request.
                state->Record(entry);
                // The entry was logged before its status was known, so the log keeps status 0 for
                // it.
                recorded = true;
                state->Hold();
                break;
            // The announced length is that of the shortened body, so the client gets a reply that
            // looks complete: 1001 bytes become 500.
            case Fault::Truncate: body.resize(body.size() / 2); break;
            case Fault::Corrupt:
                // Changes one byte and keeps the length, so only a check of the contents can
                // notice.
                if (!body.empty()) body[body.size() / 2] = static_cast<char>(body[body.size() / 2] ^ 0x5a);
                break;
            default: break;
        }
        // The server library answers a Range header from the provider (206 and Content-Range).
        res.status = entry.range.empty() ? 200 : 206;
        entry.status = res.status;
        if (!recorded) state->Record(entry);
        if (body.empty()) {
            // The library sends a provider of no bytes without a length and never ends it.
            res.set_content("", "application/octet-stream");
            return;
        }
        // The provider runs after this handler has returned, so it must own the body.
        auto content = std::make_shared<std::string>(std::move(body));
        const bool drop = rule.fault == Fault::Drop;
        const size_t length = content->size();
        res.set_content_provider(length, "application/octet-stream",
                                 [state, content, drop](size_t offset, size_t, httplib::DataSink& sink) {
                                     // Asked again for each chunk, so a slow transfer ends soon
                                     // after the host is destroyed.
                                     if (state->Closing()) return false;
                                     if (drop && offset >= content->size() / 2) return false;
                                     size_t n = std::min(kChunk, content->size() - offset);
                                     // Stops exactly at half: of 100000 bytes the first chunk is
                                     // cut from 65536 to 50000, and the next call returns false.
                                     // The full length was announced, so the client sees the
                                     // transfer break off.
                                     if (drop) n = std::min(n, content->size() / 2 - offset);
                                     state->Pace(n);
                                     return sink.write(content->data() + offset, n);
                                 });
    });
}

// Does not wait for running requests; it only wakes the held ones and makes the transfers give up.
ResourceHost::~ResourceHost() {
    {
        std::lock_guard lock(state_->mutex);
        state_->closing = true;
    }
    state_->released.notify_all();
}

// Rules are tried in the order they were added, so an earlier one for every file hides a later one
// for a single file.
void ResourceHost::SetFault(const std::string& file, Fault fault, int count, int status) {
    std::lock_guard lock(state_->mutex);
    state_->rules.push_back({file, fault, count, status});
}

// Requests already held stay held; ReleaseDelayed frees those.
void ResourceHost::ClearFaults() {
    std::lock_guard lock(state_->mutex);
    state_->rules.clear();
}

void ResourceHost::SetBandwidth(int64_t bytesPerSecond) {
    std::lock_guard lock(state_->mutex);
    state_->bandwidth = std::max<int64_t>(0, bytesPerSecond);
}

void ResourceHost::ReleaseDelayed() {
    {
        std::lock_guard lock(state_->mutex);
        ++state_->releaseGeneration;
    }
    state_->released.notify_all();
}

std::vector<ResourceHost::Request> ResourceHost::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->log;
}

// Counts refused and absent files too, since those are also logged.
int ResourceHost::RequestCount(const std::string& file) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(
        std::count_if(state_->log.begin(), state_->log.end(), [&](const Request& r) { return r.file == file; }));
}

void ResourceHost::ClearLog() {
    std::lock_guard lock(state_->mutex);
    state_->log.clear();
}

// Meaningful only once the server has started, as the port is not known before.
std::string ResourceHost::baseUrl() const { return server_.baseUrl() + prefix_; }

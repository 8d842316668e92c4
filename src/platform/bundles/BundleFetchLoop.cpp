/*
 * Downloads files on one worker thread that drives several curl transfers at a time. Start queues
 * jobs under mutex_ and wakes the thread; Run moves them through Refill into active transfers,
 * whose write callback fills the job's .part file and hashes it along the way. A job's start and
 * end come back as events, which TakeEvents drains. Transfers and their curl handles are used on
 * the worker thread alone, while the queue and the events are shared under the lock. The .part
 * file of an interrupted transfer stays, so a later job can continue it.
 */
#include "platform/bundles/BundleFetchLoop.h"
#include "platform/engine/io/SecureTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/bundles/FileDigest.h"

namespace fs = std::filesystem;

namespace platform::bundles {

namespace {
// Backstops only: the downloader enforces its time-out on the engine's clock.
constexpr long kConnectTimeoutMs = 120000;
constexpr long kLowSpeedSeconds = 300;
}  // namespace

// curl keeps a raw pointer to this object for its callbacks, so it must stay at one address while
// the transfer runs; a unique_ptr holds it.
struct BundleFetchLoop::Transfer {
    std::shared_ptr<FetchJob> job;
    CURL* easy = nullptr;
    std::FILE* file = nullptr;
    int64_t offset = 0;  // bytes kept from an earlier attempt
    bool opened = false;
    std::string writeError;
    FileDigest::Stream digest;

    ~Transfer() {
        CloseFile();
        if (easy) curl_easy_cleanup(easy);
    }

    void CloseFile() {
        if (file) std::fclose(file);
        file = nullptr;
    }

    // Runs once the response code is known. Kept bytes are hashed first so that the digest covers
    // the whole file: with 400 kept, a 206 hashes those 400 and appends, while a 200 sets the
    // offset to 0 and truncates the file.
    bool OpenFile() {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        // A server that ignores the range sends the whole file: start over.
        if (code != 206) offset = 0;
        if (offset > 0 && !digest.UpdateFromFile(job->partPath, offset)) {
            writeError = "cannot read " + job->partPath.filename().string();
            return false;
        }
        file = std::fopen(job->partPath.c_str(), offset > 0 ? "ab" : "wb");
        if (!file) {
            writeError = "cannot write " + job->partPath.filename().string();
            return false;
        }
        // Unbuffered: an aborted transfer must leave nothing behind to flush over a later attempt.
        std::setvbuf(file, nullptr, _IONBF, 0);
        job->received = offset;
        opened = true;
        return true;
    }

    // Returning anything but the byte count makes curl end the transfer with a write error;
    // writeError keeps the real reason for Run.
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (t->job->abort) return 0;
        if (!t->opened && !t->OpenFile()) return 0;
        // Checked before writing: with 900 of 1000 bytes received, a block of 200 is refused
        // whole.
        const int64_t after = t->job->received + static_cast<int64_t>(bytes);
        if (after > t->job->expectedSize) {
            t->writeError = "body longer than the manifest size";
            return 0;
        }
        if (std::fwrite(data, 1, bytes, t->file) != bytes) {
            t->writeError = "write failed: " + t->job->partPath.filename().string();
            return 0;
        }
        t->digest.Update(data, bytes);
        t->job->received = after;
        return bytes;
    }

    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(self)->job->abort ? 1 : 0;
    }
};

// At least one slot, or Refill could not start a job. The thread comes last because Run uses
// multi_ at once.
BundleFetchLoop::BundleFetchLoop(int maxConcurrent) : maxConcurrent_(static_cast<size_t>(std::max(1, maxConcurrent))) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

BundleFetchLoop::~BundleFetchLoop() {
    stopping_ = true;
    // Wakes the poll so that the thread sees stopping_. The multi handle may go only after the
    // join, since Run still takes its transfers out of it.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void BundleFetchLoop::Start(std::shared_ptr<FetchJob> job, bool first) {
    {
        std::lock_guard lock(mutex_);
        if (first) queue_.push_front(std::move(job));
        else queue_.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void BundleFetchLoop::Start(std::vector<std::shared_ptr<FetchJob>> jobs) {
    {
        std::lock_guard lock(mutex_);
        for (auto& job : jobs) queue_.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::vector<BundleFetchLoop::Event> BundleFetchLoop::TakeEvents() {
    std::lock_guard lock(mutex_);
    std::vector<Event> out;
    out.swap(events_);
    return out;
}

void BundleFetchLoop::Post(const std::shared_ptr<FetchJob>& job, bool finished) {
    std::lock_guard lock(mutex_);
    events_.push_back({job, finished});
}

// The results are set before the event is posted, so whoever takes the event finds them filled in.
// Post locks mutex_, so the caller must not hold it.
void BundleFetchLoop::Finish(const std::shared_ptr<FetchJob>& job, bool ok, long code, std::string error) {
    job->ok = ok;
    job->httpCode = code;
    job->error = std::move(error);
    job->finished = true;
    Post(job, true);
}

namespace {

// Sets up the transfer of a job, resuming from what its .part file already holds.
std::unique_ptr<BundleFetchLoop::Transfer> Prepare(std::shared_ptr<FetchJob> job) {
    auto t = std::make_unique<BundleFetchLoop::Transfer>();
    t->job = std::move(job);
    std::error_code ec;
    const auto existing =
        fs::exists(t->job->partPath, ec) ? static_cast<int64_t>(fs::file_size(t->job->partPath, ec)) : 0;
    // With 1000 bytes expected, a .part of 400 resumes at 400, one of 1200 is removed and fetched
    // anew, and one of 1000 is left for AlreadyWhole.
    if (ec || existing > t->job->expectedSize) fs::remove(t->job->partPath, ec);
    else t->offset = existing;
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->job->url.c_str());
    platform::engine::ApplySecureTransferDefaults(e);
    // An answer of 400 or above fails before its body reaches Write, so an error page does not
    // overwrite the .part file.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &BundleFetchLoop::Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &BundleFetchLoop::Transfer::Progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (t->offset > 0) {
        const std::string range = std::to_string(t->offset) + "-";
        curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());  // copied by curl
    }
    return t;
}

// A .part file that already holds the whole size from an earlier run: the cache check decides.
bool AlreadyWhole(const BundleFetchLoop::Transfer& t) {
    std::error_code ec;
    // The existence check matters for an expected size of 0, where the offset matches even without
    // a file.
    return t.offset == t.job->expectedSize && fs::exists(t.job->partPath, ec);
}

}  // namespace

void BundleFetchLoop::Refill(void* multiHandle, std::vector<std::unique_ptr<Transfer>>& active) {
    auto* multi = static_cast<CURLM*>(multiHandle);
    while (active.size() < maxConcurrent_ && !stopping_) {
        std::shared_ptr<FetchJob> job;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // A job aborted while queued ends without a start event and takes no slot.
        if (job->abort) {
            Finish(job, false, 0, "aborted");
            continue;
        }
        job->started = true;
        Post(job, false);
        auto t = Prepare(std::move(job));
        if (AlreadyWhole(*t)) {
            // Hashed from disk without a request, as a range starting at the very end could not be
            // satisfied; 206 stands in for the server's answer.
            t->job->received = t->offset;
            const bool read = t->digest.UpdateFromFile(t->job->partPath, t->offset);
            t->job->sha256 = t->digest.FinishHex();
            Finish(t->job, read, 206, read ? std::string() : "cannot read " + t->job->partPath.filename().string());
            continue;
        }
        curl_multi_add_handle(multi, t->easy);
        active.push_back(std::move(t));
    }
}

void BundleFetchLoop::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    // The handle leaves the multi before erase destroys the Transfer, and the file is closed
    // before Finish announces the end. Erasing shifts the later entries, so the abort loop below
    // runs from the back.
    auto end = [&](size_t at, bool ok, long code, std::string error) {
        Transfer& t = *active[at];
        curl_multi_remove_handle(multi, t.easy);
        t.CloseFile();
        if (ok) t.job->sha256 = t.digest.FinishHex();
        Finish(t.job, ok, code, std::move(error));
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(at));
    };
    while (!stopping_) {
        // An aborted transfer gives its slot back at once.
        for (size_t i = active.size(); i-- > 0;)
            if (active[i]->job->abort) end(i, false, 0, "aborted");
        Refill(multi, active);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        bool ended = false;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            const auto it =
                std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->easy == msg->easy_handle; });
            if (it == active.end()) continue;
            Transfer& t = **it;
            long code = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
            const CURLcode result = msg->data.result;
            // An abort or a refused write also shows up as a curl error, so those more exact
            // reasons are looked at before curl's own result.
            std::string error;
            if (t.job->abort) error = "aborted";
            else if (!t.writeError.empty()) error = t.writeError;
            else if (result != CURLE_OK)
                error = code >= 400 ? "HTTP " + std::to_string(code) : curl_easy_strerror(result);
            // An empty body still makes its .part file (a bundle may be empty).
            else if (!t.opened && !t.OpenFile()) error = t.writeError;
            end(static_cast<size_t>(it - active.begin()), error.empty(), code, error);
            ended = true;
        }
        if (ended) continue;  // refill the freed slots before waiting
        // Waits at most 20 ms, so an abort flag is noticed soon even when no socket is active.
        curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
    while (!active.empty()) end(active.size() - 1, false, 0, "aborted");
    std::lock_guard lock(mutex_);
    // Marked directly because Finish would lock mutex_ again; these jobs get no event.
    for (auto& job : queue_) {
        job->ok = false;
        job->error = "aborted";
        job->finished = true;
    }
    queue_.clear();
}

}  // namespace platform::bundles

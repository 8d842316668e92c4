#include "platform/bundles/BundleFetchLoop.h"
#include "platform/engine/SecureTransfer.h"

#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace platform::bundles {

namespace {
// Backstops only: the downloader enforces its time-out on the engine's clock.
constexpr long kConnectTimeoutMs = 120000;
constexpr long kLowSpeedSeconds = 300;
}  // namespace

struct BundleFetchLoop::Transfer {
    std::shared_ptr<FetchJob> job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::FILE* file = nullptr;
    int64_t offset = 0;  // bytes kept from an earlier attempt
    bool opened = false;
    std::string writeError;

    ~Transfer() {
        if (file) std::fclose(file);
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    bool OpenFile() {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        // A server that ignores the range sends the whole file: start over.
        if (code != 206) offset = 0;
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

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (t->job->abort) return 0;
        if (!t->opened && !t->OpenFile()) return 0;
        const int64_t after = t->job->received + static_cast<int64_t>(bytes);
        if (after > t->job->expectedSize) {
            t->writeError = "body longer than the manifest size";
            return 0;
        }
        if (std::fwrite(data, 1, bytes, t->file) != bytes) {
            t->writeError = "write failed: " + t->job->partPath.filename().string();
            return 0;
        }
        t->job->received = after;
        return bytes;
    }

    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(self)->job->abort ? 1 : 0;
    }
};

BundleFetchLoop::BundleFetchLoop() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

BundleFetchLoop::~BundleFetchLoop() {
    stopping_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void BundleFetchLoop::Start(std::shared_ptr<FetchJob> job) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

namespace {

void Finish(FetchJob& job, bool ok, long code, std::string error) {
    job.ok = ok;
    job.httpCode = code;
    job.error = std::move(error);
    job.finished = true;
}

std::unique_ptr<BundleFetchLoop::Transfer> Prepare(std::shared_ptr<FetchJob> job) {
    auto t = std::make_unique<BundleFetchLoop::Transfer>();
    t->job = std::move(job);
    std::error_code ec;
    const auto existing = fs::exists(t->job->partPath, ec) ? static_cast<int64_t>(fs::file_size(t->job->partPath, ec)) : 0;
    if (ec || existing > t->job->expectedSize) fs::remove(t->job->partPath, ec);
    else t->offset = existing;
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->job->url.c_str());
    platform::engine::ApplySecureTransferDefaults(e);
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

}  // namespace

void BundleFetchLoop::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    while (!stopping_) {
        std::vector<std::shared_ptr<FetchJob>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(incoming_);
        }
        for (auto& job : batch) {
            auto t = Prepare(std::move(job));
            if (t->offset == t->job->expectedSize) {
                // Already whole from an earlier run: the cache check decides.
                t->job->received = t->offset;
                Finish(*t->job, true, 206, {});
                continue;
            }
            CURL* easy = t->easy;
            curl_multi_add_handle(multi, easy);
            active.emplace(easy, std::move(t));
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = active.find(msg->easy_handle);
            if (it == active.end()) continue;
            Transfer& t = *it->second;
            long code = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
            const CURLcode result = msg->data.result;
            curl_multi_remove_handle(multi, t.easy);
            if (t.file) {
                std::fclose(t.file);
                t.file = nullptr;
            }
            std::string error;
            if (t.job->abort) error = "aborted";
            else if (!t.writeError.empty()) error = t.writeError;
            else if (result != CURLE_OK) error = code >= 400 ? "HTTP " + std::to_string(code) : curl_easy_strerror(result);
            else if (!t.opened) {
                // An empty body: the .part keeps what it had.
                t.job->received = t.offset;
            }
            Finish(*t.job, error.empty(), code, error);
            active.erase(it);
        }
        curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
    for (auto& [easy, t] : active) {
        curl_multi_remove_handle(multi, easy);
        if (t->file) {
            std::fclose(t->file);
            t->file = nullptr;
        }
        Finish(*t->job, false, 0, "aborted");
    }
}

}  // namespace platform::bundles

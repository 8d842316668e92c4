/*
 * Sends HTTP requests through one background thread that drives a curl multi handle, and hands
 * each answer back on the main thread. Sending turns a request into a Transfer and queues it under
 * a mutex; the I/O thread picks it up, runs it and sets `finished`. A ticker registered at sending
 * watches that flag each frame, then publishes the result and calls the callback. The Transfer's
 * answer fields belong to the I/O thread until `finished` is set and to the main thread
 * afterwards. A chained request starts on the I/O thread once its predecessor got the expected
 * answer.
 */
#include "platform/engine/io/WebRequest.h"
#include "platform/engine/io/SecureTransfer.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineState.h"

namespace platform::engine {

// Everything curl touches while a request runs. The WebRequest and the I/O thread hold it by
// shared_ptr, so it can outlive the request, and the last holder frees the handles.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    size_t maxBodyBytes = 0;
    // Tells a refusal by AppendBody apart from other write errors, which end with the same curl
    // code.
    bool overLimit = false;  // I/O thread only until `finished`
    // curl writes here through a raw pointer, so the buffer must live as long as `easy`.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::atomic<bool> finished{false};
    std::atomic<bool> cancelled{false};
    // Set when the handle joins the multi loop; Tick starts the clock of a chained request from
    // it.
    std::atomic<bool> started{false};
    // Chaining, I/O thread only: the answer that acknowledges this transfer, whether it came,
    // and the transfer waiting for it.
    std::optional<std::string> acknowledgement;
    bool acknowledged = false;
    std::shared_ptr<Transfer> successor;
    bool skipped = false;  // never sent: its predecessor was not acknowledged
    // Written by the I/O thread before `finished` is set, read by the main thread after.
    CURLcode code = CURLE_OK;
    long status = 0;

    ~Transfer() {
        // The handle goes first because it still points at the header list, which curl does not
        // copy.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// Returning less than given makes the transfer fail with a write error.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebRequest::Transfer*>(user);
    const size_t bytes = size * count;
    // Written as a subtraction so that a huge chunk cannot overflow a sum; it cannot wrap, since
    // the response never grows past the limit. With a limit of 100 and 90 bytes held, 10 more are
    // taken and 11 are refused.
    if (bytes > transfer->maxBodyBytes - transfer->response.size()) {
        transfer->overLimit = true;
        return 0;
    }
    transfer->response.append(data, bytes);
    return bytes;
}

std::string OverLimitError(size_t limit) {
    return "Response body exceeds the limit of " + std::to_string(limit) + " bytes";
}

// The single I/O thread of all web requests: a curl multi loop fed from the main thread.
class WebRequestIO {
public:
    static WebRequestIO& Instance() {
        static WebRequestIO io;
        return io;
    }

    // Locks only the queue. The handle is added to curl by the I/O thread, because a multi handle
    // must not be used by two threads at once; curl_multi_wakeup is the call that may come from
    // another thread.
    void Start(std::shared_ptr<WebRequest::Transfer> transfer, std::shared_ptr<WebRequest::Transfer> after = {}) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back({std::move(transfer), std::move(after)});
        }
        curl_multi_wakeup(multi_);
    }
    void Wake() { curl_multi_wakeup(multi_); }

private:
    WebRequestIO() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // Started last, because Run uses `multi_` and the other members at once.
        thread_ = std::thread([this] { Run(); });
    }
    ~WebRequestIO() {
        stop_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        // After the join no other thread uses `multi_`. The easy handles must leave it before
        // clear() drops what may be their last reference. Transfers cut off here are not marked
        // finished.
        for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_, easy);
        active_.clear();
        curl_multi_cleanup(multi_);
    }

    void Run() {
        while (!stop_) {
            TakeIncoming();
            // Comes after TakeIncoming, so a transfer cancelled while still queued is removed
            // before curl performs it.
            DropCancelled();
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
            // Sleeps until a socket or curl timer is ready, a wake-up arrives or 200 ms pass. A
            // wake-up sent while the loop is busy makes the next poll return at once, so it is not
            // lost. The 200 ms also bound the wait for a cancel that comes without a wake-up, as
            // from the WebRequest destructor.
            curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
        }
    }
    struct Incoming {
        std::shared_ptr<WebRequest::Transfer> transfer;
        std::shared_ptr<WebRequest::Transfer> after;
    };

    void TakeIncoming() {
        std::deque<Incoming> batch;
        {
            std::lock_guard lock(mutex_);
            // Swapped out whole, so the lock is not held during the curl calls below.
            batch.swap(incoming_);
        }
        for (auto& item : batch) {
            if (!item.after) {
                Add(std::move(item.transfer));
            } else if (item.after->finished) {
                FollowUp(item.after->acknowledged, std::move(item.transfer));
            } else {
                // `finished` is set on this same thread, so the predecessor cannot end between the
                // test above and this store; its Complete will find the successor.
                item.after->successor = std::move(item.transfer);
            }
        }
    }
    void Add(std::shared_ptr<WebRequest::Transfer> t) {
        t->started = true;
        // This reference keeps the Transfer alive while curl holds raw pointers into it.
        active_[t->easy] = t;
        curl_multi_add_handle(multi_, t->easy);
    }
    // Starts the successor of an acknowledged transfer; otherwise it and everything chained
    // behind it end unsent. A walk, not a recursion: chains can be long.
    void FollowUp(bool acknowledged, std::shared_ptr<WebRequest::Transfer> next) {
        while (next) {
            if (acknowledged && !next->cancelled) return Add(std::move(next));
            // A cancelled transfer counts as aborted, not as skipped. With A acknowledged, B
            // cancelled and C behind B, B ends with `skipped` false; `acknowledged` then turns
            // false, so C ends with `skipped` true. Both fields are written before `finished`,
            // which lets the main thread read them.
            next->skipped = !next->cancelled;
            next->code = CURLE_ABORTED_BY_CALLBACK;
            next->finished = true;
            acknowledged = false;
            next = std::move(next->successor);
        }
    }
    // Ends a transfer that has already left the multi handle and `active_`; `code` and `status`
    // must be filled in before the call.
    void Complete(WebRequest::Transfer& t) {
        // Compared before `finished` is set, because Tick may move the response out right after.
        // Without an acknowledgement this is false, so followers are skipped even after a 200.
        t.acknowledged = t.acknowledgement && t.code == CURLE_OK && t.status >= 200 && t.status < 300 &&
                         t.response == *t.acknowledgement;
        auto next = std::move(t.successor);
        const bool acknowledged = t.acknowledged;
        t.finished = true;  // from here on the main thread owns the answer
        FollowUp(acknowledged, std::move(next));
    }
    void DropCancelled() {
        for (auto it = active_.begin(); it != active_.end();) {
            if (it->second->cancelled) {
                curl_multi_remove_handle(multi_, it->first);
                // Keeps the Transfer alive once its map entry is erased. The abort code set below
                // makes Complete see it as unacknowledged, so no follower is added to `active_`
                // during this walk.
                auto transfer = it->second;
                it = active_.erase(it);
                transfer->code = CURLE_ABORTED_BY_CALLBACK;
                Complete(*transfer);
            } else {
                ++it;
            }
        }
    }
    void CollectFinished() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = active_.find(msg->easy_handle);
            if (it == active_.end()) continue;
            auto transfer = it->second;
            // Read before the handle is removed, since curl's message is no longer valid after
            // that.
            transfer->code = msg->data.result;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &transfer->status);
            curl_multi_remove_handle(multi_, msg->easy_handle);
            active_.erase(it);
            Complete(*transfer);
        }
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::deque<Incoming> incoming_;
    // Keyed by easy handle, which is how curl's messages name a transfer.
    std::map<CURL*, std::shared_ptr<WebRequest::Transfer>> active_;  // I/O thread only
};

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, size_t maxBodyBytes) {
    return std::make_shared<WebRequest>("GET", url, maxBodyBytes);
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body, const std::string& contentType,
                                             size_t maxBodyBytes) {
    auto request = std::make_shared<WebRequest>("POST", url, maxBodyBytes);
    request->body_ = std::move(body);
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

WebRequest::WebRequest(std::string method, std::string url, size_t maxBodyBytes)
    : method_(std::move(method)), url_(std::move(url)), maxBodyBytes_(maxBodyBytes) {}

// While the ticker holds the request this cannot run, so the flag matters when the ticker goes
// first. For a transfer that has already ended it changes nothing.
WebRequest::~WebRequest() {
    if (transfer_) transfer_->cancelled = true;
}

// Lines are appended, not replaced, and are read once in Prepare; a header added after sending has
// no effect.
void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    headers_.push_back(name + ": " + value);
}

void WebRequest::SetTimeout(double seconds) {
    // NaN fails this test too. A refused value leaves the current setting: after 5, a call with 0
    // keeps 5.
    if (seconds > 0) timeout_ = seconds;
}

void WebRequest::SendWebRequest() {
    if (!Prepare()) return;
    // The transfer is queued right away, so the `sentAt_` taken in Prepare stands as its start.
    timing_ = true;
    WebRequestIO::Instance().Start(transfer_);
}

void WebRequest::SendAfter(const WebRequest& previous) {
    // Thrown before Prepare marks this request as sent, so it can still be sent later.
    if (!previous.transfer_) throw std::logic_error("SendAfter: the previous request was not sent");
    if (!Prepare()) return;
    WebRequestIO::Instance().Start(transfer_, previous.transfer_);
}

// Builds the Transfer and registers the ticker, but leaves the queueing to the caller. Returns
// false when there is nothing to queue: on a repeated send, or when curl gives no handle. In the
// latter case Finish has already run the callback, inside the send call.
bool WebRequest::Prepare() {
    if (sent_) return false;
    sent_ = true;
    auto transfer = std::make_shared<Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        Finish(Result::ConnectionError, 0, {}, "Cannot create the transfer");
        return false;
    }
    CURL* e = transfer->easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    platform::engine::ApplySecureTransferDefaults(e);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_ * 1000.0));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, transfer.get());
    // AppendBody enforces this on the bytes it receives, which also covers answers that announce
    // no length.
    transfer->maxBodyBytes = maxBodyBytes_;
    // An announced length past the limit is refused before any of the body is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    if (method_ == "POST") {
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once;
        // otherwise curl would stop at the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body_.c_str());
    } else if (method_ != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }
    for (const auto& h : headers_) transfer->headers = curl_slist_append(transfer->headers, h.c_str());
    if (transfer->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer->headers);

    // Left unset when empty, which means that nothing sent after this request can be started by
    // it.
    if (!acknowledgement_.empty()) transfer->acknowledgement = acknowledgement_;

    auto& engine = Engine::Current();
    sentAt_ = engine.time().realtimeSinceStartup;
    transfer_ = std::move(transfer);
    // The ticker holds the request until it completes, so fire-and-forget callers work.
    tickerId_ = engine.AddTicker([self = shared_from_this()] { self->Tick(); });
    return true;
}

void WebRequest::Abort() {
    if (!transfer_ || isDone()) return;
    // The I/O thread removes the transfer later, while the caller gets the result and the callback
    // now. Finish removes the ticker, so the late end of the transfer is not reported again.
    transfer_->cancelled = true;
    WebRequestIO::Instance().Wake();
    Finish(Result::ConnectionError, 0, {}, "Request aborted");
}

void WebRequest::Tick() {
    if (isDone()) return;
    // Once this reads true, the fields written by the I/O thread are visible and no longer change.
    if (transfer_->finished) {
        if (transfer_->code == CURLE_OK) {
            const bool ok = transfer_->status >= 200 && transfer_->status < 300;
            // An error status still delivers its body. A 404 gives ProtocolError with the error
            // "HTTP/1.1 404 NotFound".
            Finish(ok ? Result::Success : Result::ProtocolError, transfer_->status, std::move(transfer_->response),
                   ok ? std::string()
                      : "HTTP/1.1 " + std::to_string(transfer_->status) + " " + HttpStatusName(transfer_->status));
        } else if (transfer_->skipped) {
            // Tested before the general branch, because a skipped transfer also carries the abort
            // code.
            Finish(Result::ConnectionError, 0, {}, "Not sent: the previous request was not acknowledged");
        } else if (transfer_->overLimit || transfer_->code == CURLE_FILESIZE_EXCEEDED) {
            Finish(Result::ConnectionError, 0, {}, OverLimitError(maxBodyBytes_));
        } else if (transfer_->code == CURLE_OPERATION_TIMEDOUT) {
            Finish(Result::ConnectionError, 0, {}, "Request timeout");
        } else {
            std::string detail =
                transfer_->errorBuffer[0] ? transfer_->errorBuffer : curl_easy_strerror(transfer_->code);
            Finish(Result::ConnectionError, 0, {}, detail);
        }
        return;
    }
    if (!timing_) {
        // A chained request has no running clock while it waits. The first tick that sees it
        // started resets `sentAt_`, so the wait for its predecessor does not count.
        if (!transfer_->started) return;
        timing_ = true;
        sentAt_ = Engine::Current().time().realtimeSinceStartup;
    }
    if (Engine::Current().time().realtimeSinceStartup - sentAt_ >= timeout_) {
        transfer_->cancelled = true;
        WebRequestIO::Instance().Wake();
        Finish(Result::ConnectionError, 0, {}, "Request timeout");
    }
}

void WebRequest::Finish(Result result, long code, std::string text, std::string error) {
    result_ = result;
    responseCode_ = code;
    text_ = std::move(text);
    error_ = std::move(error);
    // Removing the ticker can drop the last other reference to this request, so one is held until
    // the callback returns.
    auto keepAlive = shared_from_this();
    if (tickerId_ && Engine::HasCurrent()) Engine::Current().RemoveTicker(tickerId_);
    tickerId_ = 0;
    // Runs after the result is stored, so the callback can read it. Moving it to a local frees
    // what it captured when the call ends, even a reference to this request.
    if (auto callback = std::move(completed_)) callback(*this);
}

std::string HttpStatusName(long code) {
    static const std::map<long, std::string> names = {{200, "OK"},
                                                      {201, "Created"},
                                                      {202, "Accepted"},
                                                      {204, "NoContent"},
                                                      {301, "Moved"},
                                                      {302, "Redirect"},
                                                      {304, "NotModified"},
                                                      {400, "BadRequest"},
                                                      {401, "Unauthorized"},
                                                      {403, "Forbidden"},
                                                      {404, "NotFound"},
                                                      {405, "MethodNotAllowed"},
                                                      {408, "RequestTimeout"},
                                                      {409, "Conflict"},
                                                      {410, "Gone"},
                                                      {413, "RequestEntityTooLarge"},
                                                      {429, "TooManyRequests"},
                                                      {500, "InternalServerError"},
                                                      {501, "NotImplemented"},
                                                      {502, "BadGateway"},
                                                      {503, "ServiceUnavailable"},
                                                      {504, "GatewayTimeout"}};
    auto it = names.find(code);
    // An unlisted code such as 418 yields "418".
    return it != names.end() ? it->second : std::to_string(code);
}

}  // namespace platform::engine

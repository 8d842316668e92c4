#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::engine {

// An HTTP request run by the engine: the transfer happens on the web-request I/O thread, the
// result is published and the completion callback runs on the main thread, in a frame tick
// of the engine that sent it. Certificates are always checked; every request has a time-out,
// measured on the engine's real-time clock (and by the transfer itself as a backstop). Every
// request also has a body limit chosen by its caller: an answer past it aborts the transfer.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };
    using Completed = std::function<void(WebRequest&)>;
    static constexpr double DefaultTimeoutSeconds = 30.0;

    static constexpr size_t MiB = 1024 * 1024;

    // `maxBodyBytes`: the longest answer body taken (after decoding); a longer one fails the
    // request with a connection error naming the limit.
    static std::shared_ptr<WebRequest> Get(const std::string& url, size_t maxBodyBytes);
    static std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                            size_t maxBodyBytes);

    WebRequest(std::string method, std::string url, size_t maxBodyBytes);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    void SetRequestHeader(const std::string& name, const std::string& value);
    // Seconds; values of zero or below keep the default.
    void SetTimeout(double seconds);
    void SetCompleted(Completed callback) { completed_ = std::move(callback); }
    // Starts the transfer; needs a current engine. A second call does nothing.
    void SendWebRequest();
    // What counts as this request's acknowledgement: a success status with exactly this
    // answer. Set before sending; requests sent after this one wait for it.
    void SetAcknowledgement(std::string answer) { acknowledgement_ = std::move(answer); }
    // Sends this request right after `previous` (sent, with an acknowledgement set) has been
    // acknowledged, on the transfer thread and without waiting for a frame. When `previous`
    // ends any other way, this one completes as a connection error without being sent. The
    // time-out counts from the transfer's start.
    void SendAfter(const WebRequest& previous);
    void Abort();

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    long responseCode() const { return responseCode_; }
    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }
    double timeout() const { return timeout_; }
    size_t maxBodyBytes() const { return maxBodyBytes_; }

    // Shared with the I/O thread; internal.
    struct Transfer;

private:
    bool Prepare();
    void Tick();
    void Finish(Result result, long code, std::string text, std::string error);

    std::string method_;
    std::string url_;
    std::string body_;
    std::vector<std::string> headers_;
    double timeout_ = DefaultTimeoutSeconds;
    size_t maxBodyBytes_;
    Completed completed_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string text_;
    std::string error_;
    std::shared_ptr<Transfer> transfer_;
    std::string acknowledgement_;
    double sentAt_ = 0;
    bool timing_ = false;  // sentAt_ holds the transfer's start
    int tickerId_ = 0;
    bool sent_ = false;
};

// The status name of an HTTP code ("NotFound", "InternalServerError"...), or the number.
std::string HttpStatusName(long code);

}  // namespace platform::engine

/*
 * Sends GET and JSON POST requests and delivers the answers through callbacks, a coroutine or a
 * PostResult. For a dictionary post, the pairs become ASCII-only JSON, SendPost builds the
 * request, and its completion handler settles the PostResult: text on success, no body on an HTTP
 * error status, a failure for other outcomes. Callers attach to that result with OnDone, before or
 * after it is settled. Requests built here share one timeout and one limit on the answer size.
 */
#include "net/http/HttpHelper.h"

#include "net/connection/NetworkHelper.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/io/Utf8.h"
#include "platform/engine/io/WebRequest.h"

using KDV::Network::NetworkHelper;
using platform::engine::WebRequest;

namespace {
constexpr const char* ContentType = "text/plain; charset=utf-8";

void AppendUnit(std::string& out, unsigned unit) {
    static const char* hex = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

// Only prepares the request. The caller installs its completion handler and then starts it, so no
// answer can arrive before the handler is in place.
std::shared_ptr<WebRequest> SendPost(const std::string& url, std::string body) {
    auto request = WebRequest::Post(url, std::move(body), ContentType, HttpHelper::MaxAnswerBytes);
    request->SetTimeout(HttpHelper::RequestTimeoutSeconds);
    return request;
}
}  // namespace

// Works in either order: a finished result calls fn right here, before OnDone returns, and an
// unfinished one keeps it for Notify.
void HttpHelper::PostResult::OnDone(std::function<void(const PostResult&)> fn) {
    if (done_) {
        fn(*this);
        return;
    }
    waiters_.push_back(std::move(fn));
}

void HttpHelper::PostResult::Complete(std::optional<std::string> body) {
    body_ = std::move(body);
    // Set before Notify, so a waiter that calls OnDone from inside its own call is served at once
    // rather than queued on a list that is not run again.
    done_ = true;
    Notify();
}

void HttpHelper::PostResult::Fail(std::string error) {
    error_ = std::move(error);
    failed_ = true;
    done_ = true;
    Notify();
}

void HttpHelper::PostResult::Notify() {
    // The list moves to a local first, so whatever the waiters captured is released when this
    // function ends, even if the result object lives on.
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto& w : waiters) w(*this);
}

// Returns the text with its surrounding quotes. Everything outside printable ASCII is escaped, so
// the output is plain ASCII whatever the input holds.
std::string HttpHelper::EscapeJsonString(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const platform::engine::Utf8::CodePoint& point : platform::engine::Utf8::Decode(utf8)) {
        const char32_t cp = point.value;
        // Inside the switch, continue moves on to the next code point, so the short escapes skip
        // the range tests below.
        switch (cp) {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '\b': out += "\\b"; continue;
            case '\f': out += "\\f"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        if (cp >= 0x20 && cp <= 0x7E) {
            out += static_cast<char>(cp);
        } else if (cp > 0xFFFF) {
            // Code points above 0xFFFF need a surrogate pair. For U+1F600, v is 0xF600; its upper
            // bits 0x3D give D83D and its lower ten bits 0x200 give DE00.
            const char32_t v = cp - 0x10000;
            AppendUnit(out, 0xD800 + (v >> 10));
            AppendUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
    }
    out += '"';
    return out;
}

// Keeps the order of the list and writes a repeated key twice. A missing value becomes a bare
// null, so a=1 and b without a value give {"a":"1","b":null}; an empty list gives {}.
std::string HttpHelper::SerializeDictionary(const StringDictionary& contentDic) {
    std::string out = "{";
    for (size_t i = 0; i < contentDic.size(); ++i) {
        if (i) out += ',';
        out += EscapeJsonString(contentDic[i].first);
        out += ':';
        out += contentDic[i].second ? EscapeJsonString(*contentDic[i].second) : "null";
    }
    out += '}';
    return out;
}

void HttpHelper::Get(const std::string& url, std::function<void(const std::string&)> onReceive) {
    auto request = WebRequest::Get(url, MaxAnswerBytes);
    request->SetTimeout(RequestTimeoutSeconds);
    // The handler runs after Get has returned, so it owns copies of the url and the callback. It
    // does not look at the result, so onReceive cannot tell a failed request from an answer by its
    // argument alone.
    request->SetCompleted([url, onReceive = std::move(onReceive)](WebRequest& done) {
        NetworkHelper::Log("[Get] " + url + " " + done.text());
        if (onReceive) onReceive(done.text());
    });
    request->SendWebRequest();
}

// The parameters are taken by value because the coroutine goes on after its caller's statement has
// ended, when references to temporaries would dangle.
platform::engine::Routine HttpHelper::DoGet(std::string url, std::function<void(const std::string&)> onReceive) {
    auto request = WebRequest::Get(url, MaxAnswerBytes);
    request->SetTimeout(RequestTimeoutSeconds);
    request->SendWebRequest();
    co_await platform::engine::WaitFor(request);
    NetworkHelper::Log("[Get] " + url + " " + request->text());
    if (onReceive) onReceive(request->text());
}

std::shared_ptr<HttpHelper::PostResult> HttpHelper::Post(const std::string& url, const StringDictionary& contentDic) {
    return PostInTurn(url, contentDic, {}, nullptr);
}

// Posts the dictionary and, when `after` is given and its request still exists, queues the new
// request behind that one. The returned result is settled later by the completion handler.
std::shared_ptr<HttpHelper::PostResult> HttpHelper::PostInTurn(const std::string& url,
                                                               const StringDictionary& contentDic,
                                                               const std::string& acknowledgement,
                                                               const PostResult* after) {
    auto result = std::make_shared<PostResult>();
    auto request = SendPost(url, SerializeDictionary(contentDic));
    request->SetAcknowledgement(acknowledgement);
    // The result holds the request weakly, because the request's handler holds the result; strong
    // links both ways would keep the two alive together.
    result->request = request;
    request->SetCompleted([url, result](WebRequest& done) {
        switch (done.result()) {
            case WebRequest::Result::Success:
                NetworkHelper::Log("[Post] " + url + " " + done.text());
                result->Complete(done.text());
                break;
            case WebRequest::Result::ProtocolError:
                NetworkHelper::LogWarning("[Post] " + url +
                                          " Failed:" + platform::engine::HttpStatusName(done.responseCode()));
                // An HTTP error status counts as completed without a body, not as failed, so
                // callers have to check body() even when failed() is false.
                result->Complete(std::nullopt);
                break;
            default: result->Fail(done.error()); break;
        }
    });
    // Lock gives null once the earlier request is gone; there is nothing left to wait for then,
    // and the new one starts right away.
    const auto previous = after ? after->request.lock() : nullptr;
    if (previous) request->SendAfter(*previous);
    else request->SendWebRequest();
    return result;
}

// A failed result is only logged and onReceive is not called; an HTTP error status does call it,
// with nullopt.
void HttpHelper::PostAsync(const std::string& url, const StringDictionary& contentDic, OnReceive onReceive) {
    Post(url, contentDic)->OnDone([onReceive = std::move(onReceive)](const PostResult& r) {
        if (r.failed()) {
            platform::engine::EngineLog::Exception("HttpRequestException: " + r.error());
            return;
        }
        if (onReceive) onReceive(r.body());
    });
}

// Sends the given text as it is, without checking or escaping it. onReceive gets the answer on
// success and nullopt on an HTTP error status; other outcomes do not call it, so a caller must not
// wait on it alone.
void HttpHelper::PostAsync(const std::string& url, const std::string& jsonStr, OnReceive onReceive) {
    auto request = SendPost(url, jsonStr);
    request->SetCompleted([url, onReceive = std::move(onReceive)](WebRequest& done) {
        if (done.result() == WebRequest::Result::Success) {
            NetworkHelper::Log("[Post] " + url + " " + done.text());
            if (onReceive) onReceive(done.text());
        } else if (done.result() == WebRequest::Result::ProtocolError) {
            NetworkHelper::LogWarning("[Post] " + url +
                                      " Failed:" + platform::engine::HttpStatusName(done.responseCode()));
            if (onReceive) onReceive(std::nullopt);
        }
    });
    request->SendWebRequest();
}

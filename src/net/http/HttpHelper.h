#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/scene/Routine.h"

namespace platform::engine {
class WebRequest;
}

// A string dictionary that keeps its insertion order; a value may be null.
using StringDictionary = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Simple HTTP requests for the scripts and the telemetry sender. Everything completes on the
// main thread in a later frame.
class HttpHelper {
public:
    using OnReceive = std::function<void(const std::optional<std::string>& body)>;
    // Seconds; the shared client sets none of its own, so every request gets this one.
    static constexpr double RequestTimeoutSeconds = 30.0;
    // The longest answer body taken; a longer one fails the request.
    static constexpr size_t MaxAnswerBytes = 4 * 1024 * 1024;

    // The awaited result of a POST: the body, null for a non-success status, or a failure.
    class PostResult {
    public:
        bool isDone() const { return done_; }
        bool failed() const { return failed_; }  // transport failure
        const std::optional<std::string>& body() const { return body_; }
        const std::string& error() const { return error_; }
        // Runs at once when already done.
        void OnDone(std::function<void(const PostResult&)> fn);

        void Complete(std::optional<std::string> body);
        void Fail(std::string error);
        // The request behind the result while it runs, for sending another one after it.
        std::weak_ptr<platform::engine::WebRequest> request;

    private:
        void Notify();
        bool done_ = false;
        bool failed_ = false;
        std::optional<std::string> body_;
        std::string error_;
        std::vector<std::function<void(const PostResult&)>> waiters_;
    };

    static void Get(const std::string& url, std::function<void(const std::string&)> onReceive);
    static platform::engine::Routine DoGet(std::string url, std::function<void(const std::string&)> onReceive);
    static std::shared_ptr<PostResult> Post(const std::string& url, const StringDictionary& contentDic);
    // A POST whose answer `acknowledgement` lets posts queued behind it go at once (see
    // WebRequest::SendAfter); with `after` (a post not yet done), it goes only once that post
    // was acknowledged.
    static std::shared_ptr<PostResult> PostInTurn(const std::string& url, const StringDictionary& contentDic,
                                                  const std::string& acknowledgement, const PostResult* after);
    static void PostAsync(const std::string& url, const StringDictionary& contentDic, OnReceive onReceive);
    static void PostAsync(const std::string& url, const std::string& jsonStr, OnReceive onReceive);

    // The request body of the dictionary POSTs: a compact JSON object, values as strings.
    static std::string SerializeDictionary(const StringDictionary& contentDic);
    static std::string EscapeJsonString(const std::string& utf8);
};

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

struct HttpRequestOptions {
    std::string url;  // http://, https:// or file://
    std::vector<std::pair<std::string, std::string>> headers;
    // Stream the body into this file instead of memory.
    std::optional<std::filesystem::path> file;
    // With a file: continue after its current size with a "Range" header. A server that
    // answers 200 instead of 206 gets the file truncated and written from the start.
    bool resume = false;
    double connectTimeoutSeconds = 10.0;
    double totalTimeoutSeconds = 0.0;  // 0: none (the caller watches progress)
    int64_t maxMemoryBody = 256LL * 1024 * 1024;
};

// One transfer. Its fields change only on the main thread, inside HttpClient::Update.
class HttpRequest {
public:
    enum class State { Queued, Running, Succeeded, Failed, Aborted };

    const HttpRequestOptions& Options() const { return options_; }
    State GetState() const { return state_; }
    bool IsDone() const { return state_ == State::Succeeded || state_ == State::Failed || state_ == State::Aborted; }
    // True when the transfer finished with a 2xx status (or a file:// read).
    bool Succeeded() const { return state_ == State::Succeeded; }
    long ResponseCode() const { return responseCode_; }
    // Content-Length of this response, -1 when not sent.
    int64_t ContentLength() const { return contentLength_; }
    int64_t BytesReceived() const { return received_; }
    // Where a resumed download started (bytes already in the file that were kept).
    int64_t ResumeOffset() const { return resumeOffset_; }
    // Received / expected for this response, 0..1 (0 while the length is unknown).
    float Progress() const;
    const std::vector<uint8_t>& Bytes() const { return body_; }
    std::string Text() const { return std::string(body_.begin(), body_.end()); }
    const std::string& Error() const { return error_; }

    void Abort();
    // Called once on the main thread when the request ends in any state.
    std::function<void(HttpRequest&)> onComplete;

    explicit HttpRequest(HttpRequestOptions options);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

private:
    friend class HttpClient;
    friend class HttpWriteSink;

public:
    struct Transfer;

private:

    HttpRequestOptions options_;
    State state_ = State::Queued;
    long responseCode_ = 0;
    int64_t contentLength_ = -1;
    int64_t received_ = 0;
    int64_t resumeOffset_ = 0;
    std::vector<uint8_t> body_;
    std::string error_;
    bool abortRequested_ = false;
    std::unique_ptr<Transfer> transfer_;
};
using HttpRequestPtr = std::shared_ptr<HttpRequest>;

// Non-blocking HTTP over libcurl's multi interface, stepped once per frame; completion
// callbacks run on the main thread from Update.
class HttpClient final : public EngineSystem {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestPtr Send(HttpRequestOptions options);
    HttpRequestPtr Get(const std::string& url) {
        HttpRequestOptions options;
        options.url = url;
        return Send(std::move(options));
    }

    void Update() override;
    // Steps until every request is done or `seconds` of real time passed (tools, tests).
    void WaitAll(double seconds);
    size_t ActiveCount() const { return active_.size(); }

private:
    void Start(const HttpRequestPtr& request);
    void Finish(const HttpRequestPtr& request, HttpRequest::State state, std::string error);

    struct Multi;
    std::unique_ptr<Multi> multi_;
    std::vector<HttpRequestPtr> active_;
};

}  // namespace engine

/*
 * Runs transfers on one curl multi handle without blocking. Send makes a request, and Start sets
 * up its easy handle and adds it to active_. Update then ends aborted requests, lets curl move
 * data and passes ended transfers to Finish. Body bytes reach HttpWriteSink::Write inside
 * curl_multi_perform, and the first of them decides between file and memory. Finish runs
 * onComplete last, once the handle is gone, the file closed and the final state set.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct EasyCleanup {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistCleanup {
    void operator()(curl_slist* s) const { curl_slist_free_all(s); }
};

bool IsFileUrl(const std::string& url) { return url.rfind("file://", 0) == 0; }

// Error pages are kept in memory (never written over a download), up to this size.
constexpr size_t kMaxErrorBody = 64 * 1024;

}  // namespace

// Lives from Start to Finish. curl holds its raw address for the callbacks, so it stays put on the
// heap while only the owning pointer moves.
struct HttpRequest::Transfer {
    std::unique_ptr<CURL, EasyCleanup> easy;
    std::unique_ptr<curl_slist, SlistCleanup> headers;
    FilePtr file;
    HttpRequest* owner = nullptr;
    bool decided = false;   // the first body byte settled where the body goes
    bool toFile = false;
    bool overflow = false;
    bool isFile = false;
    std::string writeError;
};

struct HttpClient::Multi {
    CURLM* handle = nullptr;
    Multi() : handle(curl_multi_init()) {}
    ~Multi() {
        if (handle) curl_multi_cleanup(handle);
    }
};

HttpRequest::HttpRequest(HttpRequestOptions options) : options_(std::move(options)) {}
HttpRequest::~HttpRequest() = default;

// Success gives 1 even when the length was never known. Before that, 50 of 200 bytes gives 0.25;
// bytes kept from a resumed file are not counted.
float HttpRequest::Progress() const {
    if (IsDone() && state_ == State::Succeeded) return 1.f;
    if (contentLength_ <= 0) return 0.f;
    double p = static_cast<double>(received_) / static_cast<double>(contentLength_);
    return static_cast<float>(p > 1.0 ? 1.0 : p);
}

// Only sets a flag, which the next Update acts on. A finished request has left active_, so
// aborting it changes nothing.
void HttpRequest::Abort() { abortRequested_ = true; }

// The write callback needs private access, so it lives in a friend-visible helper.
class HttpWriteSink {
public:
    // Any return value other than n makes curl end the transfer with a write error, so each return
    // of 0 first records its reason in t for Update to report.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<HttpRequest::Transfer*>(user);
        HttpRequest& r = *t->owner;
        size_t n = size * count;
        if (!t->decided) {
            t->decided = true;
            long code = 0;
            curl_easy_getinfo(t->easy.get(), CURLINFO_RESPONSE_CODE, &code);
            r.responseCode_ = t->isFile ? 200 : code;
            curl_off_t length = -1;
            curl_easy_getinfo(t->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            r.contentLength_ = length;
            bool ok = t->isFile || (code >= 200 && code < 300);
            if (r.options_.file && ok) {
                t->toFile = true;
                // With 1000 bytes on disk, a 206 appends after them, while a 200 truncates the
                // file and sets the offset back to 0.
                bool keepPartial = r.options_.resume && r.resumeOffset_ > 0 && (code == 206 || t->isFile);
                std::error_code ec;
                // The result is not checked here; a folder that could not be made shows up as the
                // failed fopen below.
                if (r.options_.file->has_parent_path()) std::filesystem::create_directories(r.options_.file->parent_path(), ec);
                // A 200 to a ranged request is the whole file: start it again.
                t->file.reset(std::fopen(r.options_.file->c_str(), keepPartial ? "ab" : "wb"));
                if (!keepPartial) r.resumeOffset_ = 0;
                if (!t->file) {
                    t->writeError = "cannot write " + r.options_.file->string();
                    return 0;
                }
            }
        }
        if (t->toFile) {
            if (std::fwrite(data, 1, n, t->file.get()) != n) {
                t->writeError = "write failed on " + r.options_.file->string();
                return 0;
            }
        } else {
            size_t limit = r.options_.file ? kMaxErrorBody : static_cast<size_t>(r.options_.maxMemoryBody);
            if (r.body_.size() + n > limit) {
                // Claiming the bytes as consumed lets the transfer run to its end, so the request
                // fails with its HTTP status and not with a curl write error.
                if (r.options_.file) return n;  // drop the rest of an error page
                t->overflow = true;
                return 0;
            }
            r.body_.insert(r.body_.end(), data, data + n);
        }
        r.received_ += static_cast<int64_t>(n);
        return n;
    }
};

HttpClient::HttpClient() : multi_(std::make_unique<Multi>()) { GlobalInit(); }

// Requests are shared and may outlive the client, so their handles are detached and freed here,
// before multi_ is cleaned up. No onComplete runs.
HttpClient::~HttpClient() {
    for (auto& r : active_) {
        if (r->transfer_) curl_multi_remove_handle(multi_->handle, r->transfer_->easy.get());
        r->transfer_.reset();
    }
}

HttpRequestPtr HttpClient::Send(HttpRequestOptions options) {
    auto request = std::make_shared<HttpRequest>(std::move(options));
    Start(request);
    return request;
}

void HttpClient::Start(const HttpRequestPtr& r) {
    auto t = std::make_unique<HttpRequest::Transfer>();
    t->owner = r.get();
    t->isFile = IsFileUrl(r->options_.url);
    t->easy.reset(curl_easy_init());
    if (!t->easy) {
        Finish(r, HttpRequest::State::Failed, "cannot create a transfer");
        return;
    }
    CURL* e = t->easy.get();
    curl_easy_setopt(e, CURLOPT_URL, r->options_.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Only the schemes the game uses; a redirect may never reach into local files.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r->options_.connectTimeoutSeconds * 1000));
    if (r->options_.totalTimeoutSeconds > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r->options_.totalTimeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpWriteSink::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : r->options_.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // A file of 1000 bytes asks for "bytes=1000-"; a missing or empty one is fetched whole. HTTP
    // uses a plain header because CURLOPT_RESUME_FROM_LARGE would make curl fail on a 200 answer,
    // which Write handles by starting the file again.
    if (r->options_.file && r->options_.resume) {
        std::error_code ec;
        auto size = std::filesystem::file_size(*r->options_.file, ec);
        if (!ec && size > 0) {
            r->resumeOffset_ = static_cast<int64_t>(size);
            if (t->isFile) {
                curl_easy_setopt(e, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(size));
            } else {
                headers = curl_slist_append(headers, ("Range: bytes=" + std::to_string(size) + "-").c_str());
            }
        }
    }
    // curl does not copy the list, so it has to live as long as the transfer.
    t->headers.reset(headers);
    if (headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);

    r->state_ = HttpRequest::State::Running;
    r->transfer_ = std::move(t);
    if (curl_multi_add_handle(multi_->handle, e) != CURLM_OK) {
        // Dropped first so that Finish does not detach a handle that was never added.
        r->transfer_.reset();
        Finish(r, HttpRequest::State::Failed, "cannot start the transfer");
        return;
    }
    active_.push_back(r);
}

void HttpClient::Finish(const HttpRequestPtr& r, HttpRequest::State state, std::string error) {
    if (r->transfer_) {
        curl_multi_remove_handle(multi_->handle, r->transfer_->easy.get());
        r->transfer_->file.reset();  // flush and close before anyone reads the file
        r->transfer_.reset();
    }
    r->state_ = state;
    r->error_ = std::move(error);
    if (r->onComplete) {
        // Moved out so it cannot run twice and its captures are released afterwards, even if they
        // hold a pointer to this request.
        auto callback = std::move(r->onComplete);
        r->onComplete = nullptr;
        callback(*r);
    }
}

void HttpClient::Update() {
    if (active_.empty()) return;
    for (size_t i = 0; i < active_.size();) {
        // A copy keeps the request alive past the erase. The loop goes by index because onComplete
        // may call Send, which can reallocate active_.
        HttpRequestPtr r = active_[i];
        if (r->abortRequested_) {
            active_.erase(active_.begin() + static_cast<long>(i));
            Finish(r, HttpRequest::State::Aborted, "aborted");
            continue;
        }
        ++i;
    }
    int running = 0;
    curl_multi_perform(multi_->handle, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_->handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest::Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        auto it = std::find_if(active_.begin(), active_.end(), [t](const HttpRequestPtr& p) { return p->transfer_.get() == t; });
        if (it == active_.end()) continue;
        HttpRequestPtr r = *it;
        active_.erase(it);
        // Finish removes the handle, which invalidates msg, and frees t, so everything needed from
        // either is read before it is called.
        CURLcode result = msg->data.result;
        // No body byte arrived, so Write never recorded the status; it stays 0 if no response came
        // at all.
        if (!t->decided) {
            long code = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
            r->responseCode_ = t->isFile && result == CURLE_OK ? 200 : code;
            // An empty successful body to a file still creates the file.
            if (result == CURLE_OK && r->options_.file && (t->isFile || (code >= 200 && code < 300)) && !r->options_.resume) {
                FilePtr f(std::fopen(r->options_.file->c_str(), "wb"));
            }
        }
        if (result != CURLE_OK) {
            // The recorded reasons come first because curl itself would only report a failed
            // write.
            std::string why = !t->writeError.empty() ? t->writeError
                              : t->overflow          ? std::string("response too large")
                                                     : std::string(curl_easy_strerror(result));
            Finish(r, HttpRequest::State::Failed, why);
        } else if (!t->isFile && (r->responseCode_ < 200 || r->responseCode_ >= 300)) {
            // curl counts a 404 as a completed transfer, so the status is checked here and gives
            // "HTTP 404".
            Finish(r, HttpRequest::State::Failed, "HTTP " + std::to_string(r->responseCode_));
        } else {
            Finish(r, HttpRequest::State::Succeeded, {});
        }
    }
}

// Updates before looking at the clock, so even 0 seconds gives one step. The poll sleeps up to 10
// ms to avoid spinning, and requests still running at the deadline stay active.
void HttpClient::WaitAll(double seconds) {
    auto start = std::chrono::steady_clock::now();
    while (!active_.empty()) {
        Update();
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) break;
        if (!active_.empty()) curl_multi_poll(multi_->handle, nullptr, 0, 10, nullptr);
    }
}

}  // namespace engine

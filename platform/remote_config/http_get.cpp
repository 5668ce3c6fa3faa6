/*
 * Fetches one URL with a blocking libcurl GET and returns the body, the HTTP status and either ok
 * or an error text. HttpGet sets up a handle for the one call, and libcurl passes each received
 * chunk to AppendBody, which fills the result's body through a BodySink on HttpGet's stack. Each
 * failure path after the transfer clears the body, so a partial download or an error page is not
 * handed back.
 */
#include "platform/remote_config/http_get.h"

#include <curl/curl.h>

#include <memory>

namespace Platform {

namespace {

struct BodySink {
    std::string* body;
    size_t maxBytes;  // 0: no limit
    // Tells a refusal by AppendBody apart from other transfer errors, since libcurl reports both
    // through its result code.
    bool tooLarge = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* out) {
    auto* sink = static_cast<BodySink*>(out);
    // A chunk that would pass the limit is refused whole: with a limit of 100 and 90 bytes held,
    // 10 more fit but 20 do not.
    if (sink->maxBytes > 0 && sink->body->size() + size * count > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // ends the transfer
    }
    sink->body->append(data, size * count);
    return size * count;
}

// libcurl's global set-up, held for one request: this libcurl's set-up is thread-safe and
// counted, so a request on a worker needs nothing from the main thread and outlives no one.
struct CurlLibrary {
    CurlLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlLibrary() { curl_global_cleanup(); }
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;
};

}  // namespace

HttpGetResult HttpGet(const std::string& url, double timeoutSeconds, size_t maxBodyBytes) {
    // Declared before the handle so that it is destroyed after it; libcurl's global clean-up must
    // come last.
    const CurlLibrary library;
    HttpGetResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = "libcurl could not start a request";
        return result;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    // 2.5 becomes 2500 ms; zero or a negative value gives 10 seconds.
    const long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 10000L;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
    BodySink sink{&result.body, maxBodyBytes};
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    // Stops early when the server announces its size; AppendBody catches bodies of unannounced
    // length.
    if (maxBodyBytes > 0)
        curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));

    const CURLcode code = curl_easy_perform(curl.get());
    // Read before the error check, so a failed transfer still carries any status received.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "the response is larger than " + std::to_string(maxBodyBytes) + " bytes";
            result.body.clear();
            return result;
        }
        result.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
        result.body.clear();
        return result;
    }
    // libcurl counts a 404 as a completed transfer, so HTTP errors need their own check.
    if (result.status >= 400) {
        result.error = "HTTP status " + std::to_string(result.status);
        result.body.clear();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace Platform

#pragma once
#include <cstddef>
#include <string>

namespace Platform {

// The outcome of one HTTP(S) GET.
struct HttpGetResult {
    bool ok = false;
    long status = 0;    // the HTTP status, 0 when no response came
    std::string body;   // the response body when ok
    std::string error;  // why it failed, for a log line
};

// A blocking GET with certificate checks on, following redirects; only http and https.
// Call it on a worker thread, never on the main thread. With maxBodyBytes above 0 a larger
// response (declared or received) fails instead of being read on.
HttpGetResult HttpGet(const std::string& url, double timeoutSeconds, size_t maxBodyBytes = 0);

}  // namespace Platform

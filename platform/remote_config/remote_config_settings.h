#pragma once
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"

namespace Platform {

// Where the remote-config stand-in finds its values and how its fetch behaves
// ("Settings/RemoteConfigSettings"). Without a URL it reads `fileName` in the data directory.
struct RemoteConfigSettings {
    static constexpr std::string_view kAssetName = "Settings/RemoteConfigSettings";

    // An HTTP(S) address serving the key-value map as a JSON object; empty: the local file.
    std::string url;
    // A name inside the data directory: an absolute path or one with a ".." part is refused.
    std::string fileName = "remote-config.json";
    // A simulated wait before the fetch completes (real time).
    float latencySeconds = 0.0f;
    // The fetch fails after the latency, as without a network.
    bool failFetch = false;
    float requestTimeoutSeconds = 10.0f;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("url", url);
        v.Field("fileName", fileName);
        v.Field("latencySeconds", latencySeconds);
        v.Field("failFetch", failFetch);
        v.Field("requestTimeoutSeconds", requestTimeoutSeconds);
    }
};

}  // namespace Platform

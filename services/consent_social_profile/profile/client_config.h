#pragma once
#include <string>

namespace UserProfilePackage {

// The backend endpoint as the channel needs it. The three PEM texts are empty with TLS off.
struct ClientConfig {
    std::string url;
    bool useSslConnection = false;
    // Trusted root certificates; empty: the system's.
    std::string rootCertificate;
    // The client's certificate chain and private key, for a backend that asks for one.
    std::string certificate;
    std::string certificateKey;
};

}  // namespace UserProfilePackage

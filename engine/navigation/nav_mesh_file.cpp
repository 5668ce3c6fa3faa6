/*
 * Packs a nav mesh into a self-checking byte layout and unpacks it again. SourceDigest
 * fingerprints the input of a build; Encode stores that fingerprint beside a digest of the mesh
 * data, and Decode verifies the layout and the data digest before handing both back. Decode does
 * not judge whether the mesh is stale: for that, its source digest has to be compared with a fresh
 * SourceDigest.
 */
#include "engine/navigation/nav_mesh_file.h"

#include <DetourNavMesh.h>
#include <openssl/evp.h>

#include <bit>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

namespace Engine {
namespace {

constexpr std::string_view kMagic = "BFNAVMSH";

NavMeshFile::Digest Sha256(std::span<const uint8_t> bytes) {
    NavMeshFile::Digest digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr);
    return digest;
}

// Shifting writes the low byte first on any host: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutFloat(std::vector<uint8_t>& out, float f) {
    PutU32(out, std::bit_cast<uint32_t>(f));
}
uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

NavMeshFile::Digest NavMeshFile::SourceDigest(const NavMeshBuildSource& ground,
                                              const NavMeshBuildSettings& s) {
    std::vector<uint8_t> text(kMagic.begin(), kMagic.end());
    PutU32(text, kFormatVersion);
    PutU32(text, static_cast<uint32_t>(DT_NAVMESH_VERSION));
    // The counts go in ahead of the lists, so values cannot move from one list to the other and
    // still give the same byte sequence.
    PutU32(text, static_cast<uint32_t>(ground.vertices.size()));
    for (const Vector3& v : ground.vertices) {
        PutFloat(text, v.x);
        PutFloat(text, v.y);
        PutFloat(text, v.z);
    }
    PutU32(text, static_cast<uint32_t>(ground.indices.size()));
    for (int i : ground.indices) PutU32(text, static_cast<uint32_t>(i));
    // The order is part of the digest: moving or adding a setting here changes the result for
    // every mesh.
    for (float f : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                    s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError,
                    s.detailSampleDistance, s.detailSampleMaxError})
        PutFloat(text, f);
    return Sha256(text);
}

std::string NavMeshFile::Hex(const Digest& digest) {
    std::string out;
    for (uint8_t b : digest) out += fmt::format("{:02x}", b);
    return out;
}

// Decode reads by fixed offsets, so this order must hold: name at 0, version at 8, size at 12,
// source digest at 16, data digest at 48, data at 80.
std::vector<uint8_t> NavMeshFile::Encode(const Digest& source, std::span<const uint8_t> meshData) {
    std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
    out.reserve(kHeaderSize + meshData.size());
    PutU32(out, kFormatVersion);
    PutU32(out, static_cast<uint32_t>(meshData.size()));
    out.insert(out.end(), source.begin(), source.end());
    const Digest data = Sha256(meshData);
    out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), meshData.begin(), meshData.end());
    return out;
}

std::optional<NavMeshFile::Contents> NavMeshFile::Decode(std::span<const uint8_t> file, std::string& error) {
    // Must come first: it keeps the fixed-offset reads in bounds and the later size subtraction
    // from wrapping.
    if (file.size() < kHeaderSize) {
        error = fmt::format("{} bytes, shorter than its header", file.size());
        return std::nullopt;
    }
    if (std::memcmp(file.data(), kMagic.data(), kMagic.size()) != 0) {
        error = "not a prepared nav mesh";
        return std::nullopt;
    }
    const uint32_t version = GetU32(file.data() + 8);
    if (version != kFormatVersion) {
        error = fmt::format("format {}, not {}", version, kFormatVersion);
        return std::nullopt;
    }
    const uint32_t size = GetU32(file.data() + 12);
    // An exact match rejects both cut-off files and trailing bytes; a 100-byte file must declare
    // 20.
    if (size != file.size() - kHeaderSize) {
        error =
            fmt::format("{} bytes of mesh data where the header says {}", file.size() - kHeaderSize, size);
        return std::nullopt;
    }
    Contents contents;
    std::memcpy(contents.source.data(), file.data() + 16, 32);
    // This is a view, so the caller must keep the file's bytes alive while using the contents.
    contents.meshData = file.subspan(kHeaderSize);
    if (std::memcmp(Sha256(contents.meshData).data(), file.data() + 48, 32) != 0) {
        error = "the mesh data does not match its digest";
        return std::nullopt;
    }
    return contents;
}

}  // namespace Engine

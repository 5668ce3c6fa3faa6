#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_types.h"

namespace Engine {

// A nav mesh prepared ahead of play, as a file: a header with the format, the digest of what the
// mesh was built from and the digest of the mesh data, then the mesh data (NavMesh::MeshData).
// Little-endian: "BFNAVMSH", format version (u32), data size (u32), source digest (32 bytes),
// data digest (32 bytes), data.
class NavMeshFile {
public:
    // Raised whenever the builder cuts meshes differently for the same ground and settings, so
    // that every prepared mesh reads as stale.
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr size_t kHeaderSize = 80;
    // No prepared mesh of the game comes near this; a larger file is refused before it is read.
    static constexpr uint64_t kMaxFileSize = 16u * 1024u * 1024u;

    using Digest = std::array<uint8_t, 32>;

    // SHA-256 of what decides the mesh: the ground's vertices (their exact bits) and triangles,
    // the settings that cut it (not the crowd's room), this format's version and Detour's.
    static Digest SourceDigest(const NavMeshBuildSource& ground, const NavMeshBuildSettings& settings);
    static std::string Hex(const Digest& digest);

    static std::vector<uint8_t> Encode(const Digest& source, std::span<const uint8_t> meshData);

    struct Contents {
        Digest source{};
        std::span<const uint8_t> meshData;  // into the decoded bytes
    };
    // The header checked (name, version, sizes, the data's digest); nullopt with the reason.
    static std::optional<Contents> Decode(std::span<const uint8_t> file, std::string& error);
};

}  // namespace Engine

#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/math/color32.h"

namespace Engine {

// An RGBA picture in memory with rows from the top, as image files have them: screenshots,
// read-backs of the drawn frame, textures loaded from PNG.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Color32 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // (x, y) from the top-left; outside the picture reads as transparent black.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    std::vector<uint8_t>& rgba() { return rgba_; }

    // From rows that run from the bottom up (what OpenGL reads back).
    static PixelImage FromBottomUpRows(int width, int height, std::vector<uint8_t> rgba);
    // The picture with its rows in the other order.
    PixelImage FlippedVertically() const;

    // Writes an opaque PNG (alpha left out, so a screenshot never shows through); false after
    // one error line when the file cannot be written.
    bool WritePng(const std::filesystem::path& file) const;
    // Reads a PNG (or any format stb_image knows) as RGBA; empty after one error line on failure.
    static std::optional<PixelImage> ReadFile(const std::filesystem::path& file);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace Engine

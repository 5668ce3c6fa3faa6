/*
 * Keeps a picture as one packed array of RGBA bytes and moves it to and from image files through
 * stb. The pixel accessors, the flip and the PNG writer all rely on one layout: rows run from the
 * top without padding, and the array holds width * height * 4 bytes. Code that sets the fields
 * directly instead of using the sizing constructor has to keep that size itself.
 */
#include "engine/render/pixel_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/log/log.h"

namespace Engine {

PixelImage::PixelImage(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    for (size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = fill.r;
        rgba_[i + 1] = fill.g;
        rgba_[i + 2] = fill.b;
        rgba_[i + 3] = fill.a;
    }
}

Color32 PixelImage::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Widened to size_t before multiplying, so a large picture does not overflow int. In a picture
    // 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

void PixelImage::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    rgba_[i] = c.r;
    rgba_[i + 1] = c.g;
    rgba_[i + 2] = c.b;
    rgba_[i + 3] = c.a;
}

PixelImage PixelImage::FromBottomUpRows(int width, int height, std::vector<uint8_t> rgba) {
    PixelImage bottomUp;
    bottomUp.width_ = width;
    bottomUp.height_ = height;
    bottomUp.rgba_ = std::move(rgba);
    // Fits the buffer to the stated size: a short one gains zero bytes, a long one loses its tail,
    // so the row copies in the flip stay inside it.
    bottomUp.rgba_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return bottomUp.FlippedVertically();
}

PixelImage PixelImage::FlippedVertically() const {
    PixelImage out;
    out.width_ = width_;
    out.height_ = height_;
    out.rgba_.resize(rgba_.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    // With 3 rows, row 0 takes source row 2, row 1 takes 1 and row 2 takes 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.rgba_.data() + static_cast<size_t>(y) * row,
                    rgba_.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
    return out;
}

bool PixelImage::WritePng(const std::filesystem::path& file) const {
    if (empty()) {
        Log::Error("[Screenshot] Nothing to write to {}: the picture is empty", file.string());
        return false;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
    // p steps through RGBA and q through RGB: the third pixel goes from byte 8 to byte 6.
    for (size_t p = 0, q = 0; p < rgba_.size(); p += 4, q += 3) {
        rgb[q] = rgba_[p];
        rgb[q + 1] = rgba_[p + 1];
        rgb[q + 2] = rgba_[p + 2];
    }
    if (stbi_write_png(file.c_str(), width_, height_, 3, rgb.data(), width_ * 3) == 0) {
        Log::Error("[Screenshot] Cannot write {}", file.string());
        return false;
    }
    return true;
}

std::optional<PixelImage> PixelImage::ReadFile(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any file to four channels, which the w * h * 4 copy below
    // depends on.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("[Textures] Cannot read {}: {}", file.string(), stbi_failure_reason());
        return std::nullopt;
    }
    PixelImage image;
    image.width_ = w;
    image.height_ = h;
    image.rgba_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The bytes were copied above, so stb's buffer can go.
    stbi_image_free(data);
    return image;
}

}  // namespace Engine

/*
 * Parses and blends colours, and turns a canvas of float pixels into an 8-bit RGB PNG through
 * libpng. The constructor fixes the size and allocates the pixels, painting fills them, and
 * WritePng reads them row by row without changing them.
 */
#include "picture.hpp"

#include <png.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace audiosynth {

Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Color ParseColor(const std::string& text) {
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // The length and digit checks come first because std::stoi would accept a sign or stop early
    // at a bad character.
    if (text.size() != 7 || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), hex))
        throw std::runtime_error("colours are #rrggbb, got " + text);
    // Channel i starts at character 1 + 2 * i, so green is at 3; "80" gives 128 / 255, about
    // 0.502.
    auto channel = [&](int i) { return static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
    return {channel(0), channel(1), channel(2)};
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    // Checked before the resize, so a bad size never reaches the allocation.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        throw std::runtime_error("picture size out of range: " + std::to_string(width) + "x" + std::to_string(height));
    pixels_.resize(static_cast<size_t>(width) * height);
}

void Canvas::WritePng(const std::string& path) const {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this setjmp with a nonzero value, so creation
    // failures and later write errors share one cleanup.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png error writing " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color& c = At(x, y);
            // Clamping keeps the result within a byte, and rounding sends 0.5 to 128.
            row[x * 3 + 0] = static_cast<png_byte>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            row[x * 3 + 1] = static_cast<png_byte>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            row[x * 3 + 2] = static_cast<png_byte>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace audiosynth

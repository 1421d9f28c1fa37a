#pragma once
// A floating-point RGB canvas written as PNG: the painting surface of covergen and flaggen.
#include <algorithm>
#include <string>
#include <vector>

namespace audiosynth {

struct Color {
    float r = 0, g = 0, b = 0;
};

Color Mix(Color a, Color b, float t);
// "#rrggbb"; throws std::runtime_error on anything else.
Color ParseColor(const std::string& text);

class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    Color& At(int x, int y) { return pixels_[Index(x, y)]; }
    const Color& At(int x, int y) const { return pixels_[Index(x, y)]; }
    // Blends a colour into every pixel by a coverage function of the pixel centre (0..1 space).
    template <typename Coverage>
    void Paint(Color c, Coverage coverage) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float u = (x + 0.5f) / width_, v = (y + 0.5f) / height_;
                float a = std::clamp(coverage(u, v), 0.0f, 1.0f);
                if (a > 0.0f) At(x, y) = Mix(At(x, y), c, a);
            }
    }
    // Sets every pixel to the mean of colourAt(u, v) over samples x samples points inside it
    // (0..1 coordinates), which smooths the edges of flat shapes.
    template <typename ColourAt>
    void Render(ColourAt colourAt, int samples = 4) {
        const float weight = 1.0f / static_cast<float>(samples * samples);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                Color sum;
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx) {
                        const float u = (x + (sx + 0.5f) / samples) / width_, v = (y + (sy + 0.5f) / samples) / height_;
                        const Color c = colourAt(u, v);
                        sum = {sum.r + c.r * weight, sum.g + c.g * weight, sum.b + c.b * weight};
                    }
                At(x, y) = sum;
            }
    }
    void WritePng(const std::string& path) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    int width_, height_;
    std::vector<Color> pixels_;
};

}  // namespace audiosynth

#pragma once
// Flag recipes: a picture size and a list of flat shapes painted in order.
#include <functional>
#include <string>
#include <vector>

#include "picture.hpp"

namespace audiosynth {

class FlagRecipe {
public:
    // Reads a recipe; throws FormatError naming the file and line of the first fault.
    static FlagRecipe Load(const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Paint(Canvas& canvas) const;

    // Shapes test points in flag units: y runs 0..1 down the height, x 0..width/height.
    using Shape = std::function<bool(float x, float y)>;

private:
    struct Layer {
        Color color;
        Shape inside;
    };
    int width_ = 96, height_ = 64;
    std::vector<Layer> layers_;
};

}  // namespace audiosynth

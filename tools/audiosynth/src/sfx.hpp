#pragma once
// Sound-effect recipes: a list of layers (tones, note runs, shaped noise, drum hits, crowds).
#include <string>

#include "dsp.hpp"

namespace audiosynth {

class SfxRecipe {
public:
    // Reads and renders a recipe file.
    static StereoBuffer RenderFile(const std::string& path);
};

}  // namespace audiosynth

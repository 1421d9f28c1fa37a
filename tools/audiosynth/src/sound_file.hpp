#pragma once
// Writes a buffer as OGG/Vorbis or 16-bit WAV, chosen by the file extension.
#include <string>

#include "dsp.hpp"

namespace audiosynth {

struct WriteOptions {
    float quality = 0.35f;  // Vorbis quality 0..1
    bool mono = false;
};

void WriteSound(const std::string& path, const StereoBuffer& buffer, const WriteOptions& options);

}  // namespace audiosynth

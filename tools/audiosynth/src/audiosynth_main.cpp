// audiosynth: renders scores and sound-effect recipes to OGG or WAV.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "score.hpp"
#include "sequencer.hpp"
#include "sfx.hpp"
#include "sound_file.hpp"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  audiosynth song SCORE OUT.ogg [--quality Q]   render a song\n"
                 "  audiosynth sfx RECIPE OUT.ogg [--quality Q]   render a sound effect (mono)\n"
                 "  audiosynth info SCORE                         tempo, length and section start times\n");
    // Exit code 2 marks a wrong command line, apart from 1 for a failure while loading or
    // rendering.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace audiosynth;
    // Three arguments are enough for info; song and sfx also need an output path and test for it
    // themselves.
    if (argc < 3) return Usage();
    std::string mode = argv[1];
    WriteOptions options;
    // Options come after the mode, input and output. The bound i + 1 keeps the value within argv,
    // so a trailing --quality with no value is ignored, and the last of several wins.
    for (int i = 4; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--quality") == 0) options.quality = std::stof(argv[i + 1]);
    try {
        if (mode == "song" && argc >= 4) {
            Score score = Score::Load(argv[2]);
            StereoBuffer mix = Sequencer(score).Render();
            WriteSound(argv[3], mix, options);
            std::printf("%s: %s, %.0f bpm, %.1f s\n", argv[3], score.title.c_str(), score.tempo,
                        static_cast<double>(mix.Size()) / kSampleRate);
            return 0;
        }
        if (mode == "sfx" && argc >= 4) {
            options.mono = true;
            StereoBuffer sound = SfxRecipe::RenderFile(argv[2]);
            WriteSound(argv[3], sound, options);
            return 0;
        }
        if (mode == "info") {
            Score score = Score::Load(argv[2]);
            std::printf("title\t%s\ntempo\t%g\nmeter\t%d\nseconds\t%.3f\n", score.title.c_str(), score.tempo, score.meter,
                        score.TotalSeconds());
            auto starts = score.ArrangementStartBeats();
            // Start beats run parallel to the arrangement. With beats of half a second, a section
            // starting at beat 16 prints 8.000.
            for (size_t i = 0; i < score.arrangement.size(); ++i)
                std::printf("section\t%s\t%.3f\n", score.arrangement[i].c_str(), starts[i] * score.BeatSeconds());
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "audiosynth: %s\n", e.what());
        return 1;
    }
    // Reached by an unknown mode, and by song or sfx without an output path.
    return Usage();
}

// covergen: paints a song cover (PNG) from a few words: colours, a motif and a seed.
//   covergen COVER OUT.png
// COVER holds key=value words: size=256 top=#rrggbb bottom=#rrggbb accent=#rrggbb
// glow=#rrggbb motif=sun|rings|bars|waves|stars|grid|diamonds seed=N
#include "picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using audiosynth::Canvas;
using audiosynth::Color;
using audiosynth::Mix;
using audiosynth::ParseColor;

// Xorshift generator. Zero is the one state it can't leave, so the seed is multiplied and has 1
// added: seed 0 starts from state 1.
class Random {
public:
    explicit Random(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    // Keeps only the remainder modulo 100000, so results run from 0 to 0.99999 in steps of 0.00001
    // and never reach 1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ % 100000) / 100000.0f;
    }

private:
    unsigned state_;
};

// Soft threshold for a distance d: 1 well inside edge, 0 well outside, with a ramp of the given
// width centred on edge. At d == edge it gives 0.5. width must not be zero.
float Smooth(float edge, float width, float d) { return std::clamp((edge - d) / width + 0.5f, 0.0f, 1.0f); }

// Coordinates u and v are fractions of the canvas with v growing downwards, and each lambda
// returns how strongly the colour covers that point. Motifs that draw from rnd depend on the
// number and order of the draws: an extra Next() changes the picture an existing seed gives.
void PaintMotif(Canvas& canvas, const std::string& motif, Color accent, Color glow, Random& rnd) {
    // One and a half pixels expressed in u units, about 0.006 at size 256, so edges look equally
    // soft at every size.
    const float aa = 1.5f / canvas.Width();
    if (motif == "sun") {
        // A low sun cut by horizontal bands over a horizon.
        canvas.Paint(glow, [&](float u, float v) { return 0.35f * Smooth(0.42f, 0.3f, std::hypot(u - 0.5f, v - 0.55f)); });
        canvas.Paint(accent, [&](float u, float v) {
            float d = std::hypot(u - 0.5f, v - 0.55f);
            // The pattern repeats every 0.05 of the height, and the cut part of it widens
            // downwards: 0.6 of 2.0 at v = 0.55, all of it from v = 0.725 on.
            float band = (v > 0.55f && std::fmod(v * 40.0f, 2.0f) < 0.6f + (v - 0.55f) * 8.0f) ? 0.0f : 1.0f;
            return Smooth(0.28f, aa, d) * band;
        });
    } else if (motif == "rings") {
        for (int i = 0; i < 7; ++i) {
            // Radii go from 0.08 to 0.47, which keeps the outermost ring just inside the canvas
            // edge at 0.5.
            float r = 0.08f + 0.065f * i;
            Color c = i % 2 ? glow : accent;
            canvas.Paint(c, [&](float u, float v) {
                float d = std::fabs(std::hypot(u - 0.5f, v - 0.5f) - r);
                return 0.85f * Smooth(0.012f, aa, d);
            });
        }
    } else if (motif == "bars") {
        // An equaliser.
        for (int i = 0; i < 12; ++i) {
            float x0 = 0.08f + i * 0.072f;
            // Bars stand on v = 0.88 and are 0.15 to 0.75 tall, so the highest stops at v = 0.13.
            float h = 0.15f + 0.6f * rnd.Next();
            canvas.Paint(i % 3 == 0 ? glow : accent, [&](float u, float v) {
                return (u > x0 && u < x0 + 0.05f && v > 0.88f - h && v < 0.88f) ? 0.9f : 0.0f;
            });
        }
    } else if (motif == "waves") {
        for (int i = 0; i < 6; ++i) {
            float base = 0.3f + i * 0.09f, amp = 0.03f + 0.02f * rnd.Next(), freq = 6.0f + 5.0f * rnd.Next();
            float phase = rnd.Next() * 6.28f;
            canvas.Paint(i % 2 ? glow : accent, [&](float u, float v) {
                float y = base + amp * std::sin(u * freq + phase);
                return 0.8f * Smooth(0.012f, aa, std::fabs(v - y));
            });
        }
    } else if (motif == "stars") {
        for (int i = 0; i < 70; ++i) {
            // Multiplying two draws favours small values, giving many tiny stars and few near the
            // top radius of 0.01.
            float x = rnd.Next(), y = rnd.Next(), r = 0.002f + 0.008f * rnd.Next() * rnd.Next();
            canvas.Paint(i % 5 ? accent : glow, [&](float u, float v) { return Smooth(r, aa, std::hypot(u - x, v - y)); });
        }
        // The moon is a disc times the inverse of a second disc shifted up and right, which leaves
        // a crescent.
        canvas.Paint(glow, [&](float u, float v) {
            float d = std::hypot(u - 0.68f, v - 0.32f);
            float cut = std::hypot(u - 0.74f, v - 0.27f);
            return Smooth(0.16f, aa, d) * (1.0f - Smooth(0.15f, aa, cut));
        });
    } else if (motif == "grid") {
        // A road in perspective running to the horizon.
        canvas.Paint(accent, [&](float u, float v) {
            if (v < 0.5f) return 0.0f;
            // Runs from 0 at the horizon to 1 at the bottom edge. The divisions below hold it at
            // 0.02 or more so they don't blow up at the horizon.
            float depth = (v - 0.5f) / 0.5f;
            float x = (u - 0.5f) / std::max(0.02f, depth);
            // x * 2 can go down to -50. Adding 100 keeps the fmod argument positive, as fmod of a
            // negative number would be negative and break the spacing.
            float lines = std::fabs(std::fmod(x * 2.0f + 100.0f, 1.0f) - 0.5f) < 0.05f / std::max(0.2f, depth) ? 1.0f : 0.0f;
            float rows = std::fabs(std::fmod(1.0f / std::max(0.02f, depth) * 0.6f, 1.0f) - 0.5f) < 0.06f ? 1.0f : 0.0f;
            return 0.8f * std::max(lines, rows) * depth;
        });
        // The comparison acts as a factor of 0 or 1 that removes everything below the horizon.
        // Stretching v by 1.6 flattens the glow to 0.2 wide by 0.125 high from its centre.
        canvas.Paint(glow, [&](float u, float v) { return 0.8f * Smooth(0.2f, aa, std::hypot(u - 0.5f, (v - 0.5f) * 1.6f)) * (v < 0.5f); });
    } else if (motif == "diamonds") {
        for (int i = 0; i < 9; ++i) {
            float x = 0.15f + 0.7f * rnd.Next(), y = 0.15f + 0.7f * rnd.Next(), r = 0.05f + 0.12f * rnd.Next();
            canvas.Paint(i % 3 ? accent : glow, [&](float u, float v) {
                // A sum of absolute distances has diamond-shaped contours. The 0.8 makes them
                // taller than wide: r = 0.1 reaches 0.1 sideways and 0.125 up and down.
                float d = std::fabs(u - x) + std::fabs(v - y) * 0.8f;
                return 0.75f * Smooth(r, aa, d);
            });
        }
    } else {
        throw std::runtime_error("unknown motif " + motif);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: covergen COVER OUT.png\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("cannot open ") + argv[1]);
        std::map<std::string, std::string> p;
        std::string word;
        while (in >> word) {
            // Only a word that begins with # starts a comment, which runs to the end of the line.
            // In top=#203060 the # is inside the word, so it stays a value.
            if (word[0] == '#') {
                std::getline(in, word);
                continue;
            }
            size_t eq = word.find('=');
            if (eq == std::string::npos) throw std::runtime_error("expected key=value, got " + word);
            // A key given twice keeps its last value.
            p[word.substr(0, eq)] = word.substr(eq + 1);
        }
        auto get = [&](const std::string& k, const std::string& fallback) { return p.contains(k) ? p[k] : fallback; };
        // A value that isn't a number makes stoi throw, which ends in the handler below with exit
        // code 1.
        const int size = std::stoi(get("size", "256"));
        Canvas canvas(size, size);
        Color top = ParseColor(get("top", "#203060")), bottom = ParseColor(get("bottom", "#a03070"));
        Color accent = ParseColor(get("accent", "#ffd040")), glow = ParseColor(get("glow", "#ffffff"));
        Random rnd(static_cast<unsigned>(std::stoul(get("seed", "1"))));
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                // Slanted gradient, mostly downwards: 0 at the top left and just under 1 at the
                // bottom right. At size 256 the last pixel gets (255 + 76.5) / 332.8 = 0.996.
                float t = (static_cast<float>(y) + 0.3f * x) / (1.3f * canvas.Width());
                canvas.At(x, y) = Mix(top, bottom, t);
            }
        // Must follow the gradient, which overwrites every pixel, and precede the vignette, which
        // darkens the motif too.
        PaintMotif(canvas, get("motif", "rings"), accent, glow, rnd);
        // Vignette keeps the edges calm under the card frame.
        canvas.Paint(Color{0, 0, 0}, [](float u, float v) { return 0.45f * std::pow(std::hypot(u - 0.5f, v - 0.5f) / 0.707f, 2.5f); });
        canvas.WritePng(argv[2]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "covergen: %s\n", e.what());
        return 1;
    }
}

/*
 * Turns a text recipe, one command per line, into a stack of coloured shapes and paints them on a
 * canvas. Load checks each line through Command, converts its positions to a space where y runs
 * 0..1 and x runs 0..aspect, and stores the shape as a colour with a test for whether a point is
 * inside. Paint asks those tests from the last layer to the first. The order of lines therefore
 * matters: later shapes cover earlier ones, and size and region lines affect the shapes after
 * them.
 */
#include "flag.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "text_util.hpp"

namespace audiosynth {

namespace {

// Both coordinates are in units of the flag's height, so circles stay round: on a 3:2 flag x runs
// from 0 to 1.5.
struct Point {
    float x = 0, y = 0;
};

// The part of the flag later shapes are clipped to; crosses and saltires span it.
struct Box {
    // Edges count as inside on all four sides. At() maps fractions to a point of the box, so
    // At(0.5, 0.5) is its centre.
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    Point At(float fx, float fy) const { return {x0 + fx * (x1 - x0), y0 + fy * (y1 - y0)}; }
};

// Even-odd rule, so a star outline needs no triangulation.
bool InPolygon(const std::vector<Point>& poly, float x, float y) {
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline without repeating its
    // first point.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // Counts the edges crossed by a ray going right from the point. The first test drops
        // horizontal edges, so the division by b.y - a.y is never by zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Distance to the endless line through a and b, not to the segment between them. The points must
// differ, or the length divided by is zero.
float DistanceToLine(Point a, Point b, float x, float y) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs(dy * (x - a.x) - dx * (y - a.y)) / std::hypot(dx, dy);
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

std::vector<Point> StarOutline(Point centre, float radius, int points, float inner, float rotation) {
    std::vector<Point> outline;
    // Outer and inner points alternate. Point 0 is straight up, as y grows downwards and the
    // cosine is subtracted, and positive rotation turns clockwise. Five points make ten corners 36
    // degrees apart.
    for (int i = 0; i < 2 * points; ++i) {
        const float r = i % 2 ? radius * inner : radius;
        const float angle = Radians(rotation) + std::numbers::pi_v<float> * static_cast<float>(i) / points;
        outline.push_back({centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)});
    }
    return outline;
}

// Stripes as shapes: bands across (horizontal) or along (vertical) the flag, sized by ratios.
std::vector<std::pair<float, float>> Bands(const std::vector<double>& ratios) {
    double total = 0;
    for (double r : ratios) total += r;
    std::vector<std::pair<float, float>> bands;
    double at = 0;
    for (double r : ratios) {
        // Ratios 1, 2, 1 become 0..0.25, 0.25..0.75 and 0.75..1. Each band starts at the very
        // value where the previous one ended, so no gap opens between them.
        bands.emplace_back(static_cast<float>(at / total), static_cast<float>((at + r) / total));
        at += r;
    }
    return bands;
}

// One recipe line: its words as key=value pairs, checked against the keys its command takes.
class Command {
public:
    // Every word after the command is checked for form, a known key and repetition before Params
    // is built, so a misspelt key is an error and not a silent default. Only the first = splits
    // the word.
    Command(const LineReader& reader, const std::set<std::string>& allowed) : reader_(reader) {
        const auto& words = reader.Words();
        std::set<std::string> seen;
        for (size_t i = 1; i < words.size(); ++i) {
            const size_t eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0) reader.Fail("expected key=value, got '" + words[i] + "'");
            const std::string key = words[i].substr(0, eq);
            if (!allowed.contains(key)) reader.Fail(words[0] + " takes no '" + key + "'");
            if (!seen.insert(key).second) reader.Fail(key + " is given twice");
        }
        params_ = Params(words, 1);
    }
    // An absent key gives the fallback.
    float Num(const std::string& key, double fallback) const {
        return Guard([&] { return static_cast<float>(params_.Num(key, fallback)); });
    }
    // Presence is checked first, so the 0 passed on never stands in for a missing value.
    float Need(const std::string& key) const {
        if (!params_.Has(key)) reader_.Fail(reader_.Words()[0] + " needs " + key + "=");
        return Num(key, 0);
    }
    Color Colour(const std::string& key = "color") const {
        if (!params_.Has(key)) reader_.Fail(reader_.Words()[0] + " needs " + key + "=#rrggbb");
        return Guard([&] { return ParseColor(params_.Str(key, "")); });
    }
    std::vector<Color> Colours(const std::string& key) const {
        if (!params_.Has(key)) reader_.Fail(reader_.Words()[0] + " needs " + key + "=#rrggbb,#rrggbb");
        std::vector<Color> out;
        // Each part is parsed under its own Guard, so one bad colour in the list fails the line
        // with its position.
        for (const auto& part : Split(params_.Str(key, ""), ',')) out.push_back(Guard([&] { return ParseColor(part); }));
        return out;
    }
    std::vector<double> List(const std::string& key) const { return Guard([&] { return params_.List(key); }); }
    bool Has(const std::string& key) const { return params_.Has(key); }
    std::string Str(const std::string& key, const std::string& fallback) const { return params_.Str(key, fallback); }
    [[noreturn]] void Fail(const std::string& what) const { reader_.Fail(what); }

private:
    // Value errors carry no place; this adds the file and line.
    template <typename F>
    auto Guard(F f) const -> decltype(f()) {
        try {
            return f();
        } catch (const FormatError&) {
            // This handler comes first so that an error which already has its place is passed on
            // unchanged and not wrapped again.
            throw;
        } catch (const std::exception& e) {
            reader_.Fail(e.what());
        }
    }
    // A reference, and its messages quote the reader's current words, so a Command is only
    // meaningful until the reader moves to the next line.
    const LineReader& reader_;
    Params params_;
};

}  // namespace

FlagRecipe FlagRecipe::Load(const std::string& path) {
    FlagRecipe recipe;
    LineReader reader(path);
    float aspect = static_cast<float>(recipe.width_) / static_cast<float>(recipe.height_);
    // Starts as the whole flag. Its x limits are in heights, like those of every shape.
    Box region{0, 0, aspect, 1};
    bool regionSet = false;
    // Positions are fractions of the width (x) and height (y); lengths are fractions of the height.
    auto at = [&](const Command& c) { return Point{c.Need("x") * aspect, c.Need("y")}; };
    // Copies the region as it is now into the layer. A later region line therefore leaves earlier
    // shapes alone, and each shape's own test can ignore clipping.
    auto add = [&](Color color, Shape shape) {
        recipe.layers_.push_back({color, [region, shape = std::move(shape)](float x, float y) {
                                      return region.Contains(x, y) && shape(x, y);
                                  }});
    };
    while (reader.Next()) {
        const std::string& what = reader.Words()[0];
        if (what == "size") {
            Command c(reader, {"w", "h"});
            // Shapes and regions have the aspect already worked into their numbers, so changing it
            // after them would leave them misplaced.
            if (!recipe.layers_.empty() || regionSet) c.Fail("size must come before every shape");
            const float w = c.Need("w"), h = c.Need("h");
            // Written so that NaN fails too, since every comparison with it is false.
            auto whole = [](float n) { return n >= 8 && n <= 1024 && n == std::floor(n); };
            if (!whole(w) || !whole(h)) c.Fail("size is a whole number of pixels 8..1024 a side");
            recipe.width_ = static_cast<int>(w);
            recipe.height_ = static_cast<int>(h);
            aspect = w / h;
            region = {0, 0, aspect, 1};
        } else if (what == "field") {
            Command c(reader, {"color"});
            // Accepts every point, so it fills the current region, which is the whole flag only
            // until a region line narrows it.
            add(c.Colour(), [](float, float) { return true; });
        } else if (what == "hstripes" || what == "vstripes") {
            Command c(reader, {"colors", "ratios"});
            const std::vector<Color> colours = c.Colours("colors");
            std::vector<double> ratios = c.Has("ratios") ? c.List("ratios") : std::vector<double>(colours.size(), 1.0);
            if (ratios.size() != colours.size()) c.Fail("ratios= needs one number per colour");
            // !(r > 0) also refuses NaN, which r <= 0 would let through. Positive ratios also keep
            // the total in Bands above zero.
            if (std::any_of(ratios.begin(), ratios.end(), [](double r) { return !(r > 0); })) c.Fail("ratios are positive");
            const bool across = what == "hstripes";
            const auto bands = Bands(ratios);
            for (size_t i = 0; i < colours.size(); ++i) {
                const auto [from, to] = bands[i];
                // The last stripe has no upper limit, so rounding can't leave an unpainted sliver
                // at the far edge.
                const bool last = i + 1 == colours.size();
                // Init-captures: clang 14 cannot capture a structured binding itself.
                add(colours[i], [=, from = from, to = to](float x, float y) {
                    // Stripes are measured over the whole flag. A region cuts them off but doesn't
                    // squeeze them.
                    const float t = across ? y : x / aspect;
                    return t >= from && (t < to || last);
                });
            }
        } else if (what == "rect") {
            Command c(reader, {"x0", "y0", "x1", "y1", "color"});
            const Box box{c.Need("x0") * aspect, c.Need("y0"), c.Need("x1") * aspect, c.Need("y1")};
            add(c.Colour(), [box](float x, float y) { return box.Contains(x, y); });
        } else if (what == "region") {
            Command c(reader, {"x0", "y0", "x1", "y1"});
            // Limits are fractions of the whole flag, never of the previous region, so a region
            // line with no keys goes back to the full flag.
            region = {c.Num("x0", 0) * aspect, c.Num("y0", 0), c.Num("x1", 1) * aspect, c.Num("y1", 1)};
            if (region.x1 <= region.x0 || region.y1 <= region.y0) c.Fail("region is empty");
            regionSet = true;
        } else if (what == "cross") {
            Command c(reader, {"x", "y", "w", "color"});
            // x and y are fractions of the region here, unlike disc or star, which are placed on
            // the whole flag. A cross in a corner region is thus centred there by default.
            const Point centre = region.At(c.Num("x", 0.5), c.Num("y", 0.5));
            const float half = c.Need("w") / 2;
            // The arms have no ends of their own; the region clips them.
            add(c.Colour(), [=](float x, float y) { return std::fabs(x - centre.x) <= half || std::fabs(y - centre.y) <= half; });
        } else if (what == "saltire") {
            Command c(reader, {"w", "color"});
            // A copy for the lambda, so the diagonals stay those of the region in force at this
            // line.
            const Box box = region;
            const float half = c.Need("w") / 2;
            add(c.Colour(), [=](float x, float y) {
                return DistanceToLine({box.x0, box.y0}, {box.x1, box.y1}, x, y) <= half ||
                       DistanceToLine({box.x0, box.y1}, {box.x1, box.y0}, x, y) <= half;
            });
        } else if (what == "disc") {
            Command c(reader, {"x", "y", "r", "color", "half"});
            const Point centre = at(c);
            const float r = c.Need("r");
            const std::string half = c.Str("half", "");
            if (!half.empty() && half != "top" && half != "bottom" && half != "left" && half != "right")
                c.Fail("half is top, bottom, left or right, got " + half);
            add(c.Colour(), [=](float x, float y) {
                // y grows downwards, so the top half is where y is smaller. The straight edge runs
                // through the centre and belongs to the half.
                if (half == "top" && y > centre.y) return false;
                if (half == "bottom" && y < centre.y) return false;
                if (half == "left" && x > centre.x) return false;
                if (half == "right" && x < centre.x) return false;
                return std::hypot(x - centre.x, y - centre.y) <= r;
            });
        } else if (what == "ring") {
            Command c(reader, {"x", "y", "r", "w", "color"});
            const Point centre = at(c);
            // The width is centred on the radius: r=0.2 w=0.04 covers distances 0.18 to 0.22.
            const float r = c.Need("r"), half = c.Need("w") / 2;
            add(c.Colour(), [=](float x, float y) { return std::fabs(std::hypot(x - centre.x, y - centre.y) - r) <= half; });
        } else if (what == "star") {
            Command c(reader, {"x", "y", "r", "color", "points", "inner", "rot"});
            const float points = c.Num("points", 5);
            // Numbers arrive as floats, so 5.5 has to be refused here before the cast would cut it
            // to 5.
            if (!(points >= 3 && points <= 32) || points != std::floor(points)) c.Fail("points is a whole number 3..32");
            const float inner = c.Num("inner", 0.382);
            if (!(inner > 0 && inner < 1)) c.Fail("inner is between 0 and 1");
            const auto outline = StarOutline(at(c), c.Need("r"), static_cast<int>(points), inner, c.Num("rot", 0));
            add(c.Colour(), [outline](float x, float y) { return InPolygon(outline, x, y); });
        } else if (what == "crescent") {
            // A disc with a smaller one cut out, shifted towards the fly: it opens to the right.
            Command c(reader, {"x", "y", "r", "color", "inner", "shift"});
            const Point centre = at(c);
            const float r = c.Need("r"), inner = c.Num("inner", 0.8) * r;
            // With the defaults and r=0.2 the cut has radius 0.16 and lies 0.05 to the right. It
            // leaves 0.09 on the left and reaches past the right edge, 0.21 against 0.2, which
            // opens the crescent.
            const Point cut{centre.x + c.Num("shift", 0.25) * r, centre.y};
            add(c.Colour(), [=](float x, float y) {
                return std::hypot(x - centre.x, y - centre.y) <= r && std::hypot(x - cut.x, y - cut.y) > inner;
            });
        } else if (what == "poly") {
            Command c(reader, {"points", "color"});
            const std::vector<double> xy = c.List("points");
            // Three points are six numbers, and an odd count would leave an x without its y. The
            // last point joins the first by itself.
            if (xy.size() < 6 || xy.size() % 2) c.Fail("poly needs points=x,y,x,y,... with at least three points");
            std::vector<Point> outline;
            for (size_t i = 0; i < xy.size(); i += 2)
                outline.push_back({static_cast<float>(xy[i]) * aspect, static_cast<float>(xy[i + 1])});
            add(c.Colour(), [outline](float x, float y) { return InPolygon(outline, x, y); });
        } else if (what == "bar") {
            // A rotated bar, or a stack of `lines` parallel bars `gap` apart.
            Command c(reader, {"x", "y", "w", "h", "color", "rot", "lines", "gap"});
            const Point centre = at(c);
            const float length = c.Need("w"), thick = c.Need("h"), gap = c.Num("gap", 0);
            const float lines = c.Num("lines", 1);
            if (!(lines >= 1 && lines <= 16) || lines != std::floor(lines)) c.Fail("lines is a whole number 1..16");
            const float angle = Radians(c.Num("rot", 0)), cs = std::cos(angle), sn = std::sin(angle);
            // Height of the whole stack, which is centred on x, y. Three lines of 0.05 with gaps
            // of 0.02 make 0.19.
            const float stack = lines * thick + (lines - 1) * gap;
            add(c.Colour(), [=](float x, float y) {
                const float dx = x - centre.x, dy = y - centre.y;
                // Turns the point into the bar's own axes. Adding half the stack makes across run
                // from 0 to stack.
                const float along = dx * cs + dy * sn, across = -dx * sn + dy * cs + stack / 2;
                if (std::fabs(along) > length / 2 || across < 0 || across > stack) return false;
                // The remainder tells line from gap: with lines of 0.05 and gaps of 0.02, across =
                // 0.06 falls in a gap, while 0.08 leaves 0.01 and hits the second line.
                return std::fmod(across, thick + gap) <= thick;
            });
        } else {
            reader.Fail("unknown shape '" + what + "'");
        }
    }
    // Raised after the last line, so a recipe with only size or region lines is refused too.
    if (recipe.layers_.empty()) throw FormatError(path, reader.LineNumber(), "a flag needs at least one shape");
    return recipe;
}

void FlagRecipe::Paint(Canvas& canvas) const {
    // Taken from the canvas, while the shapes hold the recipe's own aspect. The canvas must have
    // the recipe's proportions for the shapes to fill it exactly.
    const float aspect = static_cast<float>(canvas.Width()) / static_cast<float>(canvas.Height());
    // Each sample takes the colour of the last shape over it, so shared edges blend only the
    // two colours that meet there.
    canvas.Render([&](float u, float v) {
        // Searching from the last layer finds the topmost shape first and skips those it hides.
        for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
            if (layer->inside(u * aspect, v)) return layer->color;
        // Points no shape covers get the default colour.
        return Color{};
    });
}

}  // namespace audiosynth

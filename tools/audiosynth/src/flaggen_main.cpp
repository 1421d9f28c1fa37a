// flaggen: paints a country flag (PNG) from a recipe of flat shapes.
//   flaggen RECIPE OUT.png
// One shape a line, painted in order, each as key=value words; positions are fractions of
// the width (x) and height (y), lengths fractions of the height:
//   size w=96 h=64                          picture size, before any shape (default 96x64)
//   field color=#rrggbb                     the whole flag
//   hstripes colors=#a,#b,#c ratios=1,2,1   bands top to bottom (vstripes: hoist to fly)
//   rect x0= y0= x1= y1= color=             a box
//   region x0= y0= x1= y1=                  clip later shapes to a box (no keys: whole flag)
//   cross x=0.5 y=0.5 w= color=             a cross through a point of the region
//   saltire w= color=                       the region's diagonals
//   disc x= y= r= color= [half=top|bottom|left|right]
//   ring x= y= r= w= color=
//   star x= y= r= color= [points=5 inner=0.382 rot=0]
//   crescent x= y= r= color= [inner=0.8 shift=0.25]   opens to the fly
//   poly points=x,y,x,y,... color=
//   bar x= y= w= h= color= [rot=0 lines=1 gap=0]
#include <cstdio>
#include <exception>

#include "flag.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: flaggen RECIPE OUT.png\n");
        return 2;
    }
    try {
        const auto recipe = audiosynth::FlagRecipe::Load(argv[1]);
        audiosynth::Canvas canvas(recipe.Width(), recipe.Height());
        recipe.Paint(canvas);
        canvas.WritePng(argv[2]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "flaggen: %s\n", e.what());
        return 1;
    }
}

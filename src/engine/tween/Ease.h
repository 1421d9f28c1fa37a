#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves. Every curve maps 0 to 0 and 1 to 1; back and elastic overshoot between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease a tween gets when none is set: out-quad, a gentle stop that suits UI moves
// and fades. Sequences themselves run linearly; their steps keep their own eases.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for a linear fraction t in [0, 1].
float Evaluate(Ease ease, float t);

// "OutQuad", "outQuad" or "out-quad"; nothing for an unknown name (data files).
std::optional<Ease> EaseFromName(std::string_view name);
// The lower-case name EaseFromName reads back ("outquad").
std::string_view EaseName(Ease ease);

}  // namespace engine

#pragma once

namespace engine {

// Registers "Animator" and "Animation" for templates:
//   {"type": "Animator", "controller": "Animators/Player", "speed": 1}
//   {"type": "Animator", "controller": { ...inline state machine... }}
//   {"type": "Animation", "clips": ["Clips/Lever", { ...inline clip... }], "clip": "Pull",
//    "playAutomatically": false, "speed": 1}
void RegisterAnimationComponents();

}  // namespace engine

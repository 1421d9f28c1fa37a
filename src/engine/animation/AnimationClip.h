#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

enum class WrapMode { Once, Loop, PingPong };

// Local placement (rotation as Euler degrees), or a registered 3-vector field of a component
// on the object, written "Type.field" in a clip (a virtual camera's "VirtualCamera.followOffset").
enum class ClipProperty { Position, Rotation, Scale, ComponentField };

struct ClipKey {
    float time = 0.f;
    Vec3 value{0.f};
};

// Keys of one property of one child ("" the animated object itself, "Handle/Knob").
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    std::string componentType, field;  // for ComponentField
    std::vector<ClipKey> keys;  // sorted by time

    Vec3 Sample(float time) const;  // linear between keys, held beyond the ends
};

// A simple keyframed motion, as authored in JSON:
//
//   { "name": "Pull", "wrap": "once",
//     "curves": [ { "path": "Handle", "property": "rotation",
//                   "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [40, 0, 0]} ] } ] }
class AnimationClip {
public:
    // Throws std::runtime_error naming the bad field.
    static std::shared_ptr<const AnimationClip> Parse(const Json& json, const std::string& source);
    // A clip file from the built-in resources; null with the reason logged.
    static std::shared_ptr<const AnimationClip> Load(const std::string& resourcePath);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    WrapMode Wrap() const { return wrap_; }
    const std::vector<ClipCurve>& Curves() const { return curves_; }

    // The clip time for a play time under the wrap mode.
    float WrapTime(float playTime) const;
    // Poses `root`'s children at a clip time; missing paths are skipped.
    void SampleInto(Transform& root, float clipTime) const;

private:
    std::string name_;
    float length_ = 0.f;
    WrapMode wrap_ = WrapMode::Once;
    std::vector<ClipCurve> curves_;
};

}  // namespace engine

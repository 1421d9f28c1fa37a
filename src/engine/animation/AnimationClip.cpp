/*
 * Reads keyframed clips from JSON and samples them onto a transform tree. Parsing checks names,
 * key order and component fields up front, and throws on the first problem; Load turns that into a
 * logged error and a null clip. During playback a time is first folded into the clip's length by
 * WrapTime, then SampleInto evaluates each curve and writes the value to the transform or
 * component field it names.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The place is part of the message, for example "door.json: curves[0].keys[1].time: key times must
// increase".
[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& problem) {
    throw std::runtime_error(source + ": " + where + ": " + problem);
}

Vec3 ReadVec3(const Json& j, const std::string& source, const std::string& where) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        Fail(source, where, "expected [x, y, z]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Json ToJson(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// "Type.field" names a registered type's field that holds a 3-vector, so a clip that cannot
// play fails when it is read.
void ReadComponentField(ClipCurve& curve, const std::string& property, const std::string& source,
                        const std::string& where) {
    // Parse calls this only when the property contains a dot. The split is at the first one, so
    // "A.b.c" means type "A" and field "b.c".
    const size_t dot = property.find('.');
    curve.componentType = property.substr(0, dot);
    curve.field = property.substr(dot + 1);
    const ComponentType* type = ComponentRegistry::Instance().Find(curve.componentType);
    if (!type) Fail(source, where, "unknown component type \"" + curve.componentType + "\"");
    const FieldInfo* field = type->FindField(curve.field);
    if (!field) Fail(source, where, curve.componentType + " has no field \"" + curve.field + "\"");
    if (field->valueType != std::type_index(typeid(Vec3))) Fail(source, where, property + " does not take [x, y, z]");
    curve.property = ClipProperty::ComponentField;
}

// Writes to the first component whose exact type matches; a derived type does not count. An object
// without such a component is left unchanged.
void WriteComponentField(GameObject& object, const ClipCurve& curve, const Vec3& value) {
    const ComponentType* type = ComponentRegistry::Instance().Find(curve.componentType);
    const FieldInfo* field = type ? type->FindField(curve.field) : nullptr;
    if (!field) return;
    for (const auto& component : object.Components()) {
        if (std::type_index(typeid(*component)) != type->type) continue;
        FieldReadContext ctx("animation", curve.componentType + "." + curve.field);
        // The field's reader takes JSON, so the sampled vector is converted back into the array
        // form that it parses.
        field->read(*component, ToJson(value), ctx);
        return;
    }
}

}  // namespace

// Holds the first value before the first key and the last value after the last key, and is linear
// in between. With x = 0 at time 1 and x = 10 at time 3, time 1.5 gives f = 0.25 and x = 2.5.
Vec3 ClipCurve::Sample(float time) const {
    if (keys.empty()) return Vec3(0.f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above ensure that this finds a key past the first and before the end, so
    // stepping back to the previous key is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0.f ? (time - prev->time) / span : 1.f;
    return prev->value + (next->value - prev->value) * f;
}

// Builds the clip completely before returning it, so an error never leaves a caller with half a
// clip.
std::shared_ptr<const AnimationClip> AnimationClip::Parse(const Json& json, const std::string& source) {
    if (!json.is_object()) Fail(source, "clip", "expected an object");
    auto clip = std::make_shared<AnimationClip>();
    auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty()) Fail(source, "name", "a clip needs a name");
    clip->name_ = name->get<std::string>();
    // A clip that gives no wrap plays once.
    std::string wrap = json.value("wrap", std::string("once"));
    if (wrap == "once") clip->wrap_ = WrapMode::Once;
    else if (wrap == "loop") clip->wrap_ = WrapMode::Loop;
    else if (wrap == "pingPong") clip->wrap_ = WrapMode::PingPong;
    else Fail(source, "wrap", "unknown wrap \"" + wrap + "\" (once, loop, pingPong)");

    auto curves = json.find("curves");
    if (curves == json.end() || !curves->is_array()) Fail(source, "curves", "expected an array");
    for (size_t i = 0; i < curves->size(); ++i) {
        std::string where = "curves[" + std::to_string(i) + "]";
        const Json& c = (*curves)[i];
        if (!c.is_object()) Fail(source, where, "expected an object");
        ClipCurve curve;
        // A curve without a path drives the root object itself.
        curve.path = c.value("path", std::string());
        std::string property = c.value("property", std::string());
        if (property == "position") curve.property = ClipProperty::Position;
        else if (property == "rotation") curve.property = ClipProperty::Rotation;
        else if (property == "scale") curve.property = ClipProperty::Scale;
        else if (property.find('.') != std::string::npos) ReadComponentField(curve, property, source, where + ".property");
        else Fail(source, where + ".property", "expected position, rotation, scale or Type.field");
        auto keys = c.find("keys");
        if (keys == c.end() || !keys->is_array() || keys->empty()) Fail(source, where + ".keys", "expected one key or more");
        for (size_t k = 0; k < keys->size(); ++k) {
            std::string kwhere = where + ".keys[" + std::to_string(k) + "]";
            const Json& kj = (*keys)[k];
            if (!kj.is_object() || !kj.contains("time") || !kj["time"].is_number() || kj["time"].get<float>() < 0.f)
                Fail(source, kwhere + ".time", "expected a time of 0 or more");
            if (!kj.contains("value")) Fail(source, kwhere, "missing \"value\"");
            ClipKey key{kj["time"].get<float>(), ReadVec3(kj["value"], source, kwhere + ".value")};
            // Strictly rising times are what the binary search in Sample relies on, and they keep
            // the span between two keys above zero.
            if (!curve.keys.empty() && key.time <= curve.keys.back().time)
                Fail(source, kwhere + ".time", "key times must increase");
            curve.keys.push_back(key);
        }
        // The clip lasts as long as its longest curve; shorter curves hold their last value until
        // then.
        clip->length_ = std::max(clip->length_, curve.keys.back().time);
        clip->curves_.push_back(std::move(curve));
    }
    return clip;
}

// Returns null both for a missing resource and for text that fails to parse, so callers must check
// the result.
std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& resourcePath) {
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("animation clip \"" + resourcePath + "\" not found");
        return nullptr;
    }
    try {
        return Parse(Json::parse(*text), resourcePath);
    } catch (const std::exception& e) {
        Log::Error(std::string("animation clip: ") + e.what());
        return nullptr;
    }
}

// With a length of 2, a play time of 3.5 becomes 2 for once, 1.5 for loop and 0.5 for ping-pong,
// which is then on its way back.
float AnimationClip::WrapTime(float playTime) const {
    // A clip with no duration has just one pose, and fmod by zero would give NaN.
    if (length_ <= 0.f) return 0.f;
    switch (wrap_) {
        case WrapMode::Once: return std::clamp(playTime, 0.f, length_);
        // fmod keeps the sign of its input, so negative times are raised to 0 first. A time equal
        // to the length wraps to 0.
        case WrapMode::Loop: return std::fmod(std::max(playTime, 0.f), length_);
        case WrapMode::PingPong: {
            float t = std::fmod(std::max(playTime, 0.f), 2.f * length_);
            return t <= length_ ? t : 2.f * length_ - t;
        }
    }
    return 0.f;
}

// The time must already be wrapped. A path that finds no child skips that curve alone, so the rest
// of the clip still plays.
void AnimationClip::SampleInto(Transform& root, float clipTime) const {
    for (const auto& curve : curves_) {
        Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
        if (!target) continue;
        Vec3 v = curve.Sample(clipTime);
        switch (curve.property) {
            case ClipProperty::Position: target->SetLocalPosition(v); break;
            // Angles are blended number by number, not along the shortest turn: halfway from 350
            // to 10 is 180.
            case ClipProperty::Rotation: target->SetLocalEulerAngles(v); break;
            case ClipProperty::Scale: target->SetLocalScale(v); break;
            case ClipProperty::ComponentField: WriteComponentField(*target->GetGameObject(), curve, v); break;
        }
    }
}

}  // namespace engine

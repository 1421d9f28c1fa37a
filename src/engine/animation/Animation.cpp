/*
 * Holds an object's clips and plays one of them by advancing a clock and writing the sampled
 * values into the object's transforms. The component joins the animation system while enabled and
 * leaves it when disabled, keeping its clip and time.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    for (auto& existing : clips_) {
        if (existing->Name() == clip->Name()) {
            // The playing pointer does not own its clip, so it must move to the replacement before
            // the old one is released. The time carries on.
            if (playing_ == existing.get()) playing_ = clip.get();
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip->Name() == name) return clip.get();
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* clip = GetClip(name);
    if (!clip) {
        std::string owner = GetGameObject() ? GetGameObject()->Name() : "?";
        Log::Error("animation on \"" + owner + "\": no clip \"" + std::string(name) + "\"");
        return false;
    }
    playing_ = clip;
    time_ = 0.f;
    // The first pose is applied at once, without waiting for the next Advance.
    if (GetTransform()) clip->SampleInto(*GetTransform(), 0.f);
    return true;
}

void Animation::Stop() { playing_ = nullptr; }

void Animation::Advance(float dt) {
    if (!playing_ || !GetTransform()) return;
    time_ += dt * speed;
    playing_->SampleInto(*GetTransform(), playing_->WrapTime(time_));
    // Checked after sampling, so the last key is written before playback ends.
    if (playing_->Wrap() == WrapMode::Once && time_ >= playing_->Length()) playing_ = nullptr;
}

void Animation::OnEnable() {
    if (auto* system = AnimationSystem::Current()) system->Add(this);
    if (playAutomatically && !playing_ && !clips_.empty()) Play();
}

void Animation::OnDisable() {
    if (auto* system = AnimationSystem::Current()) system->Remove(this);
}

}  // namespace engine

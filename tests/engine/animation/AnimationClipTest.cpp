/*
 * Plays keyframe clips described in JSON and checks the transforms they move. A clip is a list of
 * curves, each naming a child path, a property and timed values; the Animation component advances
 * it by the frame time and writes the blended values. Besides transform properties, a curve can
 * drive a registered field of a component. Parsing reports bad data by throwing, while loading a
 * missing asset logs an error and returns null.
 */
#include <gtest/gtest.h>

#include "../core/TestEngine.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

using namespace engine;

namespace {

// A lever: the handle swings 0 -> 40 degrees in x over 0.5 s, and its knob moves up.
const char* kLever = R"({
  "name": "Pull", "wrap": "once",
  "curves": [
    {"path": "Handle", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [40, 0, 0]}]},
    {"path": "Handle/Knob", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}, {"time": 0.25, "value": [0, 2, 0]}, {"time": 0.5, "value": [0, 4, 0]}]}
  ]
})";

class AnimationClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The template names its component type as text, so the types have to be registered before
        // anything is instantiated.
        RegisterAnimationComponents();
        env.assets.Write("Clips/Lever.json", kLever);
        // Two ways to supply a clip: "Clips/Lever" is an asset path without its extension, and
        // "Wiggle" is written inline. The default clip is chosen by the name inside the file,
        // "Pull", not by the path.
        env.engine->TemplateCache().Add("Item/Lever", Json::parse(R"({
            "name": "Lever",
            "components": [ {"type": "Animation", "clips": ["Clips/Lever",
                {"name": "Wiggle", "wrap": "pingPong", "curves": [ {"path": "", "property": "scale",
                  "keys": [ {"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]} ] } ] } ],
              "clip": "Pull" } ],
            "children": [ {"name": "Handle", "children": [ {"name": "Knob"} ] } ] })"));
    }
    enginetest::TestEngine env;
};

TEST_F(AnimationClipTest, PlaysOnceByNameAndStopsOnTheLastKey) {
    GameObject* lever = Templates::Instantiate("Item/Lever");
    ASSERT_NE(lever, nullptr);
    auto* animation = lever->GetComponent<Animation>();
    Transform* handle = lever->GetTransform()->Find("Handle");
    Transform* knob = lever->GetTransform()->Find("Handle/Knob");
    EXPECT_FALSE(animation->IsPlaying());
    ASSERT_TRUE(animation->Play("Pull"));
    env.Frames(3, 0.125f);  // 0.375 s
    EXPECT_TRUE(animation->IsPlaying("Pull"));
    // 0.375 s is three quarters of the clip, so the handle is at 0.75 * 40 = 30 degrees. The knob
    // is halfway from 0.25 s to 0.5 s, so between 2 and 4 it is at 3.
    EXPECT_NEAR(handle->LocalEulerAngles().x, 30.f, 1e-3f);
    EXPECT_NEAR(knob->LocalPosition().y, 3.f, 1e-4f) << "linear between the middle and last key";
    // The time reaches 0.625 s, past the 0.5 s length. The clip stops, and the objects keep the
    // last key instead of returning to the start.
    env.Frames(2, 0.125f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(handle->LocalEulerAngles().x, 40.f, 1e-3f);
    EXPECT_NEAR(knob->LocalPosition().y, 4.f, 1e-5f);
}

TEST_F(AnimationClipTest, PingPongAndLoopWrapTime) {
    GameObject* lever = Templates::Instantiate("Item/Lever");
    auto* animation = lever->GetComponent<Animation>();
    animation->Play("Wiggle");
    env.Frames(15, 0.1f);  // 1.5 s: on the way back
    EXPECT_TRUE(animation->IsPlaying());
    // 1.5 s on a clip of 1 s folds back to 0.5 s, where the scale is halfway between 1 and 3.
    EXPECT_NEAR(lever->GetTransform()->LocalScale().x, 2.f, 1e-3f);

    const AnimationClip* pull = animation->GetClip("Pull");
    ASSERT_NE(pull, nullptr);
    EXPECT_FLOAT_EQ(pull->Length(), 0.5f);
    // A clip that plays once clamps the time to its length. The looping variant below takes the
    // remainder, 0.7 - 0.5 = 0.2.
    EXPECT_FLOAT_EQ(pull->WrapTime(0.7f), 0.5f);
    Json loop = Json::parse(kLever);
    loop["wrap"] = "loop";
    EXPECT_NEAR(AnimationClip::Parse(loop, "test")->WrapTime(0.7f), 0.2f, 1e-5f);
}

TEST_F(AnimationClipTest, StopAndUnknownClip) {
    LogCapture capture;
    GameObject* lever = Templates::Instantiate("Item/Lever");
    auto* animation = lever->GetComponent<Animation>();
    EXPECT_TRUE(animation->Play());  // the default clip
    EXPECT_TRUE(animation->IsPlaying("Pull"));
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());
    // An unknown name is answered with false and a logged error, not with an exception.
    EXPECT_FALSE(animation->Play("Dance"));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "no clip \"Dance\""));
}

TEST_F(AnimationClipTest, BadClipDataIsRejected) {
    // In order: no name, an unknown wrap mode, an unknown property, key times that go backwards,
    // and a value with two numbers instead of three.
    const char* bad[] = {
        R"({"curves": []})",
        R"({"name": "A", "wrap": "bounce", "curves": []})",
        R"({"name": "A", "curves": [{"property": "colour", "keys": [{"time": 0, "value": [0,0,0]}]}]})",
        R"({"name": "A", "curves": [{"property": "scale", "keys": [{"time": 1, "value": [0,0,0]}, {"time": 0.5, "value": [1,1,1]}]}]})",
        R"({"name": "A", "curves": [{"property": "scale", "keys": [{"time": 0, "value": [0,0]}]}]})",
    };
    for (const char* json : bad) EXPECT_THROW(AnimationClip::Parse(Json::parse(json), "Clips/Bad"), std::runtime_error) << json;
    LogCapture capture;
    EXPECT_EQ(AnimationClip::Load("Clips/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "not found"));
}

// A component whose 3-vector field a clip can drive, like a virtual camera's follow offset.
class Dolly : public Component {
public:
    Vec3 offset{0.f};
    // A single number, so a clip's three-part value cannot be written to it; the last bad case
    // below relies on that.
    float speed = 1.f;
};

TEST_F(AnimationClipTest, ClipDrivesARegisteredFieldOfAComponent) {
    // Has to come before the parse, which resolves "Dolly.offset" through these names and rejects
    // a type or field it does not find.
    ComponentRegistry::Instance().Register<Dolly>("Dolly").Field("offset", &Dolly::offset).Field("speed", &Dolly::speed);
    auto clip = AnimationClip::Parse(Json::parse(R"({"name": "Push", "curves": [{"path": "", "property": "Dolly.offset",
        "keys": [{"time": 0, "value": [0, 4, -8]}, {"time": 2, "value": [0, 6, -12]}]}]})"), "Clips/Push");
    GameObject* camera = GameObject::Create("Camera");
    auto* dolly = camera->AddComponent<Dolly>();
    auto* animation = camera->AddComponent<Animation>();
    animation->AddClip(clip);
    ASSERT_TRUE(animation->Play("Push"));
    env.Frames(4, 0.25f);  // 1 s
    // 1 s is half of the 2 s clip, so y is midway between 4 and 6, and z midway between -8 and
    // -12.
    EXPECT_NEAR(dolly->offset.y, 5.f, 1e-4f);
    EXPECT_NEAR(dolly->offset.z, -10.f, 1e-4f);
    EXPECT_EQ(camera->GetTransform()->LocalPosition(), Vec3(0.f)) << "the object itself stays where it is";

    struct Bad {
        const char* property;
        const char* error;
    } bad[] = {{"Nope.offset", "unknown component type"}, {"Dolly.nope", "no field"}, {"Dolly.speed", "does not take"}};
    for (const Bad& b : bad) {
        // Built anew for each case, with only the property left to fill in, so the property is
        // what causes the error.
        Json json = Json::parse(R"({"name": "A", "curves": [{"keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
        json["curves"][0]["property"] = b.property;
        try {
            AnimationClip::Parse(json, "Clips/Bad");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << b.property << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.error), std::string::npos) << e.what();
        }
    }
}

}  // namespace

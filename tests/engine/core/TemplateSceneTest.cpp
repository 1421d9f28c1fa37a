/*
 * Checks how JSON files become game objects, first as templates and then as scenes. A test
 * registers its component fields by name, writes JSON into the test engine's asset store, loads it
 * by path and then inspects the live objects or the captured log. The template tests cover nested
 * children, references between objects, overrides, copying and error messages. The scene tests
 * cover replacing, adding and unloading scenes, with asynchronous work moving forward as frames
 * are run. Registration has to come before a load, since an unknown component type makes the load
 * fail.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "TestEngine.h"

using namespace engine;

namespace {

// The numbers are what a template file holds: "kind": 2 is read back as Door.
enum class Kind { Coin = 1, Door = 2 };

// Carries one field for each kind of value the tests bind from JSON: numbers, a bool, text, a
// vector, a colour, a list, an enum and references to an object and to a component.
class Sample : public Component {
public:
    int count = 0;
    float speed = 0.f;
    bool flag = false;
    std::string label;
    Vec3 offset{0.f};
    Color tint;
    std::vector<float> weights;
    Kind kind = Kind::Coin;
    Ref<GameObject> target;
    Ref<Sample> peer;
    // Not registered as a field, so it is neither read from a template nor part of the serialized
    // JSON.
    bool sawTargetInAwake = false;

    // Runs while the template is being instantiated and notes whether `target` already pointed at
    // something at that moment.
    void Awake() override { sawTargetInAwake = static_cast<bool>(target); }
};

// Ties the JSON keys to the members. Both fixtures call this before each of their tests while the
// registry is one shared instance, so registering the same name again has to be harmless.
void RegisterSample() {
    ComponentRegistry::Instance()
        .Register<Sample>("Sample")
        .Field("count", &Sample::count)
        .Field("speed", &Sample::speed)
        .Field("flag", &Sample::flag)
        .Field("label", &Sample::label)
        .Field("offset", &Sample::offset)
        .Field("tint", &Sample::tint)
        .Field("weights", &Sample::weights)
        .Field("kind", &Sample::kind)
        .Field("target", &Sample::target)
        .Field("peer", &Sample::peer);
}

// "target" and "peer" are paths that start from the Door object itself. "Frame/Lamp" names an
// object, but `peer` is a component reference, so it resolves to the Sample on that object. The
// last two digits of the tint are its alpha: 80 in hex is 128, or 128/255.
const char* kDoorTemplate = R"({
  "name": "Door", "layer": 8, "tag": "Item",
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    {"type": "Sample", "count": 7, "speed": 2.5, "flag": true, "label": "+10",
     "offset": [0, 1, 0], "tint": "#FF000080", "weights": [0.5, 1.5], "kind": 2,
     "target": "Text", "peer": "Frame/Lamp"}
  ],
  "children": [
    {"name": "Text", "active": false},
    {"name": "Frame", "children": [
      {"name": "Lamp", "components": [{"type": "Sample", "count": 1, "enabled": false}]}
    ]}
  ]
})";

// googletest builds a new fixture object for each test, so every test starts with its own engine
// and its own assets.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterSample(); }
    enginetest::TestEngine env;
};

TEST_F(TemplateTest, InstantiatesNestedHierarchyWithValuesAndReferences) {
    env.assets.Write("Item/Door.json", kDoorTemplate);
    GameObject* parent = GameObject::Create("Road");
    parent->GetTransform()->SetPosition({0, 0, 100});
    GameObject* door = Templates::Instantiate("Item/Door", parent->GetTransform());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Name(), "Door(Clone)");
    EXPECT_EQ(door->Layer(), 8);
    EXPECT_EQ(door->Tag(), "Item");
    // The file's position is local to the parent: (1, 2, 3) under a parent at (0, 0, 100) gives
    // (1, 2, 103) in the world.
    EXPECT_TRUE(math::NearlyEqual(door->GetTransform()->Position(), {1, 2, 103}));
    EXPECT_TRUE(math::NearlyEqual(door->GetTransform()->LocalScale(), {2, 2, 2}));

    auto* s = door->GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 7);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "+10");
    EXPECT_EQ(s->offset, Vec3(0, 1, 0));
    EXPECT_NEAR(s->tint.a, 128.f / 255.f, 1e-6f);
    EXPECT_EQ(s->weights, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(s->kind, Kind::Door);
    // The lower-case path still finds the child named "Text", so Find ignores letter case. It also
    // finds the child although that one is inactive.
    EXPECT_EQ(s->target.Get(), door->GetTransform()->Find("text")->GetGameObject());
    EXPECT_TRUE(s->sawTargetInAwake) << "references are resolved before Awake";
    Sample* lamp = door->GetTransform()->Find("Frame/Lamp")->GetGameObject()->GetComponent<Sample>();
    EXPECT_EQ(s->peer.Get(), lamp);
    EXPECT_FALSE(lamp->Enabled());
    EXPECT_FALSE(door->GetTransform()->Find("Text")->GetGameObject()->ActiveSelf());
}

TEST_F(TemplateTest, SerializeAndCopyRoundTrip) {
    env.assets.Write("Item/Door.json", kDoorTemplate);
    GameObject* door = Templates::Instantiate("Item/Door");
    ASSERT_NE(door, nullptr);
    // Differs from the 7 in the file, so a copy that holds 42 must have been made from the live
    // object and not from the template.
    door->GetComponent<Sample>()->count = 42;

    Json first = TemplateBuilder::Serialize(*door);
    GameObject* copy = Templates::Instantiate(*door);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Door(Clone)(Clone)");
    Json second = TemplateBuilder::Serialize(*copy);
    // The copy's root has one more "(Clone)" in its name. With that evened out, the rest of the
    // two trees has to match exactly.
    second["name"] = first["name"];
    EXPECT_EQ(first, second);
    auto* s = copy->GetComponent<Sample>();
    EXPECT_EQ(s->count, 42);
    EXPECT_EQ(s->peer.Get(), copy->GetTransform()->Find("Frame/Lamp")->GetGameObject()->GetComponent<Sample>())
        << "references inside the copy point into the copy";
}

TEST_F(TemplateTest, NestedTemplateInstanceWithOverrides) {
    env.assets.Write("Item/Lamp.json", R"({"name": "Lamp", "components": [{"type": "Sample", "count": 1}],
        "children": [{"name": "Bulb"}]})");
    // A child with a "template" key starts from that file, and its other keys are laid over the
    // result. The first child changes name, position and count; the second changes nothing and
    // keeps the name "Lamp", without a "(Clone)" suffix.
    env.assets.Write("Item/Post.json", R"({"name": "Post", "children": [
        {"template": "Item/Lamp", "name": "Left", "position": [-1, 0, 0], "components": [{"type": "Sample", "count": 5}]},
        {"template": "Item/Lamp"}]})");
    GameObject* post = Templates::Instantiate("Item/Post");
    ASSERT_NE(post, nullptr);
    Transform* left = post->GetTransform()->Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetGameObject()->GetComponents<Sample>().size(), 1u) << "the override sets the existing component";
    EXPECT_EQ(left->GetGameObject()->GetComponent<Sample>()->count, 5);
    EXPECT_NE(left->Find("Bulb"), nullptr);
    EXPECT_NE(post->GetTransform()->Find("Lamp/Bulb"), nullptr);

    // A template that includes itself is stopped with an error, not a stack overflow.
    env.assets.Write("Item/Loop.json", R"({"name": "Loop", "children": [{"template": "Item/Loop"}]})");
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Item/Loop"), nullptr);
    EXPECT_TRUE(log.Contains("nested too deep"));
}

TEST_F(TemplateTest, BadTemplatesNameTheFileAndTheField) {
    // `name` serves as both the file name and the label of the case. Each string in `expected`
    // must occur somewhere in the single error line.
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Malformed", "{\"name\": \"X\",\n \"children\": [ }", {"Malformed.json", "malformed JSON at line 2"}},
        {"UnknownType", R"({"name": "X", "components": [{"type": "NoSuchThing"}]})",
         {"UnknownType.json", "X.components[0]", "unknown component type \"NoSuchThing\""}},
        {"WrongValue", R"({"name": "X", "children": [{"name": "Y", "components": [{"type": "Sample", "count": "seven"}]}]})",
         {"WrongValue.json", "X/Y.components[0] (Sample).count", "expected an integer"}},
        {"WrongVector", R"({"name": "X", "position": [1, 2]})", {"WrongVector.json", "X.position", "3 numbers"}},
        {"UnknownField", R"({"name": "X", "components": [{"type": "Sample", "cuont": 1}]})",
         {"UnknownField.json", "cuont", "unknown field of Sample"}},
        {"BadRef", R"({"name": "X", "components": [{"type": "Sample", "target": "Nope"}]})",
         {"BadRef.json", "target", "no object at path \"Nope\""}},
        {"BadLayer", R"({"name": "X", "layer": 40})", {"BadLayer.json", "X.layer"}},
        {"NotObject", R"([1, 2])", {"NotObject.json", "must be a JSON object"}},
    };
    for (const auto& c : cases) {
        env.assets.Write(std::string("Bad/") + c.name + ".json", c.json);
        // Made anew for each case, so the count below starts from zero.
        LogCapture log;
        GameObject* made = Templates::Instantiate(std::string("Bad/") + c.name);
        EXPECT_EQ(made, nullptr) << c.name;
        // Must stop the test on failure, because front() below needs at least one captured line.
        // It also holds the loader to one error per bad file.
        ASSERT_EQ(log.Count(LogChannel::Error), 1u) << c.name;
        const std::string& line = log.Lines().front().second;
        for (const auto& part : c.expected) EXPECT_NE(line.find(part), std::string::npos) << c.name << ": " << line;
    }
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Missing/Thing"), nullptr);
    EXPECT_TRUE(log.Contains("template \"Missing/Thing\" not found"));
    // A path that climbs out with ".." gives null, just as a missing template does.
    EXPECT_EQ(Templates::Instantiate("../etc/passwd"), nullptr);
}

// `levels` objects, each the only child of the one before, around `leaf`.
std::string NestedChildren(int levels, const std::string& leaf = R"({"name": "Leaf"})") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
    text += leaf;
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

TEST_F(TemplateTest, DeepNestingIsRefusedNamingTheFileInsteadOfOverflowingTheStack) {
    const std::string inner = R"({"template": "Deep/Inner"})";
    env.assets.Write("Deep/Inner.json", NestedChildren(40));
    // 10 levels here and 40 in Inner load, while the 30 + 40 of Sum do not, so the limit lies
    // between those two totals.
    env.assets.Write("Deep/Fine.json", NestedChildren(10, inner));
    env.assets.Write("Deep/Children.json", NestedChildren(3000));
    // Levels add up across template references: each file alone is shallow enough.
    env.assets.Write("Deep/Sum.json", NestedChildren(30, inner));

    EXPECT_NE(Templates::Instantiate("Deep/Fine"), nullptr);
    for (const char* path : {"Deep/Children", "Deep/Sum"}) {
        LogCapture log;
        EXPECT_EQ(Templates::Instantiate(path), nullptr) << path;
        ASSERT_EQ(log.Count(LogChannel::Error), 1u) << path;
        const std::string& line = log.Lines().front().second;
        // The message has to name the file that was asked for, even in the Sum case, where the
        // depth runs out inside the content of Inner.
        EXPECT_NE(line.find(std::string(path) + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find("nested too deep"), std::string::npos) << line;
    }
}

// Scene files live under "Scenes/" and are loaded by their bare name, so "Boot" stands for
// "Scenes/Boot.json". The three files give a scene with settings, one with 20 root objects for
// loading in steps, and a small one with a nested child.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSample();
        env.assets.Write("Scenes/Boot.json", R"({"settings": {"fog": true},
            "objects": [{"name": "Boot", "components": [{"type": "Sample", "count": 1}]}]})");
        std::string objects;
        // The comma goes in front of every object but the first, since JSON allows none after the
        // last. The names run from Part0 to Part19.
        for (int i = 0; i < 20; ++i) objects += std::string(i ? "," : "") + "{\"name\": \"Part" + std::to_string(i) + "\"}";
        env.assets.Write("Scenes/PlayScene_1.json", "{\"objects\": [" + objects + "]}");
        env.assets.Write("Scenes/Game.json", R"({"objects": [{"name": "GameRoot", "children": [{"name": "Camera"}]}]})");
    }
    enginetest::TestEngine env;
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsDontDestroyObjects) {
    SceneManager& sm = env.engine->Scenes();
    Scene* boot = sm.LoadScene("Boot");
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(sm.GetActiveScene(), boot);
    EXPECT_EQ(boot->Settings()["fog"], true);
    GameObject* kept = GameObject::Create("UIRoot");
    GameObject::DontDestroyOnLoad(kept);
    // A Ref turns false once its object is destroyed, so it can be tested after the unload, when a
    // plain pointer would dangle.
    Ref<GameObject> bootObject = GameObject::Find("Boot");
    ASSERT_TRUE(bootObject);

    // With no mode given the load replaces what is there. The operation moves on only as frames
    // run, so the wait below has to step the engine.
    auto op = sm.LoadSceneAsync("Game");
    while (!op->isDone) env.Frames(1);
    EXPECT_FALSE(bootObject) << "the boot scene was unloaded";
    EXPECT_EQ(sm.GetActiveScene()->Name(), "Game");
    // The kept object lives in a scene of its own that this count leaves out.
    EXPECT_EQ(sm.SceneCount(), 1u);
    EXPECT_EQ(GameObject::Find("UIRoot"), kept);
    EXPECT_NE(GameObject::Find("GameRoot/Camera"), nullptr);
}

TEST_F(SceneTest, AdditiveAsyncLoadAndUnloadReportProgress) {
    SceneManager& sm = env.engine->Scenes();
    sm.LoadScene("Game");
    // At 5 objects a frame the 20 objects of PlayScene_1 are spread over several frames, so there
    // is progress to watch between start and end.
    sm.SetObjectsPerFrame(5);
    std::vector<std::pair<std::string, LoadSceneMode>> loadedEvents;
    // Set after the first load, so the list records the additive load alone.
    sm.sceneLoaded = [&](Scene* s, LoadSceneMode m) { loadedEvents.emplace_back(s->Name(), m); };

    auto op = sm.LoadSceneAsync("PlayScene_1", LoadSceneMode::Additive);
    // Has to be set before the next frame runs, or the scene could activate as soon as its objects
    // are built.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Takes ten samples, one per frame. Building 20 objects at 5 a frame leaves time for the value
    // to settle at 0.9.
    for (int i = 0; i < 20 && progress.size() < 10; ++i) {
        env.Frames(1);
        progress.push_back(op->progress);
        EXPECT_EQ(GameObject::Find("Part0"), nullptr) << "objects appear only at activation";
    }
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f) << "held at 0.9 until activation is allowed";
    EXPECT_FALSE(op->isDone);

    bool completed = false;
    op->completed = [&](AsyncOperation&) { completed = true; };
    // The objects are already built, so a single frame is enough to activate them, set isDone and
    // call `completed`.
    op->allowSceneActivation = true;
    env.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(sm.SceneCount(), 2u);
    EXPECT_EQ(sm.GetActiveScene()->Name(), "Game") << "an additive load keeps the active scene";
    EXPECT_NE(GameObject::Find("Part19"), nullptr);
    ASSERT_EQ(loadedEvents.size(), 1u);
    EXPECT_EQ(loadedEvents[0].second, LoadSceneMode::Additive);

    Ref<GameObject> part = GameObject::Find("Part3");
    auto unload = sm.UnloadSceneAsync("PlayScene_1");
    ASSERT_NE(unload, nullptr);
    // The unload is only queued at this point. The objects go during the next frame, which is when
    // the Ref to Part3 turns false.
    EXPECT_FALSE(unload->isDone);
    env.Frames(1);
    EXPECT_TRUE(unload->isDone);
    EXPECT_FALSE(part);
    EXPECT_EQ(sm.SceneCount(), 1u);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

TEST_F(SceneTest, BadSceneFilesFailCleanly) {
    // The bad value is the name itself, so the error path reads "root.name" and does not start
    // from an object's name.
    env.assets.Write("Scenes/Broken.json", "{\"objects\": [ {\"name\": 1} ]}");
    env.assets.Write("Scenes/Junk.json", "not json");
    LogCapture log;
    EXPECT_EQ(env.engine->Scenes().LoadScene("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.json: root.name: expected a string")) << log.Lines().back().second;
    EXPECT_EQ(env.engine->Scenes().LoadScene("Junk"), nullptr);
    EXPECT_TRUE(log.Contains("Junk.json: malformed JSON"));
    // Even for a scene that does not exist the call hands back an operation. The failure shows in
    // the log and in the absent scene, not as a null result.
    auto op = env.engine->Scenes().LoadSceneAsync("Nowhere");
    env.Frames(2);
    EXPECT_TRUE(op->isDone) << "a failed load completes so waiters go on";
    EXPECT_TRUE(log.Contains("scene \"Nowhere\" not found"));
    EXPECT_EQ(env.engine->Scenes().GetSceneByName("Nowhere"), nullptr);
}

}  // namespace

namespace {

// Moves its object to the kept scene as it wakes, as a UI root does.
class KeepSelf : public Component {
public:
    // Takes the object out of the scene's roots while that scene is still waking them.
    void Awake() override { GameObject::DontDestroyOnLoad(GetGameObject()); }
};
class CountStarts : public Component {
public:
    // Shared by all instances and kept for the life of the process, so a test has to set it to
    // zero before it loads anything.
    static inline int starts = 0;
    void Start() override { ++starts; }
};

// When Root leaves the list during its Awake, Next slides from position 1 to 0. A loop that simply
// went on to position 1 would then reach Last and never wake Next, and the count of starts would
// be 1, not 2.
TEST(SceneActivation, AnAwakeMovingItsObjectAwayDoesNotSkipTheNextRoot) {
    enginetest::TestEngine env;
    ComponentRegistry::Instance().Register<KeepSelf>("KeepSelf");
    ComponentRegistry::Instance().Register<CountStarts>("CountStarts");
    env.assets.Write("Scenes/Boot.json", R"({"objects": [
        {"name": "Root", "components": [{"type": "KeepSelf"}]},
        {"name": "Next", "components": [{"type": "CountStarts"}]},
        {"name": "Last", "components": [{"type": "CountStarts"}]}]})");
    CountStarts::starts = 0;
    ASSERT_NE(env.engine->Scenes().LoadScene("Boot"), nullptr);
    // Gives the two counting components a frame in which their Start can run.
    env.Frames(1);
    EXPECT_EQ(CountStarts::starts, 2);
    EXPECT_EQ(GameObject::Find("Root")->GetScene(), env.engine->Scenes().DontDestroyScene());
    EXPECT_TRUE(GameObject::Find("Next")->ActiveInHierarchy());
}

}  // namespace

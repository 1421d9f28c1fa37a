/*
 * Runs the object model against a live test engine and compares the outcome with exact expected
 * results. The frame-order tests attach a component that appends "name.call" strings to a vector
 * owned by the fixture, step the engine by chosen frame lengths and compare the whole list, so a
 * missing, extra or reordered call fails. The other tests build small hierarchies to check handles
 * after destruction, lookups by name and path, transform arithmetic and component searches.
 * Objects are created through static calls that take no engine, so the tests that use them set up
 * a TestEngine first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "TestEngine.h"

using namespace engine;

namespace {

// Points at the running fixture's vector and does not own it. It is a global because
// AddComponent<Recorder>() passes no arguments to the component. While it is null, Record drops
// the call.
std::vector<std::string>* g_calls = nullptr;

// Records every life call with its object's name.
class Recorder : public Component {
public:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* what) {
        if (g_calls) g_calls->push_back(GetGameObject()->Name() + "." + what);
    }
};

// Overrides nothing, so it serves as a distinct type to add, look up and destroy.
class NoUpdate : public Component {};

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    // TearDown runs before the fixture's members are destroyed, so calls made while env shuts down
    // find a null pointer and are not recorded.
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    enginetest::TestEngine env;
};

TEST_F(FrameOrderTest, LifeCallsRunInEngineOrder) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent; Start is held back until the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));

    calls.clear();
    // One frame of 0.02 s = exactly one fixed step.
    env.engine->Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

    calls.clear();
    // Both toggles take effect at once, without a frame between them, and repeat neither Awake nor
    // Start.
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));

    calls.clear();
    GameObject::Destroy(a);
    EXPECT_TRUE(calls.empty()) << "destroy is deferred to the end of the frame";
    // 0.001 s is too short to reach another 0.02 s fixed step, so no FixedUpdate is expected. The
    // doomed object still gets its Update and LateUpdate, and OnDisable comes before OnDestroy.
    env.engine->Step(0.001f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(FrameOrderTest, InactiveObjectAwakesOnFirstActivationAndDisabledComponentGetsNoUpdate) {
    GameObject* parent = GameObject::Create("P");
    // The parent is inactive before the child exists, so the recorder is added to an object that
    // is inactive in the hierarchy and even Awake has to wait.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    auto* rec = child->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));

    // Disabled before any frame has run, so the component is awake but has not started.
    rec->SetEnabled(false);
    EXPECT_EQ(calls.back(), "C.OnDisable");
    calls.clear();
    env.Frames(1);
    EXPECT_TRUE(calls.empty()) << "a disabled component gets no per-frame calls";
    EXPECT_FALSE(rec->HasStarted()) << "Start waits until the component is enabled";
    rec->SetEnabled(true);
    // Drops the OnEnable that SetEnabled(true) just recorded, so that the first entry left is the
    // one from the frame.
    calls.clear();
    env.Frames(1);
    EXPECT_EQ(calls.front(), "C.Start");
}

TEST_F(FrameOrderTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        void Update() override {
            if (!spawned) {
                spawned = true;
                // Adds an object while the engine is in the middle of its Update pass. Awake and
                // OnEnable run at once, but B gets neither Update nor LateUpdate in this frame.
                GameObject::Create("B")->AddComponent<Recorder>();
            }
        }
        // Limits the spawn to the first frame; without it the second frame would add another B and
        // its calls to the list.
        bool spawned = false;
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    env.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
    calls.clear();
    env.Frames(1);
    // The second 1/60 s frame crosses the first 0.02 s fixed step.
    EXPECT_EQ(calls, (std::vector<std::string>{"B.Start", "B.FixedUpdate", "B.Update", "B.LateUpdate"}));
}

TEST(ObjectModel, WeakHandlesReadNullAfterDeferredDestroy) {
    enginetest::TestEngine env;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    auto* comp = child->AddComponent<NoUpdate>();
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<NoUpdate> compRef = comp;

    // Destroying the parent takes the child and the child's component with it, which is why all
    // three handles read null after the frame.
    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    EXPECT_TRUE(parentRef->IsDestroyPending());
    env.Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_TRUE(parentRef.IsDestroyed());
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);

    // Destroying one component keeps the object.
    GameObject* holder = GameObject::Create("Holder");
    Ref<NoUpdate> single = holder->AddComponent<NoUpdate>();
    GameObject::Destroy(single.Get());
    env.Frames(1);
    EXPECT_FALSE(single);
    EXPECT_EQ(holder->GetComponent<NoUpdate>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(holder));

    // Delayed destroy waits for game time.
    Ref<GameObject> later = GameObject::Create("Later");
    GameObject::Destroy(later.Get(), 0.5f);
    // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s delay; the 10 after that bring it to 0.6
    // s.
    env.Frames(20, 0.02f);
    EXPECT_TRUE(later);
    env.Frames(10, 0.02f);
    EXPECT_FALSE(later);
}

TEST(ObjectModel, FindIsCaseInsensitiveReachesInactiveObjectsAndFollowsPaths) {
    enginetest::TestEngine env;
    GameObject* root = GameObject::Create("Thief");
    GameObject* body = GameObject::Create("Body", root->GetTransform());
    GameObject* inner = GameObject::Create("Body_Thief", body->GetTransform());
    // With both ancestors switched off, every lookup below has to pass through inactive objects.
    body->SetActive(false);
    root->SetActive(false);

    Transform* t = root->GetTransform();
    EXPECT_EQ(t->Find("body/BODY_THIEF"), inner->GetTransform());
    EXPECT_EQ(t->Find("Body/Body_Thief"), inner->GetTransform());
    EXPECT_EQ(t->Find("Body_Thief"), nullptr) << "Find walks a path of direct children";
    EXPECT_EQ(t->FindDeep("body_thief"), inner->GetTransform());
    EXPECT_EQ(t->Find("Body/Missing"), nullptr);

    // A bare name matches at any depth, while a name with slashes is a path from a root object,
    // with or without a leading slash.
    EXPECT_EQ(GameObject::Find("BODY_THIEF"), inner);
    EXPECT_EQ(GameObject::Find("thief/body/body_thief"), inner);
    EXPECT_EQ(GameObject::Find("/Thief/Body"), body);
    EXPECT_EQ(GameObject::Find("Nobody"), nullptr);

    // Objects kept across scene loads are found too.
    GameObject* kept = GameObject::Create("KeptRoot");
    GameObject::DontDestroyOnLoad(kept);
    env.engine->Scenes().CreateScene("Other");
    EXPECT_EQ(GameObject::Find("keptroot"), kept);
}

TEST(ObjectModel, ParentingKeepsWorldOrLocalPlacementAndSiblingOrder) {
    enginetest::TestEngine env;
    GameObject* a = GameObject::Create("A");
    a->GetTransform()->SetLocalPosition({10, 0, 0});
    a->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    a->GetTransform()->SetLocalScale({2, 2, 2});

    GameObject* b = GameObject::Create("B");
    // Relative to A the offset is (0, 0, 5). World +z is A's local -x, which gives -5, and
    // dividing by the scale of 2 gives the -2.5 expected below.
    b->GetTransform()->SetPosition({10, 0, 5});
    b->GetTransform()->SetParent(a->GetTransform(), true);
    EXPECT_TRUE(math::NearlyEqual(b->GetTransform()->Position(), {10, 0, 5}));
    // 90 degrees about y maps local +x to world -z; scale 2 halves the local offset.
    EXPECT_TRUE(math::NearlyEqual(b->GetTransform()->LocalPosition(), {-2.5f, 0, 0}))
        << b->GetTransform()->LocalPosition().x << " " << b->GetTransform()->LocalPosition().z;

    GameObject* c = GameObject::Create("C");
    c->GetTransform()->SetLocalPosition({1, 0, 0});
    c->GetTransform()->SetParent(a->GetTransform(), false);
    EXPECT_TRUE(math::NearlyEqual(c->GetTransform()->LocalPosition(), {1, 0, 0}));
    // Here the local offset is kept, so the world position changes: (1, 0, 0) scaled by 2 and
    // turned becomes (0, 0, -2), and adding A's (10, 0, 0) gives (10, 0, -2).
    EXPECT_TRUE(math::NearlyEqual(c->GetTransform()->Position(), {10, 0, -2}));

    EXPECT_EQ(a->GetTransform()->GetChild(0), b->GetTransform());
    c->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(a->GetTransform()->GetChild(0), c->GetTransform());
    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 1);

    // Moving the parent moves the children.
    a->GetTransform()->SetPosition({0, 0, 0});
    EXPECT_TRUE(math::NearlyEqual(c->GetTransform()->Position(), {0, 0, -2}));

    // Parenting under an inactive parent deactivates; the hierarchy flag follows.
    a->SetActive(false);
    GameObject* d = GameObject::Create("D");
    d->GetTransform()->SetParent(a->GetTransform());
    // The object's own flag stays set; only the combined state changes, so D would become active
    // again along with A.
    EXPECT_TRUE(d->ActiveSelf());
    EXPECT_FALSE(d->ActiveInHierarchy());

    // A cycle is refused.
    LogCapture log;
    // C is already a child of A, so this call would close a loop. It leaves A as a root and logs
    // an error.
    a->GetTransform()->SetParent(c->GetTransform());
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "descendant"));
}

TEST(ObjectModel, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3{0, 0, 0}, Vec3{0, 90, 0}, Vec3{30, 45, 60}, Vec3{10, 200, 350}, Vec3{300, 10, 20}}) {
        Vec3 back = math::ToEuler(math::FromEuler(e));
        Quat q1 = math::FromEuler(e), q2 = math::FromEuler(back);
        // Compares rotations, not angles, because different Euler triples can describe the same
        // rotation. The absolute value is needed because q and -q are also the same rotation, with
        // a dot product of -1.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    // Yaw of 90 turns forward (+z) into +x.
    Vec3 f = math::FromEuler({0, 90, 0}) * Vec3(0, 0, 1);
    EXPECT_TRUE(glm::length(f - Vec3(1, 0, 0)) < 1e-5f);
}

TEST(ObjectModel, GetComponentVariantsAndLayers) {
    enginetest::TestEngine env;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    child->AddComponent<NoUpdate>();
    child->SetActive(false);
    // The search skips inactive objects unless true is passed.
    EXPECT_EQ(root->GetComponentInChildren<NoUpdate>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<NoUpdate>(true), nullptr);
    // The two results are the root's own Transform and the child's, so the search includes the
    // object it starts from. The parent search below does too.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 2u);
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->GetTransform());

    LogCapture log;
    // 32 is out of range and leaves the layer at 0, while 31 is accepted below.
    root->SetLayer(32);
    EXPECT_EQ(root->Layer(), 0);
    root->SetLayerRecursively(31);
    EXPECT_EQ(child->Layer(), 31);
}

}  // namespace

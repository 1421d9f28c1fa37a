/*
 * Checks three ways of keeping one reachable instance per type: a plain object, a component that
 * turns duplicates away, and a component whose latest waker takes over the registration. Static
 * counters last for the whole process, so tests that count use a type of their own. Component
 * tests keep a TestEngine alive throughout, and they run a frame after a Destroy before checking
 * what is left.
 */
#include <gtest/gtest.h>

#include "FoundationEngine.h"
#include "engine/core/GameObject.h"
#include "foundation/LogCapture.h"
#include "foundation/MonoSingleton.h"
#include "foundation/Singleton.h"

namespace singletontest {

struct Counted : game::Singleton<Counted> {
    Counted() { ++constructions; }
    static inline int constructions = 0;
};

// Init is counted per type, not per instance: the count stays at 1 through a rejected duplicate
// and through a later re-creation.
struct Manager : game::MonoSingleton<Manager> {
    void Init() override { ++inits; }
    static inline int inits = 0;
};

struct Other : game::MonoSingleton<Other> {
    void Init() override { ++inits; }
    static inline int inits = 0;
};

struct SceneThing : game::SingleMonoBase<SceneThing> {};

// These three types are used by the Find test alone. An earlier access elsewhere could leave an
// instance behind and break its first null checks.
struct Lazy : game::Singleton<Lazy> {};
struct Kept : game::MonoSingleton<Kept> {};
struct Placed : game::SingleMonoBase<Placed> {};

}  // namespace singletontest

namespace {

using namespace singletontest;

TEST(PlainSingleton, OneInstanceOneConstruction) {
    Counted& a = Counted::Instance();
    Counted& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    // An exact count holds only while no other test touches Counted.
    EXPECT_EQ(Counted::constructions, 1);
}

TEST(MonoSingletonTest, CreationDuplicatesAndRecreation) {
    foundationtest::TestEngine engine;
    game::LogCapture capture;

    Manager* first = Manager::GetOrCreate();
    ASSERT_NE(first, nullptr);
    // The trailing space is part of the object name, so a lookup by name has to include it.
    EXPECT_EQ(first->GetGameObject()->Name(), "singletontest::Manager(Singleton) ");
    EXPECT_EQ(Manager::inits, 1);
    EXPECT_EQ(Manager::GetOrCreate(), first);
    EXPECT_TRUE(capture.Contains("[Singleton] An instance of singletontest::Manager is needed in the scene, so "
                                 "'singletontest::Manager(Singleton) 'was created with DontDestroyOnLoad."));

    // A duplicate logs, removes only itself and leaves the registered one reachable.
    capture.Clear();
    engine::GameObject* other = engine::GameObject::Create("dup");
    other->AddComponent<Manager>();
    // The message is there before any frame has run, so the duplicate is detected while it is
    // being added. Its removal is checked after the next frame.
    EXPECT_TRUE(capture.Contains("Another instance of singletontest::Manager is already exist! Destroying self..."));
    engine.Frames(1);
    EXPECT_EQ(other->GetComponent<Manager>(), nullptr);
    EXPECT_EQ(Manager::GetOrCreate(), first);
    EXPECT_EQ(Manager::inits, 1);

    // Destroyed: the next access makes a new one without a second Init.
    engine::GameObject::Destroy(first->GetGameObject());
    engine.Frames(1);
    Manager* second = Manager::GetOrCreate();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), 0);
    EXPECT_EQ(Manager::inits, 1);
}

TEST(MonoSingletonTest, FindsAnInstanceAlreadyInTheScene) {
    foundationtest::TestEngine engine;
    engine::GameObject* placed = engine::GameObject::Create("Placed");
    Other* component = placed->AddComponent<Other>();
    EXPECT_EQ(Other::inits, 1);  // its own wake step initialised the type
    // Capture starts after the component was added, so an empty log means GetOrCreate found the
    // placed component and did not report making one.
    game::LogCapture capture;
    EXPECT_EQ(Other::GetOrCreate(), component);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(Other::inits, 1);
}

TEST(SingleMonoBaseTest, LastWakerRegisteredAndBareOneMadeWhenNone) {
    foundationtest::TestEngine engine;
    SceneThing* a = engine::GameObject::Create("a")->AddComponent<SceneThing>();
    SceneThing* b = engine::GameObject::Create("b")->AddComponent<SceneThing>();
    // Unlike MonoSingleton, a second component is not turned away here; b woke later and replaced
    // a.
    EXPECT_EQ(SceneThing::GetOrCreate(), b);
    engine::GameObject::Destroy(a->GetGameObject());
    engine.Frames(1);
    EXPECT_EQ(SceneThing::GetOrCreate(), b) << "only the registered one clears the registration";
    engine::GameObject::Destroy(b->GetGameObject());
    engine.Frames(1);
    SceneThing* made = SceneThing::GetOrCreate();
    ASSERT_NE(made, nullptr);
    // The bare type name, without the "(Singleton) " suffix that MonoSingleton adds.
    EXPECT_EQ(made->GetGameObject()->Name(), "singletontest::SceneThing");
}

// Find() answers what is there and never makes anything; only the creating getter does.
TEST(SingletonAccess, FindNeverCreates) {
    // Has to run before Instance(), which creates the object that Find then returns.
    EXPECT_EQ(Lazy::Find(), nullptr);
    Lazy& lazy = Lazy::Instance();
    EXPECT_EQ(Lazy::Find(), &lazy);

    foundationtest::TestEngine engine;
    EXPECT_EQ(Kept::Find(), nullptr);
    // A null from Find alone would not show that nothing was made, so the scene is also searched
    // for the name GetOrCreate would give.
    EXPECT_EQ(engine::GameObject::Find("singletontest::Kept(Singleton) "), nullptr);
    Kept* kept = Kept::GetOrCreate();
    EXPECT_EQ(Kept::Find(), kept);
    engine::GameObject::Destroy(kept->GetGameObject());
    engine.Frames(1);
    EXPECT_EQ(Kept::Find(), nullptr) << "gone with its object";

    EXPECT_EQ(Placed::Find(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("singletontest::Placed"), nullptr);
    Placed* placed = engine::GameObject::Create("placed")->AddComponent<Placed>();
    EXPECT_EQ(Placed::Find(), placed);
    // With a component already placed, the creating getter returns that one.
    EXPECT_EQ(Placed::GetOrCreate(), placed);
}

}  // namespace

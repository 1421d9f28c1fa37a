/*
 * Checks that trigger contacts between items and the runner stay balanced: an enter is followed by
 * one exit once the contact ends, and handlers on both sides hear it. ContactLog components record
 * the calls, and Steps advances one physics step per frame, so a change made between steps shows
 * up at the next one. The tests end contacts in many ways, reuse an item as a pool would, and let
 * handlers change the world while events are being delivered. A ContactCount of zero shows that no
 * pair is left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physicstest;

namespace {

class TriggerContactTest : public ::testing::Test, protected PhysicsEnv {};

TEST_F(TriggerContactTest, RunnerPassingAnItemEntersStaysAndExitsOnBothSides) {
    GameObject* item = Item("Money", {0, 0.5f, 5});
    auto* itemLog = item->Child(0)->AddComponent<ContactLog>();
    GameObject* runner = Runner({0, 0.5f, 0});
    auto* runnerLog = runner->AddComponent<ContactLog>();
    auto* script = runner->AddComponent<ScriptedXZ>();
    // At 0.4 m per step the overlap, from z = 4.2 to 5.8, lasts about four steps, enough for a
    // stay between enter and exit.
    script->speed = 20.f;

    Steps(30);  // 12 m: past the item

    for (ContactLog* log : {itemLog, runnerLog}) {
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(log->Count("TriggerExit"), 1);
        EXPECT_GE(log->Count("TriggerStay"), 1);
        EXPECT_EQ(log->Count("CollisionEnter"), 0);
    }
    // The log names the object that holds the collider, so the runner hears "Collider", the item's
    // child, and not "Money".
    EXPECT_EQ(runnerLog->order.front(), "TriggerEnter:Collider");
    EXPECT_EQ(itemLog->order.front(), "TriggerEnter:Runner");
}

// The boxes overlap by 0.8 m along z, but neither object has a Rigidbody, and without one no
// contact is reported.
TEST_F(TriggerContactTest, StaticCollidersAloneNeverTalk) {
    auto* a = Item("A", {0, 0, 0})->Child(0)->AddComponent<ContactLog>();
    SolidBox("Wall", {0, 0, 0.2f}, Vec3(1.f))->AddComponent<ContactLog>();
    Steps(3);
    EXPECT_TRUE(a->counts.empty());
}

// Whatever ends a contact, the exit comes at the next step and balances the enter.
struct Disruption {
    const char* name;
    std::function<void(GameObject& item, GameObject& runner)> apply;
    bool itemSideHearsExit;  // a destroyed item's own handlers are gone
};

// Does not use the fixture: PhysicsEnv finds its world through Engine::Instance(), and with TEST_F
// a second engine would be alive next to the one in fresh.
TEST(TriggerBalanceTest, EveryWayOfLeavingDeliversOneExit) {
    // Destroying just the collider component leaves the child and its log alive, so the item side
    // still hears the exit; destroying the whole item takes the log along.
    const Disruption cases[] = {
        {"deactivate item", [](GameObject& item, GameObject&) { item.SetActive(false); }, true},
        {"deactivate collider child", [](GameObject& item, GameObject&) { item.Child(0)->SetActive(false); }, true},
        {"disable collider", [](GameObject& item, GameObject&) { item.Child(0)->GetComponent<BoxCollider>()->SetEnabled(false); }, true},
        {"park item", [](GameObject& item, GameObject&) { item.GetTransform()->SetPosition(kParked); }, true},
        {"teleport runner", [](GameObject&, GameObject& runner) { runner.GetTransform()->SetPosition({0, 0, -500}); }, true},
        {"deactivate runner", [](GameObject&, GameObject& runner) { runner.SetActive(false); }, true},
        {"disable runner body", [](GameObject&, GameObject& runner) { runner.GetComponent<Rigidbody>()->SetEnabled(false); }, true},
        {"layers stop interacting", [](GameObject& item, GameObject&) {
             // The runner stays on layer 0, so ignoring the pair 0 and 9 ends this contact
             // although both colliders stay where they are.
             item.Child(0)->SetLayer(9);
             Physics::IgnoreLayerCollision(0, 9);
         }, true},
        {"destroy item", [](GameObject& item, GameObject&) { GameObject::Destroy(&item); }, false},
        {"destroy collider component", [](GameObject& item, GameObject&) { GameObject::Destroy(item.Child(0)->GetComponent<BoxCollider>()); }, true},
    };
    for (const Disruption& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsEnv fresh;
        GameObject* item = fresh.Item("Door", {0, 0.5f, 0});
        auto* itemLog = item->Child(0)->AddComponent<ContactLog>();
        GameObject* runner = fresh.Runner({0, 0.5f, 0});
        auto* runnerLog = runner->AddComponent<ContactLog>();
        fresh.Steps(2);
        ASSERT_EQ(runnerLog->Count("TriggerEnter"), 1);

        c.apply(*item, *runner);
        fresh.Steps(1);
        EXPECT_EQ(runnerLog->Count("TriggerExit"), 1);
        // The log of a destroyed item is gone by now, so itemLog must not be read in that case.
        if (c.itemSideHearsExit) {
            EXPECT_EQ(itemLog->Count("TriggerExit"), 1);
        }
        // Extra steps catch a late second exit or a new enter.
        fresh.Steps(3);
        EXPECT_EQ(runnerLog->Count("TriggerEnter"), 1) << "no re-entry after leaving";
        EXPECT_EQ(runnerLog->Count("TriggerExit"), 1);
        EXPECT_EQ(fresh.world.ContactCount(), 0u);
    }
}

TEST_F(TriggerContactTest, PooledItemReactivatedOrUnparkedEntersAgain) {
    GameObject* item = Item("Money", {0, 0.5f, 0});
    GameObject* runner = Runner({0, 0.5f, 0});
    auto* log = runner->AddComponent<ContactLog>();
    // Enter 1 comes here, exit 1 when deactivated, enter 2 when active again, exit 2 when parked
    // and enter 3 on return. The last contact stays open, hence 3 enters but 2 exits.
    Steps(1);
    item->SetActive(false);
    Steps(1);
    item->SetActive(true);
    Steps(1);
    item->GetTransform()->SetPosition(kParked);
    Steps(1);
    item->GetTransform()->SetPosition({0, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(log->Count("TriggerEnter"), 3);
    EXPECT_EQ(log->Count("TriggerExit"), 2);
}

// Item behaviour as the game writes it: collect on enter by parking itself, and clear a
// neighbour it shares the runner with.
class CollectOnEnter : public Component {
public:
    void OnTriggerEnter(Collider&) override {
        ++tally->enters;
        // The handler sits on the collider child, so the parent is moved to park the whole item.
        GetGameObject()->Parent()->GetTransform()->SetPosition(kParked);
        if (GameObject* n = neighbour.Get()) {
            if (destroyNeighbour) GameObject::Destroy(n);
            else n->SetActive(false);
        }
    }
    void OnTriggerExit(Collider&) override { ++tally->exits; }
    struct Tally {
        int enters = 0, exits = 0;
    };
    Ref<GameObject> neighbour;
    bool destroyNeighbour = true;
    Tally* tally = nullptr;  // outlives the items, one of which is destroyed
};

TEST(TriggerBalanceTest, HandlersMayParkDeactivateAndDestroyDuringDispatch) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroy neighbour" : "deactivate neighbour");
        PhysicsEnv fresh;
        GameObject* a = fresh.Item("A", {0, 0.5f, 0});
        GameObject* b = fresh.Item("B", {0.2f, 0.5f, 0});
        auto* collectA = a->Child(0)->AddComponent<CollectOnEnter>();
        auto* collectB = b->Child(0)->AddComponent<CollectOnEnter>();
        // Each item points at the other, so the result does not depend on which one is dispatched
        // first.
        collectA->neighbour = b;
        collectB->neighbour = a;
        collectA->destroyNeighbour = collectB->destroyNeighbour = destroy;
        CollectOnEnter::Tally tally;
        collectA->tally = collectB->tally = &tally;
        GameObject* runner = fresh.Runner({0, 0.5f, 0});
        auto* log = runner->AddComponent<ContactLog>();

        fresh.Steps(3);
        // Whichever item goes first collects and takes the other with it. A destroyed item
        // still enters the runner (it is in the world until the frame ends) but its own
        // handlers, going away, hear nothing; a deactivated one left the world before its turn.
        EXPECT_EQ(tally.enters, 1);
        EXPECT_EQ(tally.exits, 1);
        EXPECT_EQ(log->Count("TriggerEnter"), destroy ? 2 : 1);
        EXPECT_EQ(log->Count("TriggerExit"), log->Count("TriggerEnter"));
        EXPECT_EQ(fresh.world.ContactCount(), 0u);
    }
}

// Adds nothing but a type of its own, so one object can carry two different handler types.
class SecondHandler : public ContactLog {};

TEST_F(TriggerContactTest, EveryHandlerOnBothObjectsHearsTheEvent) {
    GameObject* item = Item("Money", {0, 0.5f, 0});
    auto* first = item->Child(0)->AddComponent<ContactLog>();
    auto* second = item->Child(0)->AddComponent<SecondHandler>();
    auto* onRoot = item->AddComponent<ContactLog>();
    GameObject* runner = Runner({0, 0.5f, 0});
    // Feet has no Rigidbody and counts as part of the runner's. The body's object hears events
    // from both colliders (2), Feet only its own (1). Two and not three also shows that the
    // runner's own colliders do not trigger each other.
    GameObject* feet = GameObject::Create("Feet", runner->GetTransform());
    feet->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* onBody = runner->AddComponent<ContactLog>();
    auto* onFeet = feet->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(first->Count("TriggerEnter"), 2) << "two runner colliders in the item";
    EXPECT_EQ(second->Count("TriggerEnter"), 2);
    EXPECT_TRUE(onRoot->counts.empty()) << "a static item's root has neither the collider nor a body";
    EXPECT_EQ(onBody->Count("TriggerEnter"), 2);
    EXPECT_EQ(onFeet->Count("TriggerEnter"), 1);
}

TEST_F(TriggerContactTest, FastRunnerDoesNotSkipAThinTrigger) {
    GameObject* door = Item("Door", {0, 0.5f, 3}, {5.f, 2.f, 0.05f});
    auto* log = door->Child(0)->AddComponent<ContactLog>();
    GameObject* runner = Runner({0, 0.5f, 0});
    // Door and runner are now both 0.05 m deep along z, so they overlap for only 0.1 m of travel,
    // a sixth of one step.
    runner->GetComponent<BoxCollider>()->SetSize({0.6f, 1.f, 0.05f});
    auto* script = runner->AddComponent<ScriptedXZ>();
    script->speed = 30.f;  // 0.6 m per step over a 5 cm door
    Steps(20);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
}

}  // namespace

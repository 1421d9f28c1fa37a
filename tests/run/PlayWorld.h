/*
 * Extends runtest::RunWorld so that tests drive game::Player and its magnet instead of the fake
 * runner. The inner world is constructed first; the constructor then installs the run parts, hands
 * a magnet to the controller and hooks in a runner template. A test calls Build, advances time
 * with Frames or calls Touch, and reads the outcome through the accessors. Hooks, random overrides
 * and autoplay are process-wide, so the destructor resets them for the next test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RunTestWorld.h"
#include "data/MyDataManager.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/core/Templates.h"
#include "run/ItemBehaviours.h"
#include "run/ItemLevel.h"
#include "run/LadderRoad.h"
#include "run/MagnetFunction.h"
#include "run/PlayHooks.h"
#include "run/Player.h"
#include "run/RunParts.h"

namespace playtest {

inline engine::Json Node(const std::string& name, engine::Json children = engine::Json::array(),
                         engine::Json components = engine::Json::array()) {
    return engine::Json{{"name", name}, {"children", std::move(children)}, {"components", std::move(components)}};
}

// The runner: a kinematic trigger body, five animated level models and a 60-row bill stack.
inline engine::Json RunnerTemplate() {
    engine::Json children = engine::Json::array();
    for (int i = 0; i <= 4; ++i)
        children.push_back(Node("Level" + std::to_string(i), engine::Json::array(), engine::Json::array({{{"type", "Animator"}}})));
    // The rows are named 1 to 60, each with children a and b, and go under Gold/Money; Money_1 is
    // a sibling of Money, not a row.
    engine::Json rows = engine::Json::array();
    for (int r = 1; r <= 60; ++r) rows.push_back(Node(std::to_string(r), engine::Json::array({Node("a"), Node("b")})));
    children.push_back(Node("Gold", engine::Json::array({Node("Money", rows), Node("Money_1")})));
    engine::Json components = engine::Json::array(
        {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
         {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.6, 1.8, 0.6}}}});
    return Node("Player", children, components);
}

// The real runner, magnet, ladder and item behaviours over the road and items of part one.
class PlayWorld {
public:
    PlayWorld() {
        engine::RegisterAnimationComponents();
        game::PlayHooks::Instance().Reset();
        // world is already constructed here, so the RunServices reset in its constructor comes
        // before Install and not after it.
        game::RunParts::Install();
        auto magnet = std::make_unique<game::MagnetFunction>();
        // The raw pointer is taken before the move empties the unique_ptr; it stays valid only
        // while the controller keeps this magnet.
        magnet_ = magnet.get();
        world.controller->m_MF = std::move(magnet);
        game::MyDataManager::SetChannel("default");
        runnerTemplate = std::make_shared<engine::ObjectTemplate>("Actor/Player", "<runner>", RunnerTemplate());
        // The lambda reads runnerTemplate when it is called, so a test may swap the template
        // before the runner is made. It captures this, so the hook must not outlive the world.
        game::PlayHooks::Instance().instantiateRunner = [this] { return engine::Templates::Instantiate(*runnerTemplate); };
        AddTriggerItems();
    }
    ~PlayWorld() {
        game::PlayHooks::Instance().Reset();
        game::ItemBehaviours::Instance().randomInt = nullptr;
        game::ItemBehaviours::Instance().randomFloat = nullptr;
        game::PlayerAI::SetAutoplay(false);
    }

    bool Build(const std::vector<std::string>& rows, int runSpeed = 1000, const std::string& levelup = "") {
        return world.Build(runtest::Chart(rows), runSpeed, levelup);
    }
    game::Player& Runner() { return *game::Player::Current(); }
    game::Map& MapData() { return *world.controller->m_Map; }
    game::MagnetFunction& Magnet() { return *magnet_; }
    // Gives the first item of the kind in list order, or null when there is none; Touch takes a
    // reference, so check first.
    game::Item* First(int kind) {
        auto items = world.ItemsOf(kind);
        return items.empty() ? nullptr : items.front();
    }
    // Runs the item's enter handling directly, with no colliders having to meet.
    void Touch(game::Item& item) { game::ItemFunction::Instance().TirggerEnter(item); }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) world.engine->Step(dt);
    }

    // Must stay declared before wins: members are initialised in this order, and wins binds to
    // world.flow.
    runtest::RunWorld world;
    std::shared_ptr<engine::ObjectTemplate> runnerTemplate;
    // Wins the end sequence reported to the run's flow.
    int& wins = world.flow.wins;

private:
    game::MagnetFunction* magnet_ = nullptr;  // owned by the controller

    // Money items that the runner's body picks up through the physics triggers.
    void AddTriggerItems() {
        auto& library = world.engine->TemplateCache();
        // The trigger box sits on a Collider child, not on the item's root; the Collider nodes
        // RunWorld makes carry no components.
        engine::Json collider = Node("Collider", engine::Json::array(),
                                     engine::Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.8, 1, 0.8}}}}));
        library.Add("Item/Money3", Node("Money3", engine::Json::array({collider})));
    }
};

}  // namespace playtest

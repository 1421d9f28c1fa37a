// The shipped content: every template and scene object the run looks up by path or name,
// instantiated from assets/ and checked against what the run code expects of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "run/GameComponents.h"

using namespace engine;

namespace {

// What a looked-up child must carry.
enum class Needs { Object, Trigger, Text, OutlinedText, Mesh, Sprite, Renderer3Slots, Rows60x2, Bones, Animated, VCam };

// One row of the table below, run as one test. A row built from two strings keeps Needs::Object,
// which asks only that the child exists; an empty childPath stands for the template's root.
struct ChildCase {
    std::string templatePath;
    std::string childPath;
    Needs needs = Needs::Object;
};

// googletest finds this overload by the parameter's namespace and prints it beside a case, so a
// failure names the template and child instead of dumping the struct's bytes.
void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.templatePath << " : " << c.childPath; }

// Shortens the numbered child names built throughout the tables.
std::string N(int i) { return std::to_string(i); }

// The table: template paths and the child paths the run code finds in them.
std::vector<ChildCase> ChildTable() {
    std::vector<ChildCase> t;
    // Takes both strings by value and moves them into the row, so literals and joined strings cost
    // no second copy. Leaving out the third argument makes an existence-only row.
    auto add = [&](std::string path, std::string child, Needs needs = Needs::Object) {
        t.push_back({std::move(path), std::move(child), needs});
    };
    // Runner: five level models, their hair and skin renderers, the two bill stacks.
    for (int i = 0; i <= 4; ++i) add("Actor/Player", "Level" + N(i), Needs::Animated);
    // The hair sits at a different path per model: levels 0 to 2 share this one, while level 3
    // hangs it from the head bone and level 4 uses its own geometry group. Moving a mesh in one
    // model therefore means changing only its own row.
    for (int i = 0; i <= 2; ++i) add("Actor/Player", "Level" + N(i) + "/geo/congnhan_2/hair_congnhan", Needs::Mesh);
    add("Actor/Player", "Level3/Root_M/Spine1_M/Chest_M/Neck_M/Head_M/HeadEnd_M/hair_1", Needs::Mesh);
    add("Actor/Player", "Level4/geo/boss_5/hair_boss", Needs::Mesh);
    add("Actor/Player", "Level4/geo/boss_5/body_boss", Needs::Mesh);
    add("Actor/Player", "Level1/geo/congnhan_2/body_congnhan", Needs::Mesh);
    // Only levels 2 and 3 are asked for three material slots and for separate shoe meshes; the
    // body rows of levels 1 and 4 need just a renderer.
    for (int level : {2, 3}) {
        add("Actor/Player", "Level" + N(level) + "/geo/congnhan_2/body_congnhan", Needs::Renderer3Slots);
        add("Actor/Player", "Level" + N(level) + "/Root_M/Hip_L/Knee_L/Ankle_L/Toes_L/ToesEnd_L/nhanvienshoe_L", Needs::Mesh);
        add("Actor/Player", "Level" + N(level) + "/Root_M/Hip_R/Knee_R/Ankle_R/Toes_R/ToesEnd_R/nhanvienshoe_R", Needs::Mesh);
    }
    // The same five objects as the Animated rows, listed again because a row carries one need. A
    // missing bone and a broken animator then fail as separate tests.
    for (int i = 0; i <= 4; ++i) add("Actor/Player", "Level" + N(i), Needs::Bones);
    add("Actor/Player", "Gold/Money", Needs::Rows60x2);
    add("Actor/Player", "Gold/Money_1", Needs::Rows60x2);

    // Road tile: 20 cells, two border groups of four pieces.
    for (int i = 1; i <= 20; ++i) add("Road/Road", N(i));
    // Makes eight rows, from "BianKuang1/1" to "BianKuang2/4".
    for (const char* group : {"BianKuang1", "BianKuang2"})
        for (int i = 1; i <= 4; ++i) add("Road/Road", std::string(group) + "/" + N(i), Needs::Mesh);

    // End ladder: 20 stairs, four landings, six car points on the castle.
    for (int k = 1; k <= 20; ++k) add("Road/LadderRoad", "Ending_Finish/Ending_Finish/Dress_Finish(Clone)/stair" + N(k));
    for (int j = 1; j <= 4; ++j) add("Road/LadderRoad", "Level" + N(j));
    for (int i = 1; i <= 6; ++i) add("Road/LadderRoad", "Level4/Building/Castle/Car/Car" + N(i));

    // Items: the trigger child of every kind (none for the end brick and the door sign).
    for (const char* name : {"Money1", "Money2", "Money3", "Money4", "Money5", "Money6", "Money7", "Money8", "Money9",
                             "Box", "Jerrican", "Barrier", "Saw", "Tax", "Hair", "Drop2", "Drop3", "GamblingMachine",
                             "Magnet", "Drop_Special1", "Drop_Special2", "Trap", "Stairs", "Stairs2", "ElevatorStair",
                             "RoadSign", "RoadSign2", "Swing"})
        add(std::string("Item/") + name, "Collider", Needs::Trigger);
    // These two items keep their trigger deeper in the hierarchy and under another name than
    // "Collider", so they can't join the list above.
    add("Item/SawLong", "HalfPathSaw/Saw/Saw", Needs::Trigger);
    add("Item/Body_Thief", "Body/Body_Thief", Needs::Trigger);
    // Doors: the text, the three percentage pictures, the twelve special pictures.
    for (const char* door : {"Item/Drop2", "Item/Drop3"}) {
        add(door, "Text", Needs::OutlinedText);
        for (int i = 1; i <= 3; ++i) add(door, "Door_picture" + N(i));
    }
    // Two doors with twelve pictures each give 24 rows, and the pictures are direct children named
    // "1" to "12".
    for (const char* door : {"Item/Drop_Special1", "Item/Drop_Special2"})
        for (int i = 1; i <= 12; ++i) add(door, N(i));
    add("Item/DropSign", "Text", Needs::Text);
    add("Item/Hair", "Hair/HairShop", Needs::Sprite);
    add("Item/Hair", "Hair/HairShopTap", Needs::Sprite);
    add("Item/Hair", "Hair/HairShopTap/Text", Needs::Text);
    for (int i = 1; i <= 5; ++i) add("Item/Stairs", "Stair/01/Stair_money/" + N(i));
    // Stairs2 has two flights of thirteen steps, and the parent node differs between them:
    // "Stair_money" in the first, "Stair" in the second.
    for (int i = 1; i <= 13; ++i) {
        add("Item/Stairs2", "Stair/01/Stair_money/" + N(i));
        add("Item/Stairs2", "Stair/02/Stair/" + N(i));
    }
    add("Item/Swing", "Swing/LargeSwing/Swing/Pivot/Seat");
    add("Item/Swing", "Swing/LargeSwing/Swing/Pivot/Seat/Seat/SitPoint");
    // The empty path makes Child() hand back the root, so this row checks only that the template
    // loads.
    add("Item/LadderMoney", "");
    return t;
}

// Gives each test its own engine over the real assets. The constructor also registers the game's
// components, so both are in place before a test body instantiates a template or loads a scene.
struct ContentEngine {
    std::unique_ptr<Engine> engine;
    ContentEngine() {
        EngineConfig config;
        config.roots = ResourceRoots::Defaults();  // the source tree's assets/
        // Persistent data is pointed at a folder under the system's temp directory, which keeps it
        // apart from the asset tree.
        config.roots.persistentData = std::filesystem::temp_directory_path() / "content-templates-test";
        // A fixed seed starts every engine here from the same random state, so a failure can be
        // repeated.
        config.randomSeed = 7;
        engine = std::make_unique<Engine>(config);
        game::RegisterGameComponents();
    }
};

// Finds a descendant by its slash-separated path below root. An empty path returns root itself and
// a path that leads nowhere returns null, so callers check the result before using it. The root is
// dereferenced unchecked and must not be null.
GameObject* Child(GameObject* root, const std::string& path) {
    if (path.empty()) return root;
    Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

// The fixture is built anew for every row, so objects made for one case are not carried into the
// next through env.
class ContentChildTest : public ::testing::TestWithParam<ChildCase> {
protected:
    ContentEngine env;
};

// Instantiates the row's template, finds the child, then checks what the row needs. The order
// matters: a failed ASSERT leaves the test body at once, so the later dereferences of root and
// child are reached only when both exist.
TEST_P(ContentChildTest, TemplateHoldsTheChild) {
    const ChildCase& c = GetParam();
    GameObject* root = Templates::Instantiate(c.templatePath);
    ASSERT_NE(root, nullptr) << "template " << c.templatePath << " does not load";
    GameObject* child = Child(root, c.childPath);
    ASSERT_NE(child, nullptr) << c.templatePath << " has no \"" << c.childPath << "\"";
    switch (c.needs) {
        case Needs::Object:
            break;
        case Needs::Trigger: {
            auto* box = child->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr) << "no box collider on the trigger child";
            EXPECT_TRUE(box->IsTrigger());
            // Layer 27 passes and layer 28 fails. A trigger moved to a higher layer would still
            // load and still be a trigger, so only this line would notice.
            EXPECT_LT(child->Layer(), 28) << "items react to layers 0..27 only";
            break;
        }
        case Needs::Text:
            EXPECT_NE(child->GetComponent<TextMesh>(), nullptr);
            break;
        case Needs::OutlinedText: {
            auto* text = child->GetComponent<TextMesh>();
            ASSERT_NE(text, nullptr);
            // The material has to exist before it can be asked for the colour, hence an ASSERT
            // here and an EXPECT after it.
            ASSERT_NE(text->SharedMaterial(), nullptr);
            EXPECT_TRUE(text->SharedMaterial()->HasColor("_OutlineColor")) << "the door outline colour goes there";
            break;
        }
        case Needs::Mesh:
            EXPECT_NE(child->GetComponent<MeshRenderer>(), nullptr);
            break;
        case Needs::Sprite:
            EXPECT_NE(child->GetComponent<SpriteRenderer>(), nullptr);
            break;
        case Needs::Renderer3Slots: {
            auto* r = child->GetComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr);
            // Slots count from 0, so slot 2 exists only when the renderer has at least three
            // materials. More than three is accepted.
            EXPECT_GE(r->SharedMaterials().size(), 3u) << "skins replace material slot 2";
            break;
        }
        case Needs::Rows60x2:
            // Rows are found by name, from "1" to "60", and each must have exactly two children,
            // which makes 120 bills in a stack.
            for (int row = 1; row <= 60; ++row) {
                GameObject* r = Child(child, N(row));
                ASSERT_NE(r, nullptr) << "row " << row;
                EXPECT_EQ(r->Children().size(), 2u) << "row " << row << " holds two bills";
            }
            // Closes the range from above: a stack that grew to 61 rows would pass the loop but
            // fail here.
            EXPECT_EQ(Child(child, "61"), nullptr);
            break;
        case Needs::Bones:
            // Paths start at the level model, not at the runner, because child is already "Level0"
            // to "Level4". All four are checked even when one is missing, since EXPECT does not
            // stop the loop.
            for (const char* bone : {"Root_M/Hip_L/Knee_L", "Root_M/Hip_R/Knee_R", "Root_M/Spine1_M/Chest_M/Shoulder_L/Elbow_L",
                                     "Root_M/Spine1_M/Chest_M/Shoulder_R/Elbow_R"})
                EXPECT_NE(Child(child, bone), nullptr) << bone;
            break;
        case Needs::Animated: {
            auto* animator = child->GetComponent<Animator>();
            ASSERT_NE(animator, nullptr);
            ASSERT_NE(animator->Controller(), nullptr);
            const auto* ctl = animator->Controller();
            struct P { const char* name; ParameterType type; };
            // Both name and type must match. A "Happy" declared as another type than a trigger
            // would be found, yet fail the type comparison.
            for (P p : {P{"State", ParameterType::Int}, P{"Happy", ParameterType::Trigger}, P{"StrollIndex", ParameterType::Float}}) {
                int i = ctl->FindParameter(p.name);
                // A negative index means the parameter was not found. This must stop the test,
                // because the cast to size_t below would turn -1 into a huge index into
                // Parameters().
                ASSERT_GE(i, 0) << p.name;
                EXPECT_EQ(ctl->Parameters()[static_cast<size_t>(i)].type, p.type) << p.name;
            }
            // States refer to their poses by name, so a renamed pose breaks the link without
            // touching the controller. Walking all the states catches this even for those that no
            // test plays.
            for (const auto& state : ctl->States())
                EXPECT_NE(PoseLibrary::Instance().Find(state.pose), nullptr) << "state " << state.name << " pose " << state.pose;
            break;
        }
        // ChildTable makes no row with this need. Virtual cameras are scene objects, and
        // ContentSceneTest checks them.
        case Needs::VCam:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, ContentChildTest, ::testing::ValuesIn(ChildTable()));

// Road-tile cells: the code puts each cell at (0, raise, 0), so the cells sit at the tile's
// origin and their geometry carries the lane and row; cell n = 5 x row + lane, row 0 the far end.
TEST(ContentRoad, CellsSitAtTheOriginAndCoverTheirLaneAndRow) {
    ContentEngine env;
    GameObject* tile = Templates::Instantiate("Road/Road");
    ASSERT_NE(tile, nullptr);
    // Worked through for n = 7: row is 6 / 5 = 1 and lane is 6 % 5 + 1 = 2, so the collider's
    // centre must lie at x = 2 - 3 = -1 and z = 1.5 - 1 = 0.5. The corners are cell 1 at (-2, 1.5)
    // and cell 20 at (2, -1.5).
    for (int n = 1; n <= 20; ++n) {
        GameObject* cell = Child(tile, N(n));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetTransform()->LocalPosition(), Vec3(0.f)) << "cell " << n;
        auto colliders = cell->GetComponentsInChildren<BoxCollider>();
        ASSERT_FALSE(colliders.empty()) << "the runner stands on cell " << n;
        // Only the first collider found under the cell is measured. World bounds can be compared
        // with tile offsets because the test leaves the tile where it was instantiated.
        Aabb b = colliders.front()->WorldBounds();
        int row = (n - 1) / 5, lane = (n - 1) % 5 + 1;
        EXPECT_NEAR((b.min.x + b.max.x) / 2, lane - 3.f, 0.01f) << "cell " << n;
        EXPECT_NEAR((b.min.z + b.max.z) / 2, 1.5f - row, 0.01f) << "cell " << n;
        EXPECT_NEAR(b.max.y, 0.f, 0.01f) << "road surface at the tile's height";
        // The surface has to be solid, as a trigger would not hold the runner up.
        EXPECT_FALSE(colliders.front()->IsTrigger());
    }
}

// The end ladder's geometry: stair k tops out 1.183 k up and ends 1.68 k ahead, and the top
// landing stands where the ladder puts it for multiplier 20.
TEST(ContentRoad, LadderStairsRiseAndRunAsTheLadderClimbs) {
    ContentEngine env;
    GameObject* ladder = Templates::Instantiate("Road/LadderRoad");
    ASSERT_NE(ladder, nullptr);
    // Stair 1 must top out at y 1.183 and end at z 1.68; stair 20 at y 23.66 and z 33.6. The
    // offset lives in the geometry, since each stair's own position must be zero. Changing either
    // step size means changing the assets and these constants together.
    for (int k = 1; k <= 20; ++k) {
        GameObject* stair = Child(ladder, "Ending_Finish/Ending_Finish/Dress_Finish(Clone)/stair" + N(k));
        ASSERT_NE(stair, nullptr);
        EXPECT_EQ(stair->GetTransform()->LocalPosition(), Vec3(0.f)) << "stairs sink by their local y";
        auto colliders = stair->GetComponentsInChildren<BoxCollider>();
        ASSERT_FALSE(colliders.empty()) << "stair " << k;
        Aabb b = colliders.front()->WorldBounds();
        EXPECT_NEAR(b.max.y, 1.183f * k, 0.01f) << "stair " << k;
        EXPECT_NEAR(b.max.z, 1.68f * k, 0.01f) << "stair " << k;
    }
    GameObject* top = Child(ladder, "Level4");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->ActiveSelf());
    Vec3 p = top->GetTransform()->LocalPosition();
    // With 20 stairs this gives 23.66 - 0.55 = 23.11, so the landing's origin lies 0.55 below the
    // top of the last stair, while its z equals that stair's far end.
    EXPECT_NEAR(p.y, 1.183f * 20 - 0.55f, 0.01f);
    EXPECT_NEAR(p.z, 1.68f * 20, 0.01f);
}

// Checks the runner's physics body on the template's root, not on a level model, and then that the
// first row of the "Gold/Money" stack starts hidden.
TEST(ContentActor, RunnerHasABodyAndStartsWithNoBills) {
    ContentEngine env;
    GameObject* runner = Templates::Instantiate("Actor/Player");
    ASSERT_NE(runner, nullptr);
    EXPECT_NE(runner->GetComponent<Rigidbody>(), nullptr);
    auto* body = runner->GetComponent<BoxCollider>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsTrigger());
    EXPECT_LT(runner->Layer(), 28);
    Aabb b = body->WorldBounds();
    // The box must reach about 1.1 below the runner's origin, so that a runner made at y 1.1 has
    // its underside at road height. The tolerance lets the bottom lie between -1.16 and -1.04.
    EXPECT_NEAR(b.min.y, -1.1f, 0.06f) << "the runner is made at y 1.1 above the road";
    GameObject* row = Child(runner, "Gold/Money/1");
    ASSERT_NE(row, nullptr);
    for (const auto& bill : row->Children()) EXPECT_FALSE(bill->ActiveSelf());
}

// The run pose swings the legs; a fired "Happy" reaches the happy state from any state.
TEST(ContentActor, PosesMoveTheBonesByTheAnimatorParameters) {
    ContentEngine env;
    GameObject* runner = Templates::Instantiate("Actor/Player");
    ASSERT_NE(runner, nullptr);
    GameObject* level = Child(runner, "Level1");
    ASSERT_NE(level, nullptr);
    auto* animator = level->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    Transform* hip = level->GetTransform()->Find("Root_M/Hip_L");
    ASSERT_NE(hip, nullptr);
    animator->SetInteger("State", 1);
    env.engine->RunFrames(5, 1.f / 60.f);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    // The pose is sampled once the run state is reached, then compared with the pose nine frames,
    // or 0.15 s, later.
    Quat before = hip->LocalRotation();
    env.engine->RunFrames(9, 1.f / 60.f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Equal rotations give 0; the limit of 1e-4 corresponds to a turn of about 1.6
    // degrees, enough to rule out rounding noise.
    EXPECT_GT(1.f - std::abs(glm::dot(before, hip->LocalRotation())), 1e-4f) << "the hip swings while running";
    animator->SetTrigger("Happy");
    env.engine->RunFrames(2, 1.f / 60.f);
    EXPECT_EQ(animator->CurrentStateName(), "Happy");
    // State is changed while the model is still in "Happy". The 90 frames give it 1.5 s to get
    // through what follows and arrive at the fall.
    animator->SetInteger("State", 2);
    env.engine->RunFrames(90, 1.f / 60.f);
    EXPECT_EQ(animator->CurrentStateName(), "FallDown") << "after the happy jump and dance, a death still shows";
}

// Seventeen fixed names and seven numbered ones, so 24 effects. The spelling must match the
// template names exactly, because the test appends each one to "Effect/".
std::vector<std::string> EffectNames() {
    std::vector<std::string> names = {"Wind", "GetMoney", "GetMoney_1", "GetDiamond", "GetGoldbrick", "SelectDoorAdd",
                                      "SelectDoorReduce", "Guangbo", "Silkribbon", "LevelUp", "CelebrateSence",
                                      "GoldSence", "HeartSence", "ReceivedFX1", "ReceivedFX2", "PointParticles",
                                      "ReceivedReviveCoinFX"};
    for (int i = 1; i <= 7; ++i) names.push_back("Emoticion" + N(i));
    return names;
}

class ContentEffectTest : public ::testing::TestWithParam<std::string> {
protected:
    ContentEngine env;
};

TEST_P(ContentEffectTest, EffectLoadsAndShowsSomething) {
    GameObject* fx = Templates::Instantiate("Effect/" + GetParam());
    ASSERT_NE(fx, nullptr);
    // Either kind of component is enough: some effects may be pure particles and others plain
    // meshes. An effect with neither loads but counts as showing nothing.
    bool shows = !fx->GetComponentsInChildren<ParticleSystem>(true).empty() ||
                 !fx->GetComponentsInChildren<MeshRenderer>(true).empty();
    EXPECT_TRUE(shows);
}

INSTANTIATE_TEST_SUITE_P(Parts, ContentEffectTest, ::testing::ValuesIn(EffectNames()));

// Effects parented to the UI camera draw on the UI layer only, all the way down.
TEST(ContentEffects, UiCameraEffectsAreOnTheUiLayer) {
    ContentEngine env;
    std::vector<std::string> names = {"CelebrateSence", "GoldSence", "HeartSence"};
    for (int i = 1; i <= 7; ++i) names.push_back("Emoticion" + N(i));
    // Ten effects are walked, and each renderer below them is checked one by one, because a single
    // child left on another layer would break the rule even with the root set correctly.
    for (const auto& name : names) {
        GameObject* fx = Templates::Instantiate("Effect/" + name);
        ASSERT_NE(fx, nullptr) << name;
        for (auto* r : fx->GetComponentsInChildren<Renderer>(true))
            EXPECT_EQ(r->GetGameObject()->Layer(), 5) << name << "/" << r->GetGameObject()->Name();
    }
}

// Labels in the world read left to right from the road cameras, which look down +z from
// behind the runner: a label turned half round would show its text mirrored.
TEST(ContentEffects, WorldLabelsReadFromTheRoadCamera) {
    ContentEngine env;
    for (const auto& path : {"Effect/LevelUp", "Effect/SelectDoorAdd", "Effect/SelectDoorReduce", "Road/LadderRoad"}) {
        GameObject* root = Templates::Instantiate(path);
        ASSERT_NE(root, nullptr) << path;
        for (auto* label : root->GetComponentsInChildren<TextMesh>(true)) {
            // Turns the label's local +x, the direction its text runs, into world space. The w of
            // 0 makes it a direction, so the label's position has no influence. An unturned label
            // gives a positive x; one turned 180 degrees about y gives a negative x and fails, and
            // one turned 90 degrees fails too.
            Vec3 reading = Vec3(label->GetTransform()->LocalToWorldMatrix() * Vec4(1.f, 0.f, 0.f, 0.f));
            EXPECT_GT(reading.x, 0.f) << path << "/" << label->GetGameObject()->Name() << " reads mirrored";
        }
    }
}

// Car models: every "Model" of the car table (when the table is in) names a car template.
TEST(ContentCars, EveryCarRowHasItsModel) {
    ContentEngine env;
    auto text = Resources::LoadText("tables/ActorData_Car");
    // The table may be stored under either name, so the second is tried only when the first gives
    // nothing. With neither, the test is skipped rather than failed.
    if (!text) text = Resources::LoadText("tables/ActorData_Car.txt");
    if (!text) GTEST_SKIP() << "no car table yet";
    std::istringstream in(*text);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        // Files with Windows line endings leave a '\r' on each line. Left there, it would stick to
        // the last cell, and a header cell would no longer equal "Model".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    // The first line is passed over, the second holds the column names and data starts at the
    // third, so a usable table has three lines at least.
    ASSERT_GE(lines.size(), 3u);
    // Splits at tabs. Empty cells in the middle are kept, so columns stay aligned, but an empty
    // cell at the very end is dropped: "a\tb\t" gives two cells, not three.
    auto split = [](const std::string& s) {
        std::vector<std::string> out;
        std::string cell;
        std::istringstream cells(s);
        while (std::getline(cells, cell, '\t')) out.push_back(cell);
        return out;
    };
    auto fields = split(lines[1]);
    size_t model = 0;
    while (model < fields.size() && fields[model] != "Model") ++model;
    ASSERT_LT(model, fields.size()) << "the car table has a Model column";
    for (size_t i = 2; i < lines.size(); ++i) {
        auto cells = split(lines[i]);
        // A row that ends before the Model column names no model and is passed over; this also
        // guards the index below.
        if (cells.size() <= model) continue;
        EXPECT_NE(Templates::Instantiate("Car/" + cells[model]), nullptr) << "Car/" << cells[model];
    }
}

// The scene counterpart of ChildCase: a scene to load and an object to find in it by name or path.
struct SceneCase {
    std::string scene;
    std::string object;
    Needs needs = Needs::Object;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene << " : " << c.object; }

// Twelve rows, six for each scene. Only the two camera groups ask for more than being found.
std::vector<SceneCase> SceneTable() {
    std::vector<SceneCase> t = {{"Game", "Camera"},         {"Game", "UICamera"},
                                {"Game", "CMCamera", Needs::VCam}, {"Game", "CMCamera_1", Needs::VCam},
                                {"Game", "CMCamera/RoadCamera"}, {"Game", "IngameDebug"}};
    for (const char* name : {"Cloud_scenes_2", "Cloud_scenes_2 (1)", "Plane", "Plane (1)", "PlayScene_1", "Scenes_Money"})
        t.push_back({"PlayScene_1", name});
    return t;
}

class ContentSceneTest : public ::testing::TestWithParam<SceneCase> {
protected:
    ContentEngine env;
};

TEST_P(ContentSceneTest, SceneHoldsTheObject) {
    const SceneCase& c = GetParam();
    Scene* scene = env.engine->Scenes().LoadScene(c.scene);
    ASSERT_NE(scene, nullptr);
    // Find is given no scene, so the scene has to be loaded first.
    GameObject* object = GameObject::Find(c.object);
    ASSERT_NE(object, nullptr) << c.object;
    if (c.needs == Needs::VCam) {
        // The count must be exactly five, and the loop then asks each child for its component, so
        // a stray helper object under the group fails one of the two checks.
        ASSERT_EQ(object->Children().size(), 5u) << "five virtual cameras, in index order";
        for (const auto& cam : object->Children()) EXPECT_NE(cam->GetComponent<VirtualCamera>(), nullptr) << cam->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, ContentSceneTest, ::testing::ValuesIn(SceneTable()));

TEST(ContentScenes, CamerasCarryTheirComponents) {
    ContentEngine env;
    ASSERT_NE(env.engine->Scenes().LoadScene("Game"), nullptr);
    GameObject* main = GameObject::Find("Camera");
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->GetComponent<Camera>(), nullptr);
    EXPECT_NE(main->GetComponent<CameraBrain>(), nullptr);
    GameObject* ui = GameObject::Find("UICamera");
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->GetComponent<Camera>(), nullptr);
}

// Each scene id of the song table gets a skybox, a road material and a fog colour.
TEST(ContentScenes, PlaySceneSettingsCoverTheSongSceneIds) {
    ContentEngine env;
    Scene* scene = env.engine->Scenes().LoadScene("PlayScene_1");
    ASSERT_NE(scene, nullptr);
    const Json& s = scene->Settings();
    ASSERT_TRUE(s.contains("sceneSettings"));
    const Json& ids = s["sceneSettings"];
    // Starting at 1 makes every list need at least one entry, even when no song table is found.
    int maxId = 1;
    std::error_code ec;
    // With the error code passed in, a missing tables folder gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(Resources::AssetsRoot() / "tables", ec)) {
        // rfind with position 0 can match only at the start, so this keeps the files whose names
        // begin with "songdata".
        if (entry.path().filename().string().rfind("songdata", 0) != 0) continue;
        std::ifstream in(entry.path());
        std::string line, header;
        // The first line is read and dropped; the second names the columns.
        std::getline(in, line);
        std::getline(in, header);
        std::vector<std::string> fields;
        std::istringstream hs(header);
        for (std::string f; std::getline(hs, f, '\t');) fields.push_back(f);
        size_t col = 0;
        while (col < fields.size() && fields[col] != "Scene") ++col;
        while (std::getline(in, line)) {
            std::vector<std::string> cells;
            std::istringstream ls(line);
            for (std::string f; std::getline(ls, f, '\t');) cells.push_back(f);
            // Keeps the highest id over all song tables. If the Scene cells hold 1, 4 and 2, maxId
            // ends at 4 and each list below needs four entries or more. Text that is no number
            // reads as 0 and changes nothing.
            if (col < cells.size()) maxId = std::max(maxId, std::atoi(cells[col].c_str()));
        }
    }
    for (const char* list : {"skyboxes", "roadMaterials", "fogColors"}) {
        ASSERT_TRUE(ids.contains(list)) << list;
        EXPECT_GE(ids[list].size(), static_cast<size_t>(maxId)) << list;
    }
    // Skyboxes are fetched as materials to check their shader, while road materials below are
    // checked only for having a file.
    for (const auto& name : ids["skyboxes"]) {
        auto m = MaterialLibrary::Instance().Get(name.get<std::string>());
        EXPECT_EQ(m->Shader(), "Skybox") << name;
    }
    for (const auto& name : ids["roadMaterials"])
        EXPECT_TRUE(Resources::Exists("Materials/" + name.get<std::string>() + ".json")) << name;
    // These two stand beside sceneSettings, at the top level of the scene's settings, and are
    // needed in addition to the lists.
    ASSERT_TRUE(s.contains("skybox"));
    ASSERT_TRUE(s.contains("fogColor"));
}

}  // namespace

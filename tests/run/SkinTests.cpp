// Skins recolour the runner's looks: the look's body renderer takes the skin material in its
// slot, every piece of that garment wears the skin's top or trousers colour, and the hair
// and shoes take their own materials. The free default skins keep the looks as built.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/ActorTables.h"
#include "data/MyDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/LogCapture.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "run/PlayerSkin.h"
#include "run/look/SkinPart.h"
#include "support/GameTestWorld.h"

namespace {

using engine::Color;

// Unpacks a 0xRRGGBB number: 0x3A5A99 holds the bytes 58, 90 and 153, so it becomes about (0.227,
// 0.353, 0.6) with alpha 1. Bits above the low 24 are masked away.
Color Hex(unsigned rgb) {
    return Color(((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, 1.f);
}

// Reads the shared material, which is what the piece wears at that moment. A wrong path adds a
// non-fatal failure and returns a default colour, so the caller's loop still checks its other
// pieces. A piece without a renderer or material also gives the default colour, but without a
// message of its own.
Color ColourOf(engine::GameObject* runner, const std::string& path) {
    engine::Transform* t = runner->GetTransform()->Find(path);
    if (!t) {
        ADD_FAILURE() << "no " << path;
        return {};
    }
    auto* renderer = t->GetGameObject()->GetComponent<engine::Renderer>();
    return renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->MainColor() : Color();
}

// The tolerance is about half of one 8-bit step (1/255 is 0.0039), so rounding passes while a
// channel that is off by one fails. Alpha is not compared.
void ExpectColour(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 0.002f) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.002f) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.002f) << what;
}

// Every renderer's colour in the looks Level1..Level4, by path.
std::map<std::string, Color> LookColours(engine::GameObject* runner) {
    std::map<std::string, Color> colours;
    for (int level = 1; level <= 4; ++level) {
        const std::string root = "Level" + std::to_string(level);
        engine::Transform* look = runner->GetTransform()->Find(root);
        for (auto* renderer : look->GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
            std::string path;
            // Climbs from the renderer to the look and puts each name in front, stopping before
            // the look itself. The key becomes "Level1/geo/congnhan_2/body_congnhan", the same
            // form that ColourOf takes.
            for (engine::Transform* t = renderer->GetGameObject()->GetTransform(); t && t != look; t = t->Parent())
                path = "/" + t->GetGameObject()->Name() + path;
            colours[root + path] = renderer->SharedMaterial()->MainColor();
        }
    }
    return colours;
}

// Error lines from both the engine and the game's log.
struct ErrorLines {
    engine::LogCapture engineLog;
    game::LogCapture gameLog;
    size_t Count() const {
        size_t game = 0;
        // The comparison adds 1 for an error line and 0 for any other.
        for (const auto& line : gameLog.Lines()) game += line.channel == game::LogChannel::Error;
        return engineLog.Count(engine::LogChannel::Error) + game;
    }
};

// These paths start below a look, so "Level2/" or the like must go in front before ColourOf can
// find them.
constexpr const char* kArm = "Root_M/Spine1_M/Chest_M/Shoulder_L/UpperArmMesh";
constexpr const char* kShin = "Root_M/Hip_R/Knee_R/ShinMesh";
constexpr const char* kShoe = "Root_M/Hip_L/Knee_L/Ankle_L/Toes_L/ToesEnd_L/nhanvienshoe_L";

// All four looks are given their skins first, then a single UpdateSkin has to dress them all.
TEST(Skins, AnEquippedSkinDressesEveryPieceOfItsGarment) {
    // The path is relative to the level's look. Where a piece hangs does not decide its colour:
    // Waist sits under the body, yet in skin 1003 it expects the trousers' 0x3A5A99 and not the
    // top's 0x7D8596.
    struct Case {
        int level;
        int skin;
        std::string path;
        unsigned colour;
    } cases[] = {
        // Hoodie: grey top, blue jeans, white shoes, brown hair; collar and tie stay.
        {2, 1003, "geo/congnhan_2/body_congnhan", 0x7D8596},
        {2, 1003, kArm, 0x7D8596},
        {2, 1003, kShin, 0x3A5A99},
        {2, 1003, "geo/congnhan_2/body_congnhan/Waist", 0x3A5A99},
        {2, 1003, kShoe, 0xF2F4F8},
        {2, 1003, "geo/congnhan_2/hair_congnhan", 0x3B2A1E},
        {2, 1003, "geo/congnhan_2/body_congnhan/Collar", 0xE5E7EB},
        {2, 1003, "geo/congnhan_2/body_congnhan/Tie", 0x2563EB},
        // Overalls: the bib and straps follow the trousers; the pocket keeps its shade.
        {1, 1004, "geo/congnhan_2/body_congnhan/Bib", 0x3F6FB5},
        {1, 1004, "geo/congnhan_2/body_congnhan/Strap_L", 0x3F6FB5},
        {1, 1004, "geo/congnhan_2/body_congnhan/Pocket", 0x244C91},
        // Captain: navy coat (the lapels keep their shade), white trousers.
        {3, 1011, "geo/congnhan_2/body_congnhan", 0x1E2A4F},
        {3, 1011, "geo/congnhan_2/body_congnhan/Lapel_L", 0x2A3A70},
        {3, 1011, "Root_M/Hip_L/ThighMesh", 0xF2F4F8},
        {3, 1011, "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/HeadEnd_M/hair_1", 0xC9C9C9},
        // Royal robe on the top look; the gold lapels and the top hat stay.
        {4, 1012, "geo/boss_5/body_boss", 0x7B2FBF},
        {4, 1012, "geo/boss_5/body_boss/Waist", 0x5A2290},
        {4, 1012, "geo/boss_5/body_boss/Lapel_L", 0xFFC933},
        {4, 1012, "geo/boss_5/hair_boss", 0x8A5A2B},
        {4, 1012, "geo/boss_5/TopHat/Crown", 0x23262B},
    };
    testsupport::GameTestWorld world;
    engine::GameObject* runner = engine::Templates::Instantiate("Actor/Player");
    ASSERT_NE(runner, nullptr);
    game::PlayerSkin skin;
    skin.Init(runner);
    // Rows of one level must all name the same skin. A second skin for level 2 would overwrite the
    // first before UpdateSkin runs, and the rows of the first would then fail.
    for (const Case& c : cases) game::MyDataManager::SetSkinID(c.level, c.skin);
    ErrorLines errors;
    skin.UpdateSkin();
    EXPECT_EQ(errors.Count(), 0u);
    for (const Case& c : cases) {
        const std::string path = "Level" + std::to_string(c.level) + "/" + c.path;
        ExpectColour(ColourOf(runner, path), Hex(c.colour), path + " in skin " + std::to_string(c.skin));
    }
}

TEST(Skins, TheFreeDefaultSkinsKeepTheLooksAsBuilt) {
    testsupport::GameTestWorld world;
    engine::GameObject* runner = engine::Templates::Instantiate("Actor/Player");
    ASSERT_NE(runner, nullptr);
    // Taken before Init and UpdateSkin touch the runner, so it holds the colours of the template
    // itself.
    const std::map<std::string, Color> built = LookColours(runner);
    game::PlayerSkin skin;
    skin.Init(runner);
    // Indexed by level - 1, and the ids fall as the levels rise: level 1 wears 1008 and level 4
    // wears 1005.
    const int defaults[] = {1008, 1007, 1006, 1005};  // levels 1..4
    for (int level = 1; level <= 4; ++level) game::MyDataManager::SetSkinID(level, defaults[level - 1]);
    skin.UpdateSkin();
    const std::map<std::string, Color> worn = LookColours(runner);
    // Equal sizes, together with at() throwing on a path that is gone, show that both maps hold
    // the same paths.
    ASSERT_EQ(worn.size(), built.size());
    for (const auto& [path, colour] : built) ExpectColour(worn.at(path), colour, path);
}

TEST(Skins, EveryShopSkinNamesHairClothesAndShoesThatExist) {
    testsupport::GameTestWorld world;
    const auto& rows = game::ActorDataCharacterDataManager::Instance().GetAllItem();
    ASSERT_FALSE(rows.empty());
    ErrorLines errors;
    for (const auto& row : rows) {
        std::vector<std::string> names;
        size_t start = 0;
        // Each pass takes the text before a comma; what follows the last comma is added after the
        // loop. "a,b,c" gives three names, "a,b" gives two, and a trailing comma gives an empty
        // last name.
        for (size_t comma; (comma = row->MaterialName.find(',', start)) != std::string::npos; start = comma + 1)
            names.push_back(row->MaterialName.substr(start, comma - start));
        names.push_back(row->MaterialName.substr(start));
        // Has to be fatal, because names[1] is read below.
        ASSERT_EQ(names.size(), 3u) << row->Id;
        for (const std::string& name : names) EXPECT_NE(game::LoadSkinMaterial(name), nullptr) << row->Id << " " << name;
        auto clothes = game::LoadSkinMaterial(names[1]);
        ASSERT_NE(clothes, nullptr);
        // One clothes material serves both halves of the outfit, so it must carry a colour for
        // each.
        EXPECT_TRUE(clothes->HasColor("_Color") && clothes->HasColor("_BottomColor")) << row->Id;
    }
    EXPECT_EQ(errors.Count(), 0u);
}

TEST(Skins, AMissingOrUnsafeMaterialNameIsLoggedAndLeavesThePiece) {
    testsupport::GameTestWorld world;
    for (const char* name : {"mat_nothing", "../Skins/mat_hair_black", ""}) {
        // A new capture for each name keeps the expected count at exactly one.
        ErrorLines errors;
        EXPECT_EQ(game::LoadSkinMaterial(name), nullptr) << name;
        EXPECT_EQ(errors.Count(), 1u) << name;
    }
    // A skin whose clothes cannot be found changes nothing of the look.
    engine::GameObject* runner = engine::Templates::Instantiate("Actor/Player");
    ASSERT_NE(runner, nullptr);
    const Color before = ColourOf(runner, std::string("Level2/") + kArm);
    game::PlayerSkin skin;
    skin.Init(runner);
    // The manager hands out its rows as const, so the cast is needed to edit the shared row in
    // place.
    auto* row = const_cast<game::ActorDataCharacterData*>(game::ActorDataCharacterDataManager::Instance().Find(1003));
    ASSERT_NE(row, nullptr);
    const std::string shipped = row->MaterialName;
    // Only the middle name, the clothes, is unknown. The hair must still change, which shows that
    // one failed slot does not stop the others. From here to the restoring line only non-fatal
    // checks may run: an ASSERT would return early and leave the changed row to later tests.
    row->MaterialName = "mat_hair_brown,mat_nothing,mat_shoes_white";
    game::MyDataManager::SetSkinID(2, 1003);
    skin.UpdateSkin();
    ExpectColour(ColourOf(runner, std::string("Level2/") + kArm), before, "arm with missing clothes");
    ExpectColour(ColourOf(runner, std::string("Level2/geo/congnhan_2/hair_congnhan")), Hex(0x3B2A1E), "hair still dressed");
    row->MaterialName = shipped;  // the table outlives this test
}

}  // namespace

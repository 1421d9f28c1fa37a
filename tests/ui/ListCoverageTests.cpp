// Property tests: whatever the view and card sizes, frame lengths and jumps, after every
// frame every slot in view shows its row.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <sstream>

#include "ListTestSupport.h"
#include "UIFrameworkEnv.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ScrollViewExpand.h"
#include "ui/lists/InfiniteScroll.h"

using namespace game;
using engine::Vec2;
using engine::ui::ScrollRect;
using uitest::UIFrameworkEnv;

namespace {

// Reads the key from the bound row on each call and keeps no copy, so a recycled card that was
// moved but not bound again gives itself away. Without a row it reports -1, which matches no row
// because keys start at 0.
class KeyCard : public UIScrollViewItem {
public:
    std::string PrefabName() const override { return "UI/Test/Card"; }
    int Shown() const { return TableItem() ? TableItem()->Key() : -1; }
};

// Whether `shown` (place -> what is shown there) has `what` within a unit of `place`.
bool ShowsAt(const std::map<float, int>& shown, float place, int what) {
    // Places are floats reached by different sums, so an exact lookup could miss by a rounding
    // error. The scan starts at the first entry not below place - 1 and ends past place + 1: for
    // 210 it looks at entries from 209 to 211. It goes on after a mismatch because two cards can
    // lie within that range.
    for (auto it = shown.lower_bound(place - 1.f); it != shown.end() && it->first <= place + 1.f; ++it)
        if (it->second == what) return true;
    return false;
}

// Both helpers advance the generator they are given, so adding, removing or reordering a draw
// changes each case that follows under the same seed.
float Uniform(std::mt19937& random, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
int Between(std::mt19937& random, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

// What one case moves the list through: flings, jumps to any place (the ends included)
// and runs of frames of any length up to the engine's longest, 1/3 s.
struct Motion {
    std::mt19937& random;
    float maxScroll;  // content travel from the start to the end of the list

    // A quarter of the frames take the longest step, a quarter take 1/60 s and the rest fall
    // anywhere between, so long and short frames mix within one run.
    float FrameLength() {
        const int kind = Between(random, 0, 3);
        if (kind == 0) return 1.f / 3.f;
        if (kind == 1) return 1.f / 60.f;
        return Uniform(random, 0.001f, 1.f / 3.f);
    }
    // Targets are not clamped. From place 0 with a pitch of 210, a jump of -14 rows asks for
    // -2940, and the list must cope with a content position beyond its ends.
    float JumpTarget(float now, float pitch) {
        switch (Between(random, 0, 4)) {
            case 0: return maxScroll;                                     // to the end
            case 1: return 0.f;                                           // to the start
            case 2: return now + pitch * static_cast<float>(Between(random, -14, 14));
            case 3: return Uniform(random, -300.f, maxScroll + 300.f);  // past either end
            default: return Uniform(random, 0.f, std::max(0.f, maxScroll));
        }
    }
    // At the top speed of 40000 a frame of 1/3 s can ask for about 13,333 units, many views at
    // once, so no tracked card needs to remain in view from one frame to the next.
    float FlingSpeed() { return (Between(random, 0, 1) ? 1.f : -1.f) * Uniform(random, 100.f, 40000.f); }
};

// A song list on a view of a random height with cards of a random height.
struct SongListCase {
    UIFrameworkEnv env{false};
    ScrollViewExpand* list = nullptr;
    ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;
    float viewHeight, cardHeight, spacing;
    int rows;

    // The template and the card maker are registered before the fill, which needs both to make
    // cards. The factory is shared by the whole process, so each case replaces the maker for its
    // kind; the lambda captures nothing and can outlive the case.
    SongListCase(float viewHeight_, float cardHeight_, float spacing_, int rows_, ScrollRect::MovementType movement,
                 SongCardKind kind)
        : viewHeight(viewHeight_), cardHeight(cardHeight_), spacing(spacing_), rows(rows_) {
        env.AddTemplate("UI/Test/Card", uitest::RectTemplate("Card", 1000, cardHeight));
        SongCardFactory::Instance().Set(kind, [](engine::GameObject* parent, float) {
            return UIItem::Create<KeyCard>(parent->GetTransform());
        });
        const auto view = uitest::MakeSongCardView<ScrollViewExpand>("ScrollViewPlus", {1080, viewHeight});
        list = view.list;
        scroll = view.scroll;
        content = view.content;
        scroll->horizontal = false;
        scroll->movementType = movement;
        list->SetSpaceY(spacing);
        view.Activate();
        CardRows data;
        for (int i = 0; i < rows; ++i) data.push_back(std::make_shared<uitest::KeyRow>(i));
        list->CreateScrollItems({kind}, SongListType::AllSong, {data});
        env.Frames(1);
    }
    float Pitch() const { return cardHeight + spacing; }
    // The gap after the last card counts as travel. With 100 rows of 200 + 10 in a view of 1600
    // this gives 21000 - 1600 = 19400; a list shorter than its view gives 0.
    float MaxScroll() const { return std::max(0.f, Pitch() * static_cast<float>(rows) - viewHeight); }

    // The pool for a failure message: tracked count, then every shown card's row and place.
    std::string Describe(SongCardKind kind) const {
        std::ostringstream out;
        out << "tracked " << list->UsedIndexInPool().size() << " of " << list->Pool(kind)->itemList.size() << ":";
        for (const auto& card : list->Pool(kind)->itemList)
            if (card->SelfObject()->ActiveSelf())
                out << ' ' << static_cast<KeyCard*>(card.get())->Shown() << '@' << -card->rectTransform()->AnchoredPosition().y;
        return out.str();
    }
    // The rows in view that no shown card shows in its place.
    std::string MissingRows(SongCardKind kind) const {
        // Hidden cards stay out, since a pooled card may still hold an old row and place. Anchored
        // y falls as the list goes down, so it is negated to give a distance from the top of the
        // content.
        std::map<float, int> shown;  // place -> row shown there
        for (const auto& card : list->Pool(kind)->itemList)
            if (card->SelfObject()->ActiveSelf())
                shown[-card->rectTransform()->AnchoredPosition().y] = static_cast<KeyCard*>(card.get())->Shown();
        const float top = content->AnchoredPosition().y;
        std::ostringstream missing;
        for (int r = 0; r < rows; ++r) {
            const float y = static_cast<float>(r) * Pitch();
            // Both comparisons are strict, so a row that only touches an edge of the view is not
            // required. With the view at 205, cards of 200 and a pitch of 210, row 0 ends at 200
            // and is skipped while row 1 at 210 counts. Empty space beyond either end asks for
            // nothing, as only real rows are looped over.
            if (!(y < top + viewHeight && y + cardHeight > top)) continue;
            if (!ShowsAt(shown, y, r)) missing << r << ' ';
        }
        return missing.str();
    }
};

}  // namespace

// The fixed seed makes a failing run repeatable, and the trail lists the case's sizes and the
// actions up to the failure, so the sequence can be replayed by hand.
TEST(ListCoverageTest, SongListsShowEveryRowInViewAfterEveryFrame) {
    std::mt19937 random(20261229);
    for (int c = 0; c < 200; ++c) {
        const float viewHeight = Uniform(random, 500.f, 2600.f);
        const float cardHeight = Between(random, 0, 2) == 0 ? 166.f : Uniform(random, 90.f, 320.f);
        const float spacing = Uniform(random, 0.f, 20.f);
        const int rows = Between(random, 1, 150);
        const auto movement = Between(random, 0, 1) ? ScrollRect::MovementType::Clamped : ScrollRect::MovementType::Elastic;
        const auto kind = Between(random, 0, 1) ? SongCardKind::NormalSongCard : SongCardKind::DIYSongCard;
        SongListCase list(viewHeight, cardHeight, spacing, rows, movement, kind);
        // Motion holds the generator by reference and carries on the same sequence. A copy would
        // hand out the same numbers again in the draws that follow.
        Motion motion{random, list.MaxScroll()};
        std::ostringstream trail;
        trail << "view " << viewHeight << ", card " << cardHeight << ", gap " << spacing << ", rows " << rows
              << (movement == ScrollRect::MovementType::Clamped ? ", clamped" : ", elastic") << ":";
        for (int action = 0; action < 25; ++action) {
            if (Between(random, 0, 1)) {
                const float speed = motion.FlingSpeed();
                list.scroll->SetVelocity({0, speed});
                trail << " fling " << speed;
            } else {
                const float y = motion.JumpTarget(list.content->AnchoredPosition().y, list.Pitch());
                list.content->SetAnchoredPosition({0, y});
                // Half of the jumps stop the scroll and the others keep the speed left by an
                // earlier fling, so a jump is tested both at rest and in motion.
                if (Between(random, 0, 1)) list.scroll->SetVelocity({0, 0});
                trail << " jump " << y;
            }
            for (int frame = Between(random, 1, 40); frame > 0; --frame) {
                const float dt = motion.FrameLength();
                list.env.Frames(1, dt);
                // Checked after each single frame, because a gap that the next frame fills would
                // go unseen if only the end of the run were checked.
                const std::string missing = list.MissingRows(kind);
                ASSERT_TRUE(missing.empty()) << trail.str() << " frame " << dt << " at y "
                                             << list.content->AnchoredPosition().y << ": rows without card " << missing
                                             << "; " << list.Describe(kind);
            }
        }
    }
}

TEST(ListCoverageTest, UserSongListOnATallScreenCoversEveryRowWhileScrollingSlowly) {
    // 60 user songs, cards 166 high, the list as tall as on a 1080x2400 screen.
    SongListCase list(2050.f, 166.f, 10.f, 60, ScrollRect::MovementType::Elastic, SongCardKind::DIYSongCard);
    for (int frame = 0; frame < 355; ++frame) {
        // Set again before each frame so that the scroll rect's slowing cannot bring the list to
        // rest.
        list.scroll->SetVelocity({0, 1200.f});
        list.env.Frames(1);
        ASSERT_EQ(list.MissingRows(SongCardKind::DIYSongCard), "") << "frame " << frame;
    }
    // The travel available is 60 * 176 - 2050 = 8510. Passing 5000 shows that the list really
    // moved; a list stuck at the top would pass the coverage checks without recycling anything.
    EXPECT_GT(list.content->AnchoredPosition().y, 5000.f);
}

// The jump goes to 100 * 210 - 1600 = 19400 with the speed set to zero, so the list has to cover
// the new place without any scrolling to prompt it.
TEST(ListCoverageTest, AOneFrameJumpToTheBottomIsCoveredOnceTheScrollStops) {
    SongListCase list(1600.f, 200.f, 10.f, 100, ScrollRect::MovementType::Clamped, SongCardKind::NormalSongCard);
    list.content->SetAnchoredPosition({0, list.MaxScroll()});
    list.scroll->SetVelocity({0, 0});
    list.env.Frames(3);
    EXPECT_EQ(list.MissingRows(SongCardKind::NormalSongCard), "");
    // Counted after the three settling frames, so cards made to cover the jump are allowed and
    // only those made at rest fail the test.
    const int created = list.list->CardsCreated();
    list.env.Frames(10);
    EXPECT_EQ(list.list->CardsCreated(), created) << "a list at rest makes no cards";
}

namespace {

// An infinite list of items of one random size in a view of a random size.
struct InfiniteCase {
    uitest::CanvasEnv ui;
    uitest::CanvasEnv::ScrollView view;
    InfiniteScroll* list = nullptr;
    bool vertical;
    Vec2 viewSize;
    int itemSize, count;

    // The size callbacks capture this, so a case must stay where it was built and not be copied or
    // moved. The content is anchored and pivoted at its starting edge, top or left, which makes
    // its anchored position along the axis 0 at the start.
    InfiniteCase(bool vertical_, Vec2 viewSize_, int itemSize_, int count_, ScrollRect::MovementType movement)
        : vertical(vertical_), viewSize(viewSize_), itemSize(itemSize_), count(count_) {
        view = ui.MakeScrollView(viewSize, vertical, Vec2(0, 0));
        view.content->SetAnchors(vertical ? Vec2(0, 1) : Vec2(0, 0), vertical ? Vec2(1, 1) : Vec2(0, 1));
        view.content->SetPivot(vertical ? Vec2(0.5f, 1) : Vec2(0, 0.5f));
        view.scroll->movementType = movement;
        engine::GameObject* prefab = ui.ImageRect("Item", {100, 100})->GetGameObject();
        prefab->SetActive(false);
        list = view.Object()->AddComponent<InfiniteScroll>();
        list->Type = vertical ? 0 : 1;
        list->Prefab = prefab;
        list->OnHeight = [this](int) { return itemSize; };
        list->OnWidth = [this](int) { return itemSize; };
        view.Activate();
        ui.Frame();
        list->InitData(count);
        ui.Frame();
    }
    // Scrolling forward raises y in a vertical list but lowers x in a horizontal one. The sign is
    // turned here and in SetAlong, so the rest of the case works with one number that grows
    // towards the end.
    float Along() const {
        return vertical ? view.content->AnchoredPosition().y : -view.content->AnchoredPosition().x;
    }
    void SetAlong(float v) const {
        view.content->SetAnchoredPosition(vertical ? Vec2(0, v) : Vec2(-v, 0));
    }
    float Pitch() const { return static_cast<float>(itemSize + list->ItemSpacing); }
    float ViewLength() const { return vertical ? viewSize.y : viewSize.x; }
    float MaxScroll() const {
        return std::max(0.f, Pitch() * static_cast<float>(count) + 20.f - ViewLength());
    }
    std::string MissingItems() const {
        std::map<float, int> shown;  // place along the axis -> item shown there
        for (const auto& v : list->Views()) {
            // Empty and inactive entries show nothing, so they must not count as covering an item.
            if (!v || !v->ActiveSelf()) continue;
            const Vec2 p = engine::ui::RectOf(v.Get())->AnchoredPosition();
            // The item index is read from the object's name, so each active view must have a name
            // that starts with its number; std::stoi throws on anything else.
            shown[vertical ? -p.y : p.x] = std::stoi(v->Name());
        }
        const float start = Along();
        std::ostringstream missing;
        for (int i = 0; i < count; ++i) {
            const float at = 10.f + static_cast<float>(i) * Pitch();  // padding 10
            if (!(at < start + ViewLength() && at + static_cast<float>(itemSize) > start)) continue;
            if (!ShowsAt(shown, at, i)) missing << i << ' ';
        }
        return missing.str();
    }
};

}  // namespace

TEST(ListCoverageTest, InfiniteListsShowEveryItemInViewAfterEveryFrame) {
    std::mt19937 random(7331);
    for (int c = 0; c < 150; ++c) {
        const bool vertical = Between(random, 0, 1) == 1;
        // Braced initialisers are evaluated left to right, so the width is drawn before the height
        // whatever the compiler.
        const Vec2 viewSize{Uniform(random, 300.f, 1000.f), Uniform(random, 300.f, 1400.f)};
        const int itemSize = Between(random, 60, 300);
        const int count = Between(random, 1, 300);
        const auto movement = Between(random, 0, 1) ? ScrollRect::MovementType::Clamped : ScrollRect::MovementType::Elastic;
        InfiniteCase list(vertical, viewSize, itemSize, count, movement);
        Motion motion{random, list.MaxScroll()};
        std::ostringstream trail;
        trail << (vertical ? "vertical " : "horizontal ") << viewSize.x << "x" << viewSize.y << ", items " << itemSize
              << " x " << count << ":";
        for (int action = 0; action < 20; ++action) {
            if (Between(random, 0, 1)) {
                const float speed = motion.FlingSpeed();
                list.view.scroll->SetVelocity(vertical ? Vec2(0, speed) : Vec2(-speed, 0));
                trail << " fling " << speed;
            } else {
                const float at = motion.JumpTarget(list.Along(), list.Pitch());
                // The speed is left alone here, so a jump after a fling lands while the list is
                // still moving.
                list.SetAlong(at);
                trail << " jump " << at;
            }
            for (int frame = Between(random, 1, 40); frame > 0; --frame) {
                const float dt = motion.FrameLength();
                list.ui.env.Frames(1, dt);
                const std::string missing = list.MissingItems();
                ASSERT_TRUE(missing.empty()) << trail.str() << " frame " << dt << " at " << list.Along()
                                             << ": items without view " << missing;
            }
        }
    }
}

// The speed is given once and then left to run down, and forward is negative x. The final check
// for exactly 0 shows that the 300 frames included the stop as well as the fast part.
TEST(ListCoverageTest, AFastHorizontalFlingLeavesNoItemWithoutView) {
    InfiniteCase list(false, {800, 300}, 100, 200, ScrollRect::MovementType::Clamped);
    list.view.scroll->SetVelocity({-20000, 0});
    for (int frame = 0; frame < 300; ++frame) {
        list.ui.env.Frames(1);
        ASSERT_EQ(list.MissingItems(), "") << "frame " << frame << " at " << list.Along();
    }
    EXPECT_EQ(list.view.scroll->Velocity().x, 0.f) << "the fling has stopped";
}

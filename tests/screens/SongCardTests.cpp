/*
 * Checks one song card: which buttons, stars, tags and badges it shows for a song, and what its
 * taps do to the player's data. Each test takes a card from Card(), binds a song with SetSongData
 * and reads the result back by child name through Shown, Text and Buttons. Taps go either through
 * the world's input, by TapPart, or straight to the listener or play button. Purchases, favourites
 * and previews are then checked in the song, MyDataManager, Prefs and GameManager, which exist
 * apart from the card.
 */
#include <gtest/gtest.h>

#include "RunWindowsWorld.h"
#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "data/SongDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIProbe.h"
#include "run/GameManager.h"
#include "run/RunScreens.h"
#include "screens/ScreenBinding.h"
#include "screens/SongCards.h"
#include "screens/SongListWnd.h"
#include "ui/EventTriggerListener.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

// A song of the test's own: locked unless the table of cases unlocks it.
std::shared_ptr<SongData> MakeSong(int id, int unlockType, int price = 250) {
    // The id is repeated in the name and author, so a text on the card tells which song it came
    // from. The price matters only to the unlock types that show the diamond button.
    auto song = std::make_shared<SongData>();
    song->SongId = id;
    song->Name = "Song " + std::to_string(id);
    song->Author = "Band " + std::to_string(id);
    song->UnlockType = unlockType;
    song->UnlockNum = price;
    song->Hard = 1;
    song->File = "bgm_sunny_start";
    return song;
}

// The world is declared first, so it is built before the card and destroyed after it. The
// destructor closes the card while the world is still there.
struct SongCardTest : ::testing::Test {
    runwindows::RunWindowsWorld world;
    std::unique_ptr<NormalSongCard> card;
    std::function<void()> queuedRetry;

    SongCardTest() {
        // Keeps the retry instead of showing an offer, so a test decides when the offer has closed
        // and can run the retry more than once. It is set in the constructor body, after the world
        // is built, so it replaces any hook installed by then.
        RunScreens::Instance().queueDiamondOffer = [this](std::function<void()> retry) { queuedRetry = std::move(retry); };
    }
    ~SongCardTest() override {
        if (card) card->Close();
    }
    // A card under the open song list (or the main canvas without one).
    NormalSongCard& Card(bool inSongList) {
        // An open list is reused, so calling Card(true) again adds another card under the same
        // window.
        if (inSongList && !SongListWnd::Live()) OpenWnd<SongListWnd>();
        engine::Transform* parent = inSongList ? SongListWnd::GetOrCreate()->SongScrollView()->Content()->GetTransform() : nullptr;
        // Assigning here deletes the previous card, so a reference returned by an earlier call
        // must no longer be used.
        card = UIItem::Create<NormalSongCard>(parent);
        card->SetName("CardUnderTest");  // the list's own cards carry the template's name
        world.Frames(1);
        return *card;
    }
    // Reads the part's own active flag, not that of its parents. A missing part counts as hidden,
    // so a misspelt name looks the same as a hidden part.
    bool Shown(const char* name) {
        auto* go = FindChildByName(card->SelfObject(), name, true);
        return go && go->ActiveSelf();
    }
    std::string Text(const char* name) {
        auto* t = screens::FirstText(FindChildByName(card->SelfObject(), name, true));
        return t ? t->GetText() : "<none>";
    }
    // A tap on the named part of this card (other cards carry the same names).
    bool TapPart(const char* name) {
        // Walks up from the part to the root and puts each name in front, giving a path that ends
        // in /CardUnderTest/diamondBtn, for example. The renamed card makes this path its own. The
        // part must exist, since its transform is taken at once.
        std::string path;
        for (engine::Transform* t = FindChildByName(card->SelfObject(), name, true)->GetTransform(); t; t = t->Parent())
            path = "/" + t->GetGameObject()->Name() + path;
        return world.TapAt(engine::ui::LocateUIObject(path));
    }
    // Joins the visible buttons with a plus sign, so two at once read as "playBtn+adBtn" and fail
    // a comparison with either one.
    std::string Buttons() {
        std::string shown;
        for (const char* name : {"playBtn", "adBtn", "diamondBtn"})
            if (Shown(name)) shown += std::string(shown.empty() ? "" : "+") + name;
        return shown.empty() ? "none" : shown;
    }
};

TEST_F(SongCardTest, TemplateHasEveryPartTheCardBinds) {
    Card(true).SetSongData(MakeSong(9001, 0));
    // Read after a song is bound, so parts looked up during the binding count as well.
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
    EXPECT_EQ(Text("NameTxt"), "Song 9001");
    EXPECT_EQ(Text("AuthorTxt"), "Band 9001");
}

// Which of the three buttons a song shows, by unlock type, membership and where the card is.
TEST_F(SongCardTest, ButtonsFollowTheUnlockTypeAndTheWindowAround) {
    // Without membership, type 0 plays, type 2 shows the ad button in both places, types 1 and 4
    // offer diamonds only in the song list, and types 3 and 99 show nothing. The member rows all
    // give the play button.
    struct Case {
        int unlockType;
        bool member;
        bool inSongList;
        const char* buttons;
    } cases[] = {
        {0, false, true, "playBtn"},     {1, false, true, "diamondBtn"}, {1, false, false, "none"},
        {2, false, true, "adBtn"},       {2, false, false, "adBtn"},     {4, false, true, "diamondBtn"},
        {4, false, false, "none"},       {3, false, true, "none"},       {99, false, true, "none"},
        {1, true, true, "playBtn"},      {3, true, true, "playBtn"},     {4, true, false, "playBtn"},
    };
    int id = 9100;
    for (const Case& c : cases) {
        Prefs::SetFlag("IsVIP", c.member);
        // A case outside the list needs the window gone, because an earlier case may have left it
        // open. The extra frame lets the closing finish.
        if (!c.inSongList && SongListWnd::Live()) {
            SongListWnd::GetOrCreate()->Close();
            world.Frames(1);
        }
        // Closes the previous card before Card() replaces it, so two objects named CardUnderTest
        // do not stay side by side.
        if (card) card->Close();
        NormalSongCard& shown = Card(c.inSongList);
        // A card that showed an unlocked song first, as a reused list card does.
        shown.SetSongData(MakeSong(++id, 0));
        shown.SetSongData(MakeSong(++id, c.unlockType));
        EXPECT_EQ(Buttons(), c.buttons) << "unlock type " << c.unlockType << (c.member ? " member" : "")
                                        << (c.inSongList ? " in the song list" : " alone");
        // 250 is the default price of MakeSong, found in the label under the button.
        if (Shown("diamondBtn")) { EXPECT_EQ(Text("diamondBtn"), "250"); }
    }
}

TEST_F(SongCardTest, CardOfUnlockTypeFourTakesATapOnlyWhileItShowsSuchASong) {
    NormalSongCard& c = Card(true);
    c.SetSongData(MakeSong(9201, 4));
    auto* diamond = engine::ui::RectOf(FindChildByName(c.SelfObject(), "diamondBtn", true));
    auto* play = engine::ui::RectOf(FindChildByName(c.SelfObject(), "playBtn", true));
    EXPECT_EQ(diamond->AnchoredPosition(), play->AnchoredPosition()) << "the price sits where the play button is";
    EXPECT_TRUE(c.CardTapsUnlock());
    MyDataManager::SetDiamondCount(1000);
    // The click goes straight to the listener on the card's root, with no hit test, so it stands
    // for a tap beside the buttons. The price of 250 takes the balance from 1000 to 750.
    engine::ui::PointerEventData tap;
    EventTriggerListener::Get(c.SelfObject())->OnPointerClick(tap);
    EXPECT_EQ(MyDataManager::DiamondCount(), 750) << "a tap anywhere on the card buys the song";

    // The card object and its listener stay the same here. The rebinding alone has to switch the
    // tap off.
    c.SetSongData(MakeSong(9202, 0));
    EXPECT_FALSE(c.CardTapsUnlock());
    EventTriggerListener::Get(c.SelfObject())->OnPointerClick(tap);
    EXPECT_EQ(MyDataManager::DiamondCount(), 750) << "after rebinding to an unlocked song the card takes no tap";
}

TEST_F(SongCardTest, DiamondUnlockBuysWhenTheBalanceCoversThePriceAndRetriesAfterTheOffer) {
    NormalSongCard& c = Card(true);
    auto song = MakeSong(9301, 1, 300);
    c.SetSongData(song);
    // 100 does not cover 300: the tap must leave both the song and the balance alone and queue the
    // offer instead.
    MyDataManager::SetDiamondCount(100);
    ASSERT_TRUE(TapPart("diamondBtn"));
    EXPECT_FALSE(song->IsUnLock()) << "too few diamonds";
    EXPECT_EQ(MyDataManager::DiamondCount(), 100);
    ASSERT_TRUE(queuedRetry) << "the diamond offer was queued with a retry";

    queuedRetry();  // the offer closed without enough diamonds
    EXPECT_FALSE(song->IsUnLock());
    // The retry checks the balance again each time it runs. With 500 it pays 300, leaves 200 and
    // goes on to start the song, which the stored song id shows.
    MyDataManager::SetDiamondCount(500);
    queuedRetry();  // the offer's reward covered the price
    EXPECT_TRUE(song->IsUnLock());
    EXPECT_EQ(MyDataManager::DiamondCount(), 200);
    EXPECT_EQ(Prefs::GetInt(GameManager::kCurrentSongKey, 0), 9301) << "the bought song starts loading";
}

TEST_F(SongCardTest, StarsAreClampedAndAFullComboUsesItsOwnPanel) {
    NormalSongCard& c = Card(true);
    // Counts the active star objects of the named panel, whether or not the panel itself is shown.
    auto lit = [&](const char* panel) {
        int n = 0;
        auto* go = FindChildByName(c.SelfObject(), panel, true);
        for (const auto& star : go->GetComponent<SongCardStarPanel>()->m_starEnableArr) n += star->ActiveSelf() ? 1 : 0;
        return n;
    };
    // Pairs of stored and shown stars: 5 is cut to 3 and -1 is raised to 0. A song without stars
    // still shows the ordinary panel.
    const std::pair<int, int> counts[] = {{5, 3}, {3, 3}, {2, 2}, {0, 0}, {-1, 0}};
    int id = 9400;
    for (auto [stored, shown] : counts) {
        auto song = MakeSong(++id, 0);
        song->SetStarNum(stored);
        c.SetSongData(song);
        EXPECT_EQ(lit("StarPanel"), shown) << stored;
        EXPECT_TRUE(Shown("StarPanel"));
        EXPECT_FALSE(Shown("StarPanelCombo"));
    }
    auto combo = MakeSong(++id, 0);
    // Two stars are enough here: the full combo flag chooses the panel, not the number of stars.
    combo->SetStarNum(2);
    combo->SetIsFullCombo(true);
    c.SetSongData(combo);
    EXPECT_TRUE(Shown("StarPanelCombo"));
    EXPECT_FALSE(Shown("StarPanel"));
    EXPECT_EQ(lit("StarPanelCombo"), 2);
}

TEST_F(SongCardTest, DifficultyTagsAndCornerBadges) {
    NormalSongCard& c = Card(true);
    // The colour names do not follow the label keys. Hard 2, for instance, is labelled
    // songs_normal but drawn in HardColor.
    struct Case {
        int hard;
        const char* key;
        engine::Color color;
    } cases[] = {{1, "songs_easy", MyDataManager::EasyColor},
                 {2, "songs_normal", MyDataManager::HardColor},
                 {3, "songs_hard", MyDataManager::ExpertColor},
                 {4, "challenge", MyDataManager::ChallengeColor}};
    auto* diff = FindChildByName(c.SelfObject(), "DiffTxt", true)->GetComponent<engine::ui::Text>();
    int id = 9500;
    for (const Case& k : cases) {
        auto song = MakeSong(++id, 0);
        song->Hard = k.hard;
        // Hard values 1 to 4 give the tags 1, 2, 0 and 1, so each badge is seen both appearing and
        // going away on the same card.
        song->RightUpTag = k.hard % 3;  // 1 hot, 2 new, 0 none
        c.SetSongData(song);
        EXPECT_EQ(diff->GetText(), LanguagesManager::Instance().Name(k.key)) << k.hard;
        EXPECT_EQ(diff->GetColor(), k.color) << k.hard;
        EXPECT_EQ(Shown("hotImg"), song->RightUpTag == 1) << k.hard;
        EXPECT_EQ(Shown("newImg"), song->RightUpTag == 2) << k.hard;
    }
    auto none = MakeSong(++id, 0);
    // The card still shows the challenge label from the last case, so a value outside the table
    // has to clear the text, not just leave it.
    none->Hard = 0;
    c.SetSongData(none);
    EXPECT_EQ(diff->GetText(), "");
}

TEST_F(SongCardTest, MembershipMessageTurnsLockedCardsIntoPlayButtons) {
    NormalSongCard& c = Card(true);
    c.SetSongData(MakeSong(9601, 2));
    EXPECT_EQ(Buttons(), "adBtn");
    // The song is not bound again, so the change of button has to come from the card reacting to
    // the membership change.
    MyDataManager::SetIsVIP(true);
    world.Frames(1);
    EXPECT_EQ(Buttons(), "playBtn");
}

TEST_F(SongCardTest, FavouriteToggleFlipsTheStoredFlagOfUnlockedSongsOnly) {
    NormalSongCard& c = Card(true);
    auto song = MakeSong(9701, 0);
    c.SetSongData(song);
    ASSERT_TRUE(Shown("LikeState"));
    // The like part holds two objects, of which one is active at a time. The taps flip both the
    // stored flag and this pair.
    auto* like = FindChildByName(card->SelfObject(), "LikeState", true)->GetComponent<SongCardLikeState>();
    EXPECT_TRUE(like->m_disable->ActiveSelf());
    ASSERT_TRUE(TapPart("LikeState"));
    EXPECT_TRUE(song->Fevorite());
    EXPECT_TRUE(like->m_enable->ActiveSelf());
    EXPECT_FALSE(like->m_disable->ActiveSelf());
    ASSERT_TRUE(TapPart("LikeState"));
    EXPECT_FALSE(song->Fevorite());

    c.SetSongData(MakeSong(9702, 2));
    EXPECT_FALSE(Shown("LikeState")) << "locked songs cannot be favourites";
}

TEST_F(SongCardTest, PreviewOfAMissingSongShowsTheNetworkToastAndKeepsTheLook) {
    NormalSongCard& c = Card(true);
    auto song = MakeSong(9801, 0);
    song->File = "bgm_does_not_exist";
    c.SetSongData(song);
    // Taken before the preview, because a failed preview must leave the current song as it was.
    const int before = GameManager::GetOrCreate()->GetCurrentSongData()->SongId;
    c.GetSongCardPlayBtn()->OnClickStart();
    world.Steps(1.f);
    // The failure is read from the log: the text searched for says that the preview returned id
    // -1. The second of steps before it gives the load time to fail.
    const auto texts = world.log.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.find("试听 返回id:-1") != std::string::npos; }))
        << world.LogTail(20);
    EXPECT_EQ(GameManager::GetOrCreate()->GetCurrentSongData()->SongId, before);
    EXPECT_FALSE(c.GetSongCardPlayBtn()->IsPlaying());
}

}  // namespace

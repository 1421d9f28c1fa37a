/*
 * Runs the shop: it fills a grid with cars or skins, shows the selected one as a turning model and
 * handles buying and equipping. OnOpen finds the controls, builds both lists and opens the skin
 * tab. A tab or tile click goes through SetObject, which stores the selection and swaps the model,
 * and then SetBottomButtonState. Purchases, equips and removals end in RefreshData, which redraws
 * from the stored data. Models may load late, so each load carries the number of its opening, and
 * OnClickClose raises that number to drop the stragglers.
 */
#include "screens/ShopWnd.h"

#include <algorithm>
#include <cmath>

#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "foundation/GameLog.h"
#include "foundation/GlobalFunc.h"
#include "resources/ResmgrNative.h"
#include "resources/SpriteManager.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "screens/ScreenBinding.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "ui/EventTriggerListener.h"
#include "ui/InfinityList.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

constexpr const char* kPlayerTemplate = "Actor/Player";
// The runner stands this many UI pixels in front of its anchor, over the pedestal.
constexpr float kSkinModelDepth = -300.f;
constexpr float kPlayerScale = 0.9f;
constexpr float kCarScale = 120.f;

// The animator of a level model learns its shop pose only once it has run a frame.
engine::Routine ShowShopPoseNextFrame(engine::Ref<engine::GameObject> level) {
    co_await engine::NextFrame();
    // The routine holds its own Ref, so after the wait it can find that the level object is gone
    // instead of using a dangling pointer.
    if (engine::GameObject* go = level.Get())
        if (auto* anim = go->GetComponent<engine::Animator>()) anim->SetInteger("State", 100);
}

// Gives the text key for ranks 1 to 4 and null for others, which ItemRenderCallback tests before
// it looks up a text.
const char* LevelNameKey(int rank) {
    switch (rank) {
        case 1: return "ordinary";
        case 2: return "decent";
        case 3: return "rich";
        case 4: return "billionaire";
        default: return nullptr;
    }
}

// Turns table rows into tiles in table order. The added entries have neither car nor skin, so they
// count as Empty and draw as question marks: 5 rows give 6 entries, 8 rows give 8.
template <class Row>
std::vector<ShopEntry> EntriesOf(const std::vector<Row*>& rows, ShopEntry (*make)(const Row*)) {
    std::vector<ShopEntry> out;
    for (const Row* row : rows) out.push_back(make(row));
    // The grid is padded by the remainder itself (not up to a full row of four).
    out.resize(out.size() + rows.size() % 4);
    return out;
}

// Null when there is no run controller or it has no player, so callers must test the result.
IRunner* RunPlayer() {
    GameController* controller = GameController::Find();
    return controller ? controller->m_player.get() : nullptr;
}

}  // namespace

const std::string& ShopEntry::IconImage() const {
    // The method returns a reference, so the fallback has to outlive the call; a local string
    // would leave the caller with a dangling one.
    static const std::string none;
    return car ? car->IconImage : skin ? skin->IconImage : none;
}

bool ShopWnd::OnOpen() {
    // Keeps TabSkinFunc silent when OnOpen calls it below; its click sound is meant for real taps.
    m_FirstOpen = true;
    engine::GameObject* wnd = WndObject();
    m_DiamondValueText = screens::Find(wnd, "diamondvalue");
    UpdateMoney(MyDataManager::DiamondCount());
    screens::SetClick(screens::Find(wnd, "CloseButton"), [this](auto&) { OnClickClose(); });
    m_Rotation = 0.f;
    engine::GameObject* tabs = screens::Find(wnd, "ShopItem");
    // Both tab buttons are looked up under "ShopItem", not in the whole window.
    m_SkinBtn = screens::Find(tabs, "Skin");
    m_CarBtn = screens::Find(tabs, "Car");
    m_SkinImg = screens::Find(wnd, "SkinSelect");
    m_CarImg = screens::Find(wnd, "CarSelect");
    screens::SetClick(m_SkinBtn.Get(), [this](auto&) { TabSkinFunc(); });
    screens::SetClick(m_CarBtn.Get(), [this](auto&) { TabCarFunc(); });

    engine::GameObject* content = screens::Find(wnd, "Content");
    m_ScrollRender = content ? content->GetComponent<DynamicInfinityListRenderer>() : nullptr;
    if (auto* grid = m_ScrollRender.Get()) {
        // The grid and its render function are set up before TabSkinFunc supplies data, since
        // drawing a cell goes through m_Render.
        grid->InitRendererList({}, {});
        grid->m_Render = [this](const ListData& data, engine::GameObject* cell) {
            // The pointer form of any_cast yields null for another type instead of throwing, so a
            // foreign item is skipped.
            if (const auto* entry = std::any_cast<ShopEntry>(&data)) ItemRenderCallback(*entry, cell);
        };
    } else {
        GameLog::Error("ShopWnd: \"Content\" has no grid list; the shop shows no items");
    }

    if (auto* listener = EventTriggerListener::Get(screens::Find(wnd, "MoveImage")))
        listener->onDrag = [this](engine::ui::PointerEventData& e) { OnDragModel(e); };

    m_SkinDitan = screens::Find(wnd, "SkinDitan");
    m_CarDitan = screens::Find(wnd, "CarDitan");
    m_SkinPos = screens::Find(wnd, "SkinPos");
    m_CarPos = screens::Find(m_CarDitan.Get(), "CarPos");
    m_Chengbao = screens::Find(wnd, "Chengbao");
    m_adBtn = screens::Find(wnd, "adBtn");
    m_diamondBtn = screens::Find(wnd, "diamondBtn");
    m_ParkingBtn = screens::Find(wnd, "ParkingBtn");
    m_HidingBtn = screens::Find(wnd, "HidingBtn");
    m_SkinParkingBtn = screens::Find(wnd, "SkinParkingBtn");
    m_ParkingHide = screens::Find(wnd, "ParkingBtnHide");
    m_HidingHide = screens::Find(wnd, "HidingBtnHide");
    m_SkinParkingHide = screens::Find(wnd, "SkinParkingBtnHide");
    m_DiamondMoneyText = screens::Find(wnd, "DiamondNumber");
    screens::SetClick(m_adBtn.Get(), [this](auto&) { OnClickAdBtn(); });
    screens::SetClick(m_diamondBtn.Get(), [this](auto&) { OnClickDiamondBtn(); });
    screens::SetClick(m_ParkingBtn.Get(), [this](auto&) { OnClickCarEquipBtn(); });
    screens::SetClick(m_HidingBtn.Get(), [this](auto&) { OnClickCarUnEquipBtn(); });
    screens::SetClick(m_SkinParkingBtn.Get(), [this](auto&) { OnClickSkinEquipBtn(); });

    // Holding an arrow only stores a direction; Step does the turning each frame. Letting go also
    // restarts the one-second pause before a car turns by itself again.
    auto arrow = [this](engine::GameObject* go, int direction) {
        auto* listener = EventTriggerListener::Get(go);
        if (!listener) return;
        listener->onPointerDown = [this, direction](auto&) { m_IsRotation = direction; };
        listener->onPointerUp = [this](auto&) {
            m_IsRotation = 0;
            m_AutoDelay = 1.f;
        };
    };
    arrow(screens::Find(wnd, "LeftArrow"), -1);
    arrow(screens::Find(wnd, "RightArrow"), 1);

    m_MoneyAddPercentText = screens::Find(wnd, "MoneyAddPercentText");
    m_CurMoneyAddPercentText = screens::Find(wnd, "CurMoneyAddPercentText");
    // The lists must exist before the tab opens, because TabSkinFunc hands m_SkinLst to the grid
    // and selects its first entry.
    DataInit();
    TabSkinFunc();
    return WindowBase::OnOpen();
}

void ShopWnd::DataInit() {
    // The row type is spelled out because it can't be deduced from a lambda; once it is fixed, the
    // captureless lambda converts to the function pointer that EntriesOf takes.
    m_CarLst = EntriesOf<ActorDataCarData>(ActorDataCarDataManager::Instance().ActorDataCarDadas(),
                                           [](const ActorDataCarData* row) { return ShopEntry{row, nullptr}; });
    m_SkinLst = EntriesOf<ActorDataCharacterData>(
        ActorDataCharacterDataManager::Instance().ActorDataCharacterDadas(),
        [](const ActorDataCharacterData* row) { return ShopEntry{nullptr, row}; });
}

void ShopWnd::TabSkinFunc() {
    if (!m_FirstOpen) screens::PlaySound("button_2");
    m_FirstOpen = false;
    screens::SetActive(m_SkinImg.Get(), true);
    screens::SetActive(m_CarImg.Get(), false);
    screens::SetActive(m_Chengbao.Get(), false);
    if (auto* grid = m_ScrollRender.Get()) {
        grid->SetDataProvider(std::vector<ListData>(m_SkinLst.begin(), m_SkinLst.end()));
        grid->RefreshDataProvider();
    }
    // The tab must be set before SetObject: that call reads it to choose between runner and car,
    // and its grid refresh draws the cells by it.
    m_CurMenu = ShopMenuType::Enum_Skin;
    screens::SetActive(m_SkinDitan.Get(), true);
    screens::SetActive(m_CarDitan.Get(), false);
    // With an empty list the previous selection, model and buttons stay as they were.
    if (m_SkinLst.empty()) return;
    SetObject(m_SkinLst.front());
    SetBottomButtonState(m_SkinLst.front());
}

void ShopWnd::TabCarFunc() {
    screens::PlaySound("button_2");
    // Cars start side-on at this angle. It is set before SetObject because ChangeCarModel copies
    // m_Rotation to the model; choosing another car later keeps the angle reached by then.
    m_Rotation = -90.f;
    MyDataManager::SetSongListRedPoint(false);
    screens::SetActive(m_SkinImg.Get(), false);
    screens::SetActive(m_CarImg.Get(), true);
    screens::SetActive(m_Chengbao.Get(), true);
    if (auto* grid = m_ScrollRender.Get()) {
        grid->SetDataProvider(std::vector<ListData>(m_CarLst.begin(), m_CarLst.end()));
        grid->RefreshDataProvider();
    }
    m_CurMenu = ShopMenuType::Enum_Car;
    screens::SetActive(m_CarDitan.Get(), true);
    screens::SetActive(m_SkinDitan.Get(), false);
    if (m_CarLst.empty()) return;
    SetObject(m_CarLst.front());
    SetBottomButtonState(m_CarLst.front());
}

// Makes an entry the current one. The selection is stored first, since the grid refresh compares
// each cell with m_Select and the percent text reads it too. An entry without a car or skin
// changes no model.
void ShopWnd::SetObject(const ShopEntry& item) {
    m_Select = item;
    if (auto* grid = m_ScrollRender.Get()) grid->RefreshDataProvider();
    UpdateMoneyPercent();
    if (m_CurMenu == ShopMenuType::Enum_Car) {
        if (item.car) ChangeCarModel(item.car->Model);
    } else if (item.skin) {
        ChangePlayerModel(item.skin->Rank, item.skin->Id);
    }
}

// The open tab decides which test applies, so a car asked about on the skin tab counts as not
// equipped. Several cars can be parked at once, while a skin is equipped when it is the one stored
// for its own rank.
bool ShopWnd::IsEquip(const ShopEntry& item) const {
    if (m_CurMenu == ShopMenuType::Enum_Car) {
        if (!item.car) return false;
        const std::vector<int>& cars = MyDataManager::GetCarLst();
        return std::find(cars.begin(), cars.end(), item.car->Id) != cars.end();
    }
    return item.skin && MyDataManager::GetSkinID(item.skin->Rank) == item.skin->Id;
}

void ShopWnd::ItemRenderCallback(const ShopEntry& item, engine::GameObject* cell) {
    if (!cell) return;
    const bool carTab = m_CurMenu == ShopMenuType::Enum_Car;
    // Two empty entries compare equal, so the Empty test keeps question-mark slots from ever being
    // marked as selected.
    screens::SetActive(screens::Find(cell, "Select"), m_Select && !item.Empty() && *m_Select == item);
    // A cell may have shown another item before, so both equip marks are cleared first and one is
    // set again below.
    screens::SetActive(screens::Find(cell, "CarP"), false);
    screens::SetActive(screens::Find(cell, "SkinGou"), false);
    engine::GameObject* image = screens::Find(cell, "Image");
    engine::GameObject* carMark = screens::Find(cell, "Wenhao_Car");
    engine::GameObject* skinMark = screens::Find(cell, "WenHao_Skin");
    engine::GameObject* label = screens::Find(cell, "Text");
    auto* listener = EventTriggerListener::Get(cell);
    if (item.Empty()) {
        screens::SetActive(image, false);
        screens::SetActive(carMark, false);
        screens::SetActive(skinMark, false);
        screens::SetActive(carTab ? carMark : skinMark, true);
        // Removes the handler of an item this cell may have held earlier; otherwise a question
        // mark would still select it.
        if (listener) listener->onPointerClick = nullptr;
        screens::SetText(label, "");
        return;
    }
    screens::SetActive(image, true);
    if (auto* sprites = SpriteManager::Find(); sprites && image)
        sprites->SetCoverImage(image->GetComponent<engine::ui::Image>(), GetImageName(item));
    screens::SetActive(carMark, false);
    screens::SetActive(skinMark, false);
    if (IsEquip(item)) screens::SetActive(screens::Find(cell, carTab ? "CarP" : "SkinGou"), true);
    if (carTab) {
        screens::SetText(label, "");
    } else if (const char* key = item.skin ? LevelNameKey(item.skin->Rank) : nullptr) {
        screens::SetText(label, screens::Text(key));
    }
    // The entry is captured by value because the click comes long after the reference passed to
    // this call may have ended.
    if (listener)
        listener->onPointerClick = [this, item](auto&) {
            SetObject(item);
            SetBottomButtonState(item);
        };
}

void ShopWnd::SetBottomButtonState(const ShopEntry& item) {
    // Starts from nothing shown, so each case below only switches on what it needs.
    for (auto* go : {m_adBtn.Get(), m_ParkingBtn.Get(), m_HidingBtn.Get(), m_SkinParkingBtn.Get()})
        screens::SetActive(go, false);
    if (item.Empty()) return;
    if (!item.IsUnLock()) {
        // Only lock type 1 brings up the offer and its price; an item locked in another way shows
        // none of these four buttons.
        if (item.LockType() == 1) {
            screens::SetActive(m_adBtn.Get(), true);
            screens::SetText(m_DiamondMoneyText.Get(), GlobalFunc::MoneyToString(item.LockNum()));
        }
        return;
    }
    const bool equipped = IsEquip(item);
    if (item.car) {
        screens::SetActive(m_ParkingBtn.Get(), true);
        screens::SetActive(m_HidingBtn.Get(), true);
        // The two covers are opposites: a parked car has the park button covered, and one that is
        // not parked has the remove button covered.
        screens::SetActive(m_ParkingHide.Get(), equipped);
        screens::SetActive(m_HidingHide.Get(), !equipped);
    } else {
        screens::SetActive(m_SkinParkingBtn.Get(), true);
        screens::SetActive(m_SkinParkingHide.Get(), equipped);
    }
}

void ShopWnd::UpdateMoney(int value) { screens::SetText(m_DiamondValueText.Get(), GlobalFunc::MoneyToString(value)); }

void ShopWnd::UpdateMoneyPercent() {
    screens::SetText(m_MoneyAddPercentText.Get(), "+" + std::to_string(MyDataManager::MoneyAddPercent()) + "%");
    // Shows the selected item's own bonus beside the player's total, and +0% before anything is
    // selected.
    const int current = m_Select ? m_Select->DiamondAddPercent() : 0;
    screens::SetText(m_CurMoneyAddPercentText.Get(), "+" + std::to_string(current) + "%");
}

void ShopWnd::ChangePlayerModel(int level, int skinId) { ChangePlayerModel(level, skinId, true); }

// Shows the runner at one money level wearing one skin. The runner is made once and kept in a
// static Ref, so later calls only switch level and skin. The load callback calls this with mayLoad
// false, so a second failure is logged instead of starting another load.
void ShopWnd::ChangePlayerModel(int level, int skinId, bool mayLoad) {
    m_Rotation = 180.f;
    if (!m_PlayerObj) {
        engine::GameObject* model = ResmgrNative::Instance().InstantiateGameObject(kPlayerTemplate);
        if (!model) {
            if (!mayLoad) {
                GameLog::Error("ShopWnd: Actor/Player could not be made; the skin tab shows no runner");
                return;
            }
            // The run preloads the runner; without it the shop loads it and shows it then.
            GameLog::Warn("ShopWnd: Actor/Player is not loaded yet; the runner shows once it is");
            // The callback keeps a weak pointer and the number, not the window itself: the pointer
            // expires with the window object, and the number tells whether that opening was closed
            // in the meantime.
            std::weak_ptr<int> opening = m_Opening;
            const int stamp = *m_Opening;
            ResmgrNative::Instance().PreLoadObject(kPlayerTemplate, [opening, stamp](auto obj) {
                auto live = opening.lock();
                if (!obj || !live || *live != stamp || !Live() || m_PlayerObj) return;
                ShopWnd& wnd = *GetOrCreate();
                // The runner shows the skin selected by then, if the skin tab is still up.
                if (wnd.m_CurMenu != ShopMenuType::Enum_Skin || !wnd.m_Select || !wnd.m_Select->skin) return;
                wnd.ChangePlayerModel(wnd.m_Select->skin->Rank, wnd.m_Select->skin->Id, false);
            });
            return;
        }
        // The model is only on display, so its rigid body is removed to keep physics from moving
        // it.
        if (auto* body = model->GetComponent<engine::Rigidbody>()) engine::GameObject::Destroy(body);
        screens::SetActive(screens::FindOptional(model, "Gold"), false);
        model->GetTransform()->SetLocalScale(engine::Vec3(kPlayerScale));
        model->GetTransform()->SetLocalEulerAngles({0.f, m_Rotation, 0.f});
        AddObjToUI(model);
        m_PlayerObj = model;
        m_PlayerSkin.Init(model);
    }
    engine::GameObject* player = m_PlayerObj.Get();
    engine::GameObject* shown = nullptr;
    // Exactly one of the children Level1 to Level4 stays active. For level 3, Level3 is shown and
    // the others are hidden; a level outside 1 to 4 hides all four and leaves shown null, so no
    // pose is started.
    for (int i = 1; i <= 4; ++i) {
        engine::Transform* tr = player->GetTransform()->Find("Level" + std::to_string(i));
        if (!tr) continue;
        tr->GetGameObject()->SetActive(i == level);
        if (i == level) shown = tr->GetGameObject();
    }
    if (UIRoot* root = UIRoot::Find(); root && shown) root->StartRoutine(ShowShopPoseNextFrame(shown));
    m_PlayerSkin.EquipLevel(level, skinId);
    SelectModelObject(player);
}

// Shows a car from the cache, or asks for its template and leaves the rest to ShowModelWhenLoaded.
// Until the load arrives, the previous model stays on view.
void ShopWnd::ChangeCarModel(const std::string& model) {
    auto it = m_CarDict.find(model);
    // The entry can outlive its object because the map is static, so the Ref is tested too; a dead
    // one leads to a fresh load.
    if (it != m_CarDict.end() && it->second) {
        SelectModelObject(it->second.Get());
        // A cached car still has the angle from when it was last shown, so it takes over the
        // current one.
        it->second->GetTransform()->SetLocalEulerAngles({0.f, m_Rotation, 0.f});
        return;
    }
    std::weak_ptr<int> opening = m_Opening;
    const int stamp = *m_Opening;
    ResmgrNative::Instance().PreLoadObject("Car/" + model, [opening, stamp, model](auto obj) {
        // A load that lands after its window closed is dropped: the next opening asks again.
        auto live = opening.lock();
        if (!obj || !live || *live != stamp || !Live()) return;
        GetOrCreate()->ShowModelWhenLoaded(model, obj);
    });
}

void ShopWnd::ShowModelWhenLoaded(const std::string& model, std::shared_ptr<const engine::ObjectTemplate> obj) {
    // Two quick taps on one car both ask for it; the first arrival serves both.
    if (auto it = m_CarDict.find(model); it != m_CarDict.end() && it->second) return;
    engine::GameObject* car = engine::Templates::Instantiate(*obj, m_CarPos ? m_CarPos->GetTransform() : nullptr);
    if (!car) return;
    // Cached even if the player has moved on, so the next tap on this car needs no load.
    m_CarDict[model] = car;
    AddObjToUI(car);
    // Only the car still selected is shown; another stays parked hidden for later.
    if (m_CurMenu == ShopMenuType::Enum_Car && m_Select && m_Select->car && m_Select->car->Model == model) {
        SelectModelObject(car);
    } else {
        car->SetActive(false);
    }
    // Size and angle are set for a hidden car as well. The cached path in ChangeCarModel sets only
    // the angle, so a scale missed here would never be made up.
    car->GetTransform()->SetLocalScale(engine::Vec3(kCarScale));
    car->GetTransform()->SetLocalEulerAngles({0.f, m_Rotation, 0.f});
}

// Swaps the model on view: the old one is hidden, not destroyed, so it can come back from the
// cache. Passing the model already shown does nothing, which spares it the new parent and
// position.
void ShopWnd::SelectModelObject(engine::GameObject* obj) {
    if (!obj || obj == m_SelectObj.Get()) return;
    if (engine::GameObject* previous = m_SelectObj.Get()) previous->SetActive(false);
    obj->SetActive(true);
    m_SelectObj = obj;
    const bool carTab = m_CurMenu == ShopMenuType::Enum_Car;
    engine::GameObject* anchor = carTab ? m_CarPos.Get() : m_SkinPos.Get();
    if (!anchor) return;
    engine::Transform* tr = obj->GetTransform();
    tr->SetParent(anchor->GetTransform(), false);
    if (carTab) {
        tr->SetLocalPosition({0.f, 0.f, 0.f});
    } else {
        // The anchor's scale turns metres into pixels; the offset is meant in pixels.
        const float scale = anchor->GetTransform()->LocalScale().z;
        // With an anchor scale of 100 the offset becomes -3, which the anchor scales back to -300
        // pixels. A scale of zero would divide by zero, so the plain value is used then.
        tr->SetLocalPosition({0.f, 0.f, scale != 0.f ? kSkinModelDepth / scale : kSkinModelDepth});
    }
}

void ShopWnd::AddObjToUI(engine::GameObject* obj) { SetLayer(obj, kUILayer); }

// Walks the whole subtree, because each child has a layer of its own that setting the parent's
// does not change.
void ShopWnd::SetLayer(engine::GameObject* obj, int layer) {
    if (!obj) return;
    obj->SetLayer(layer);
    engine::Transform* tr = obj->GetTransform();
    for (size_t i = 0; i < tr->ChildCount(); ++i) SetLayer(tr->GetChild(i)->GetGameObject(), layer);
}

// All turning by drag, arrow or idle spin passes through here, so m_Rotation and the shown model
// move together. The angle is not wrapped and may grow past 360.
void ShopWnd::AddModelRotaion(float angle) {
    m_Rotation += angle;
    if (engine::GameObject* shown = m_SelectObj.Get()) shown->GetTransform()->SetLocalEulerAngles({0.f, m_Rotation, 0.f});
}

// Turns the model by the sideways distance since the last event: 20 pixels to the right give 20 *
// -0.35 = -7 degrees. A step of 120 pixels or more turns nothing.
void ShopWnd::OnDragModel(engine::ui::PointerEventData& e) {
    const float dx = e.position.x - m_ModelPos.x;
    // The first step of a gesture jumps from the last gesture's end: it only records.
    if (std::fabs(dx) < kDragJump) AddModelRotaion(dx * kDragTurn);
    // Each drag event restarts the pause, so a car begins to turn by itself only a second after
    // the last one.
    m_AutoDelay = 1.f;
    m_ModelPos = e.position;
}

void ShopWnd::Step(float dt) {
    if (m_IsRotation == 1) {
        AddModelRotaion(m_RotationSpeed * dt);
    } else if (m_IsRotation == -1) {
        AddModelRotaion(-m_RotationSpeed * dt);
    } else if (m_AutoDelay > 0.f || m_CurMenu == ShopMenuType::Enum_Skin) {
        m_AutoDelay -= dt;
    } else {
        AddModelRotaion(m_AutoRotationSpeed * dt);
    }
}

void ShopWnd::OnClickDiamondBtn() {
    screens::PlaySound("button_2");
    if (!m_Select || m_Select->Empty()) return;
    // A copy, because the selection may have changed by the time the retry runs.
    const ShopEntry item = *m_Select;
    const int price = item.LockNum();
    const int id = item.Id();
    AnalyticHelper::SetButtonClick("002", "ShopWnd", id);
    auto unlock = [item, price, id] {
        // The price is widened before the sign is changed, so negating it can't overflow an int.
        SongGlobalFunc::AddDiamond(-static_cast<int64_t>(price));
        // If the shop is gone when this runs, the item is still unlocked and put on; only the
        // redraw and the sound are left out.
        if (auto live = Live()) live->UnlockData(item);
        else UnlockAndEquip(item);
        AnalyticHelper::FireEvent("skin_unlock", ReportParams{{"skin_id", id}, {"lock_way", 0}});
    };
    GameManager* flow = GameManager::GetOrCreate();
    if (!flow) return;
    // The retry follows the offer's reward and buys only when the balance now covers the price.
    const bool can = flow->IsCanBuy(price, [unlock, price, item] {
        if (MyDataManager::DiamondCount() >= price && !item.IsUnLock()) unlock();
    });
    if (!can) {
        GameLog::Info("钻石不够, " + std::to_string(price));
        return;
    }
    GameLog::Info("钻石解锁");
    unlock();
}

void ShopWnd::OnClickAdBtn() {
    screens::PlaySound("button_2");
    if (!m_Select || m_Select->Empty()) return;
    const ShopEntry item = *m_Select;
    const int id = item.Id();
    AnalyticHelper::SetButtonClick("001", "ShopWnd", id);
    AdsManager* ads = AdsManager::GetOrCreate();
    if (!ads) return;
    // The reward is registered before the advertisement is requested, so it is in place whenever
    // the advertisement pays out. It captures the item, not the selection, so the player gets what
    // was tapped.
    RewardListenerScope::SetPurchaseReward([item, id] {
        AnalyticHelper::FireEvent("skin_unlock", ReportParams{{"skin_id", id}, {"lock_way", 1}});
        if (auto live = Live()) live->UnlockData(item);
        else UnlockAndEquip(item);
    });
    ads->TryShowRewardAds("songs", "shop", "shop", {}, true);
}

void ShopWnd::ParkCar(int id) {
    const std::vector<int>& cars = MyDataManager::GetCarLst();
    // A car already parked is left alone, so equipping it twice neither lists it twice nor pushes
    // another one off.
    if (std::find(cars.begin(), cars.end(), id) != cars.end()) return;
    if (cars.size() >= kMaxCars) MyDataManager::RemoveCar(cars.front());
    MyDataManager::AddCar(id);
}

// Uses no window state, which lets both purchase paths call it after the shop has closed. A skin
// replaces only the one stored for its own rank; a car may push out another through ParkCar.
void ShopWnd::UnlockAndEquip(const ShopEntry& item) {
    if (item.skin) {
        item.skin->SetIsUnLock(true);
        MyDataManager::SetSkinID(item.skin->Rank, item.skin->Id);
    } else if (item.car) {
        item.car->SetIsUnLock(true);
        ParkCar(item.car->Id);
    }
}

void ShopWnd::UnlockData(const ShopEntry& item) {
    if (item.Empty()) return;
    UnlockAndEquip(item);
    // Redraws after the data has changed, so the equip mark, buttons and bonus show the new state.
    RefreshData();
    screens::PlaySound("sound_x5_2");
}

void ShopWnd::RefreshData() {
    if (auto* grid = m_ScrollRender.Get()) grid->RefreshDataProvider();
    // Uses the current selection, not the item just unlocked, since the player may have tapped
    // another tile while an advertisement ran.
    if (m_Select) SetBottomButtonState(*m_Select);
    UpdateMoneyPercent();
}

void ShopWnd::OnClickSkinEquipBtn() {
    screens::PlaySound("button_2");
    // Only an unlocked skin is stored; otherwise the click just redraws.
    if (m_Select && m_Select->skin && m_Select->skin->IsUnLock()) MyDataManager::SetSkinID(m_Select->skin->Rank, m_Select->skin->Id);
    RefreshData();
}

void ShopWnd::OnClickCarEquipBtn() {
    screens::PlaySound("button_2");
    if (m_Select && m_Select->car && m_Select->car->IsUnLock()) ParkCar(m_Select->car->Id);
    RefreshData();
}

void ShopWnd::OnClickCarUnEquipBtn() {
    screens::PlaySound("button_2");
    // Removing needs no unlock test, unlike parking, because it grants nothing.
    if (m_Select && m_Select->car) MyDataManager::RemoveCar(m_Select->car->Id);
    RefreshData();
}

void ShopWnd::OnClickClose() {
    // Equip changes so far were only stored; this has the runner of a current run take them on.
    if (IRunner* player = RunPlayer()) player->UpdateSkin();
    // Raised before closing, so a model load still under way finds a different number and is
    // dropped, even if the shop has been opened again by then.
    ++*m_Opening;
    Close();
    screens::PlaySound("button_3");
}

}  // namespace game

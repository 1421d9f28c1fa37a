#pragma once

#include "engine/core/Time.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ActorTables.h"
#include "engine/core/Object.h"
#include "run/PlayerSkin.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
struct PointerEventData;
}

namespace game {

class DynamicInfinityListRenderer;

enum class ShopMenuType : int { Enum_Skin = 0, Enum_Car = 1 };

// One tile of the shop's grid: a car, a skin, or an empty question-mark slot.
struct ShopEntry {
    const ActorDataCarData* car = nullptr;
    const ActorDataCharacterData* skin = nullptr;
    bool Empty() const { return !car && !skin; }
    int Id() const { return car ? car->Id : skin ? skin->Id : 0; }
    int LockType() const { return car ? car->LockType : skin ? skin->LockType : 0; }
    int LockNum() const { return car ? car->LockNum : skin ? skin->LockNum : 0; }
    int DiamondAddPercent() const { return car ? car->DiamondAddPercent : skin ? skin->DiamondAddPercent : 0; }
    const std::string& IconImage() const;
    bool IsUnLock() const { return car ? car->IsUnLock() : skin && skin->IsUnLock(); }
    friend bool operator==(const ShopEntry&, const ShopEntry&) = default;
};

// Fields of the shop template that nothing reads.
struct ShopItem {
    engine::Ref<engine::GameObject> m_DiamondValueText, m_Rotation, m_SkinBtn, m_CarBtn, m_SkinImg, m_CarImg;
};

// The shop for skins (one per money level) and cars (up to six parked): a grid of the
// chosen tab, the selected item turning on a pedestal, unlocks for diamonds or an
// advertisement, and equip buttons.
class ShopWnd : public Window<ShopWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"ShopWnd"};
    static constexpr float m_RotationSpeed = 270.f;
    static constexpr float m_AutoRotationSpeed = 45.f;
    static constexpr float kDragTurn = -0.35f;
    static constexpr float kDragJump = 120.f;
    static constexpr size_t kMaxCars = 6;
    static constexpr int kUILayer = 5;

    bool OnOpen() override;
    // The run controller's frame step while the window exists.
    void Step(float dt);
    void OnUpdate() override { Step(engine::Time::DeltaTime()); }

    void DataInit();
    void TabSkinFunc();
    void TabCarFunc();
    void SetObject(const ShopEntry& item);
    void SetBottomButtonState(const ShopEntry& item);
    void ItemRenderCallback(const ShopEntry& item, engine::GameObject* cell);
    bool IsEquip(const ShopEntry& item) const;
    static std::string GetImageName(const ShopEntry& item) { return item.IconImage(); }
    void UpdateMoney(int value);
    void UpdateMoneyPercent();
    void ChangePlayerModel(int level, int skinId);
    void ChangeCarModel(const std::string& model);
    void SelectModelObject(engine::GameObject* obj);
    static void AddObjToUI(engine::GameObject* obj);
    static void SetLayer(engine::GameObject* obj, int layer);
    void AddModelRotaion(float angle);
    void OnDragModel(engine::ui::PointerEventData& e);
    void OnClickDiamondBtn();
    void OnClickAdBtn();
    void UnlockData(const ShopEntry& item);
    void RefreshData();
    void OnClickSkinEquipBtn();
    void OnClickCarEquipBtn();
    void OnClickCarUnEquipBtn();
    void OnClickClose();

    // For tests and the report.
    ShopMenuType CurMenu() const { return m_CurMenu; }
    const std::optional<ShopEntry>& Selected() const { return m_Select; }
    const std::vector<ShopEntry>& CarList() const { return m_CarLst; }
    const std::vector<ShopEntry>& SkinList() const { return m_SkinLst; }
    float Rotation() const { return m_Rotation; }
    engine::GameObject* ShownModel() const { return m_SelectObj.Get(); }
    DynamicInfinityListRenderer* Grid() const { return m_ScrollRender.Get(); }

    static engine::GameObject* PlayerModel() { return m_PlayerObj.Get(); }

private:
    // Parks a car, making room first by taking the oldest off when six are parked.
    static void ParkCar(int id);
    // The stored part of an unlock: the item is unlocked and put on.
    static void UnlockAndEquip(const ShopEntry& item);
    // mayLoad: without the runner's template, load it and show the runner when it arrives.
    void ChangePlayerModel(int level, int skinId, bool mayLoad);
    void ShowModelWhenLoaded(const std::string& model, std::shared_ptr<const engine::ObjectTemplate> obj);

    engine::Ref<engine::GameObject> m_DiamondValueText, m_SkinBtn, m_CarBtn, m_SkinImg, m_CarImg;
    engine::Ref<DynamicInfinityListRenderer> m_ScrollRender;
    engine::Ref<engine::GameObject> m_SkinDitan, m_CarDitan, m_SkinPos, m_CarPos, m_Chengbao;
    ShopMenuType m_CurMenu = ShopMenuType::Enum_Skin;
    int m_IsRotation = 0;
    float m_AutoDelay = 0.f;
    float m_Rotation = 180.f;
    engine::Vec2 m_ModelPos{0.f, 0.f};
    engine::Ref<engine::GameObject> m_SelectObj;
    std::optional<ShopEntry> m_Select;
    engine::Ref<engine::GameObject> m_adBtn, m_diamondBtn, m_ParkingBtn, m_HidingBtn, m_SkinParkingBtn;
    engine::Ref<engine::GameObject> m_ParkingHide, m_HidingHide, m_SkinParkingHide;
    engine::Ref<engine::GameObject> m_DiamondMoneyText, m_MoneyAddPercentText, m_CurMoneyAddPercentText;
    std::vector<ShopEntry> m_CarLst, m_SkinLst;
    bool m_FirstOpen = false;
    // Tells a late car load which opening it belongs to.
    std::shared_ptr<int> m_Opening = std::make_shared<int>(0);

    static inline engine::Ref<engine::GameObject> m_PlayerObj;
    static inline PlayerSkin m_PlayerSkin;
    static inline std::map<std::string, engine::Ref<engine::GameObject>> m_CarDict;
};

}  // namespace game

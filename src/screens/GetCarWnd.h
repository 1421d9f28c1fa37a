#pragma once

#include "engine/core/Time.h"

#include <functional>
#include <optional>

#include "data/ActorTables.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "services/AdsManager.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
}

namespace game {

// The car offer at the end of some runs: the next locked car turning over a popup, won for
// a rewarded advertisement; two close controls appear after 2 s.
class GetCarWnd : public Window<GetCarWnd> {
public:
    using CarCallback = std::function<void()>;
    static constexpr WindowPrefabAttribute Prefab{"GetCarWnd"};
    static constexpr float m_AutoRotationSpeed = 45.f;

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Popup; }
    bool OnOpen() override;
    bool OnClose() override;
    void Step(float dt);
    void OnUpdate() override { Step(engine::Time::DeltaTime()); }

    void SetCarData(const ActorDataCarData& CarID, CarCallback ADCCB, CarCallback CloseCCB);
    void OnClickCloseBtn(const char* buttonId);
    void CloseFogAndPanel();
    void OnReward();
    static void SetLayer(engine::GameObject* obj, int layer);

    float Rotation() const { return m_Rotation; }
    engine::GameObject* Car() const { return m_Car.Get(); }

private:
    float m_Rotation = 180.f;
    engine::RoutineHandle m_CloseReveal;
    RewardListenerScope m_RewardListener;
    engine::Ref<engine::GameObject> m_CarImage, m_CloseBtn, m_CloseLine, m_adBtn;
    std::optional<ActorDataCarData> m_CarData;
    CarCallback m_AdCB, m_CloseCCB;
    engine::Ref<engine::GameObject> m_Car;
    // Tells a late model load which opening it belongs to.
    std::shared_ptr<int> m_Opening = std::make_shared<int>(0);
};

}  // namespace game

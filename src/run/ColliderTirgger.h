#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace game {

// Relays the physics contacts of its object's collider to two callbacks, filtered by the
// other object's layer; a fire-once relay reports one enter and one exit per reset.
class ColliderTirgger : public engine::Component {
public:
    using TirggerCallback = std::function<void()>;
    // Layers 0 to 27.
    static constexpr int32_t kItemMask = 0x0FFFFFFF;

    int m_IsTirgger = 0;  // 0 fresh, 1 entered, -1 exited
    int32_t m_Mask = 0;
    bool m_IsTirggerOne = false;
    TirggerCallback m_EnterCB;
    TirggerCallback m_ExitCB;

    void Init(bool IsOne, TirggerCallback EnterCB, TirggerCallback ExitCB, int32_t Layer);
    void Remove();
    bool IsMask(int Layer) const;
    void Enter();
    void Exit();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};

}  // namespace game

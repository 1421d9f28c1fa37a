/*
 * Sends trigger and collision contacts alike through the layer mask into Enter and Exit, which
 * track the contact state and run the stored callbacks.
 */
#include "run/ColliderTirgger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

// Also sets the state back to fresh, so calling it again re-arms a fire-once relay.
void ColliderTirgger::Init(bool IsOne, TirggerCallback EnterCB, TirggerCallback ExitCB, int32_t Layer) {
    m_EnterCB = std::move(EnterCB);
    m_ExitCB = std::move(ExitCB);
    m_IsTirggerOne = IsOne;
    m_IsTirgger = 0;
    m_Mask = Layer;
}

void ColliderTirgger::Remove() {
    m_EnterCB = nullptr;
    m_ExitCB = nullptr;
}

// Layer 31 never counts: the mask bit would be the sign bit.
bool ColliderTirgger::IsMask(int Layer) const {
    // Shifting a 32-bit value by 32 or more is undefined, so such layers are turned away first.
    if (Layer < 0 || Layer > 31) return false;
    int32_t bit = static_cast<int32_t>(static_cast<uint32_t>(m_Mask) & (1u << static_cast<unsigned>(Layer)));
    return bit >= 1;
}

void ColliderTirgger::Enter() {
    if (m_IsTirggerOne && m_IsTirgger != 0) return;
    // Copied first: a callback may clear or replace the relay's callbacks.
    TirggerCallback callback = m_EnterCB;
    // Set before the callback runs, so an Enter made from inside it is already refused in
    // fire-once mode.
    m_IsTirgger = 1;
    if (callback) callback();
}

void ColliderTirgger::Exit() {
    // A fire-once relay ignores an exit without an enter before it, and a second exit.
    if (m_IsTirggerOne && m_IsTirgger != 1) return;
    TirggerCallback callback = m_ExitCB;
    m_IsTirgger = -1;
    if (callback) callback();
}

void ColliderTirgger::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject() && IsMask(other.GetGameObject()->Layer())) Enter();
}

void ColliderTirgger::OnTriggerExit(engine::Collider& other) {
    if (other.GetGameObject() && IsMask(other.GetGameObject()->Layer())) Exit();
}

void ColliderTirgger::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && IsMask(collision.gameObject->Layer())) Enter();
}

void ColliderTirgger::OnCollisionExit(const engine::Collision& collision) {
    if (collision.gameObject && IsMask(collision.gameObject->Layer())) Exit();
}

}  // namespace game

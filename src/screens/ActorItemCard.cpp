/*
 * Finds the card's child objects once, then refills them from the table item the card is given.
 * Initialize has to run first, since the other methods work through the references it stores. A
 * click is only passed on to ClickCallback; the check mark changes when Selected or UnSelected is
 * called.
 */
#include "screens/ActorItemCard.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "foundation/TextFormat.h"
#include "resources/SpriteManager.h"
#include "screens/ScreenBinding.h"

namespace game {

bool ActorItemCard::Initialize() {
    engine::GameObject* root = SelfObject();
    if (root) {
        m_IconImg = screens::FindComponent<engine::ui::Image>(root, "IconImg");
        m_checkMark = screens::FindComponent<engine::ui::Image>(root, "CheckMark");
        m_diamondTxt = screens::Find(root, "DiamondTxt");
        m_diamondImgGo = screens::Find(root, "DiamondImg");
        m_clickSubscription = screens::ButtonSubscription(root, [this] { OnClickSelf(); });
        if (engine::ui::Image* mark = m_checkMark.Get()) mark->SetEnabled(false);
    }
    return UIScrollViewItem::Initialize();
}

void ActorItemCard::OnSetTableItem() {
    m_actorData = std::dynamic_pointer_cast<const ActorData>(TableItem());
    // An item of another type casts to null: Actor() then returns null and the card's visuals stay
    // as they were.
    if (!m_actorData) return;
    if (SpriteManager* sprites = SpriteManager::Find()) sprites->SetActorImage(m_IconImg.Get(), m_actorData->IconImage);
    const bool bonus = m_actorData->DiamondAddPercent > 0.f;
    screens::SetText(m_diamondTxt.Get(), bonus ? "+ " + FloatToText(m_actorData->DiamondAddPercent) + "%" : "");
    // Set in both directions, because the card may have shown an actor with a bonus before this
    // one.
    screens::SetActive(m_diamondImgGo.Get(), bonus);
}

void ActorItemCard::Selected() {
    if (engine::ui::Image* mark = m_checkMark.Get()) mark->SetEnabled(true);
}

void ActorItemCard::UnSelected() {
    if (engine::ui::Image* mark = m_checkMark.Get()) mark->SetEnabled(false);
}

bool ActorItemCard::CheckMarkShown() const {
    const engine::ui::Image* mark = m_checkMark.Get();
    return mark && mark->Enabled();
}

void ActorItemCard::OnClickSelf() {
    if (ClickCallback) ClickCallback(*this);
}

}  // namespace game

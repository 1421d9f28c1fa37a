#pragma once

#include <vector>

#include "run/RunServices.h"

namespace game {

class Item;

// Pulls the money the runner draws level with for five seconds of run after a magnet.
class MagnetFunction : public IMagnet {
public:
    static constexpr float m_AdsorbentSpeed = 15.f;

    void MagnetStart() override;
    void MagnetStop() override { m_IsMagnet = false; }
    bool IsMagnet() const override { return m_IsMagnet; }
    void MagnetUpdate(float dt) override;
    float GetCurProgess() const override;
    void ForgetItems() override;
    void CheckItem();
    void Adsorbent(float dt);

    float StartPos() const { return m_StartPos; }
    float EndPos() const { return m_EndPos; }
    const std::vector<Item*>& Caught() const { return m_AdsorbentLst; }

private:
    bool m_IsMagnet = false;
    float m_StartPos = 0.f;
    float m_EndPos = 0.f;
    std::vector<Item*> m_AdsorbentLst;
    std::vector<Item*> m_RemoveAdsorbentLst;
};

}  // namespace game

#include "services/VonkaSdkPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "services/OpenAdManager.h"

namespace game {

void VonkaSdkManager::Awake() {
    // The child made below is parented to this object, so it outlives scene changes too.
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    engine::GameObject* openAds = engine::GameObject::Create(OpenAdManager::kObjectName, GetGameObject()->GetTransform());
    openAds->AddComponent<OpenAdManager>(appOpenAds_, config_);
}

void VonkaSdkBase::AddVonkaSdkManger() {
    engine::GameObject::Create(VonkaSdkManager::kObjectName)->AddComponent<VonkaSdkManager>(AppOpenAds(), config_);
}

VonkaSdkDesktop::VonkaSdkDesktop(VonkaGameLibs::VonkaSdkData config, platform::DesktopMediationConfig desktop)
    : VonkaSdkBase(std::move(config)), appOpenAds_(std::make_shared<platform::DesktopAppOpenAds>(desktop)) {}

void PlatformCtrl::CheckPlatform(const VonkaGameLibs::VonkaSdkData& config) {
    const auto file = engine::Resources::PersistentDataRoot() / kDesktopAdsConfigFile;
    desktopConfig_ = platform::DesktopMediationConfig::FromFile(file);
    m_vonkaSdk = std::make_unique<VonkaSdkDesktop>(config, desktopConfig_);
    // A separate step after construction, because it calls the virtual AppOpenAds, which a base
    // constructor could not dispatch to the desktop class.
    m_vonkaSdk->AddVonkaSdkManger();
}

}  // namespace game

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;

// A loaded set of root objects with its own settings (fog, sky ... read by other modules).
class Scene : public Object {
public:
    explicit Scene(std::string name);
    ~Scene() override;

    bool IsLoaded() const { return loaded_; }
    size_t RootCount() const { return roots_.size(); }
    std::vector<GameObject*> GetRootGameObjects() const;
    const Json& Settings() const { return settings_; }
    Json& MutableSettings() { return settings_; }
    // The scene file's path ("Scenes/Game"), empty for scenes made in code.
    const std::string& Path() const { return path_; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Templates;

    std::vector<std::unique_ptr<GameObject>> roots_;
    Json settings_ = Json::object();
    std::string path_;
    bool loaded_ = false;  // objects of a scene still loading have no life calls yet
};

enum class LoadSceneMode { Single, Additive };

// Scenes by name from the built-in resources ("Scenes/<name>.json"); single and additive
// loads, at once or spread over frames; the scene kept across loads.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Loads at once. Returns null (and logs) when the file is missing or bad.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    bool UnloadScene(const std::string& name);
    // An empty scene made in code.
    Scene* CreateScene(const std::string& name);

    Scene* GetActiveScene() const { return active_.Get(); }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    size_t SceneCount() const;  // loaded scenes, not counting the kept one
    Scene* GetSceneAt(size_t index) const;
    Scene* DontDestroyScene() const { return dontDestroy_.get(); }
    // Every scene in search order (loaded scenes, then the kept one).
    std::vector<Scene*> AllScenes() const;

    std::function<void(Scene*, LoadSceneMode)> sceneLoaded;
    std::function<void(Scene*)> sceneUnloaded;
    std::function<void(Scene*, Scene*)> activeSceneChanged;

    // Steps the loads and unloads in progress; the frame loop calls it once per frame.
    void Update();
    // Objects instantiated per frame by an asynchronous load.
    void SetObjectsPerFrame(int count) { objectsPerFrame_ = count > 0 ? count : 1; }
    void DestroyAll();

private:
    struct PendingLoad;
    struct PendingUnload;

    Scene* AddScene(const std::string& name);
    void ActivateScene(Scene* scene, LoadSceneMode mode);
    void RemoveScene(Scene* scene);
    bool BuildNextObjects(PendingLoad& load, int budget);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroy_;
    Ref<Scene> active_;
    std::vector<std::unique_ptr<PendingLoad>> loads_;
    std::vector<std::unique_ptr<PendingUnload>> unloads_;
    int objectsPerFrame_ = 8;
};

}  // namespace engine

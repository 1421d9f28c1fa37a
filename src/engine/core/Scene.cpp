/*
 * Owns the scenes and moves them through loading, activation and removal. A load reads and checks
 * the JSON file, builds its root objects outside any scene, and only then adds a scene and
 * activates it. LoadScene does this in one call, while LoadSceneAsync queues a request that
 * Update() steps through the same helpers in stages. Activation and removal share scenes_ and
 * active_, and both can run callbacks, so lists are copied or moved before code outside this class
 * can change them. The kept scene stands apart from scenes_, so single loads leave it alone.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"

namespace engine {

Scene::Scene(std::string name) : Object(std::move(name)) {}

// Members are destroyed in reverse order, which would leave roots_ for last. Clearing it here lets
// the objects go while settings_ and path_ still exist. RunDestroy is not called here; RemoveScene
// and DestroyAll do that.
Scene::~Scene() { roots_.clear(); }

// The pointers are borrowed; the scene still owns the objects.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

// A scene file: { "settings": {...}, "objects": [ node, ... ] } with nodes as in templates.
struct SceneManager::PendingLoad {
    std::string name;
    LoadSceneMode mode;
    AsyncOperationPtr operation;
    int stage = 0;  // 0: read the file, 1: build objects, 2: waiting for activation
    std::string file;
    Json document;
    // Index of the next node to build, kept between calls so that building resumes where it
    // stopped.
    size_t next = 0;
    // Roots wait here until activation, so a load that fails drops them without a scene having
    // been added.
    std::vector<std::unique_ptr<GameObject>> built;
    bool failed = false;
};

struct SceneManager::PendingUnload {
    // A Ref, since the scene may be removed between the request and the next Update().
    Ref<Scene> scene;
    AsyncOperationPtr operation;
};

SceneManager::SceneManager() {
    // Kept out of scenes_, so it isn't counted, found by name or removed by a single load.
    dontDestroy_ = std::make_unique<Scene>("DontDestroyOnLoad");
    dontDestroy_->loaded_ = true;
    Scene* initial = AddScene("Untitled");
    initial->loaded_ = true;
    active_ = initial;
}

SceneManager::~SceneManager() { DestroyAll(); }

// Drops pending work first, then calls RunDestroy on the live roots of a scene before freeing any
// of them. The scene objects themselves are released only after the roots of all scenes are gone.
// The kept scene loses its roots but stays.
void SceneManager::DestroyAll() {
    loads_.clear();
    unloads_.clear();
    auto destroyRoots = [](Scene& scene) {
        for (auto& root : scene.roots_)
            if (root->IsAlive()) root->RunDestroy();
        scene.roots_.clear();
    };
    for (auto& s : scenes_) destroyRoots(*s);
    if (dontDestroy_) destroyRoots(*dontDestroy_);
    scenes_.clear();
}

Scene* SceneManager::AddScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    // Scenes are held by pointer, so this address stays valid when the vector grows. The new scene
    // is not yet marked loaded; the caller does that.
    return scenes_.back().get();
}

Scene* SceneManager::CreateScene(const std::string& name) {
    Scene* scene = AddScene(name);
    scene->loaded_ = true;
    return scene;
}

// Names need not be unique: the earliest added match is returned. The kept scene is not searched.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

size_t SceneManager::SceneCount() const { return scenes_.size(); }

Scene* SceneManager::GetSceneAt(size_t index) const { return index < scenes_.size() ? scenes_[index].get() : nullptr; }

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    if (dontDestroy_) out.push_back(dontDestroy_.get());
    return out;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene == dontDestroy_.get()) return false;
    Scene* previous = active_.Get();
    // Set before the callback, so a listener that asks for the active scene sees the new one.
    // Choosing the scene that is already active succeeds without a callback.
    active_ = scene;
    if (previous != scene && activeSceneChanged) activeSceneChanged(previous, scene);
    return true;
}

void SceneManager::RemoveScene(Scene* scene) {
    if (!scene) return;
    for (auto& root : scene->roots_)
        if (root->IsAlive()) root->RunDestroy();
    scene->roots_.clear();
    scene->loaded_ = false;
    // Listeners get a valid pointer, but the scene is already empty and marked unloaded.
    if (sceneUnloaded) sceneUnloaded(scene);
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    // Keeps the scene alive to the end of the function, since its address is still compared below
    // after it has left scenes_.
    std::unique_ptr<Scene> owned;
    if (it != scenes_.end()) {
        owned = std::move(*it);
        scenes_.erase(it);
    }
    if (active_.Get() == nullptr || active_.Get() == scene) {
        active_.Reset();
        // The earliest loaded scene takes over. If none is left, an empty one is added, so removal
        // doesn't leave the manager without an active scene.
        for (auto& s : scenes_)
            if (s->loaded_) {
                active_ = s.get();
                break;
            }
        if (!active_) {
            Scene* empty = AddScene("Untitled");
            empty->loaded_ = true;
            active_ = empty;
        }
    }
}

void SceneManager::ActivateScene(Scene* scene, LoadSceneMode mode) {
    // Must come before the removals: RemoveScene looks for a loaded scene to make active and would
    // otherwise add an "Untitled" one when the last old scene goes.
    scene->loaded_ = true;
    if (mode == LoadSceneMode::Single) {
        // Collected first because RemoveScene erases from scenes_, which would break a loop over
        // it.
        std::vector<Scene*> others;
        for (auto& s : scenes_)
            if (s.get() != scene) others.push_back(s.get());
        for (Scene* s : others) RemoveScene(s);
    }
    // An additive load normally leaves the active scene as it is. It takes over only when there is
    // none or when the active one is an empty "Untitled", such as the one the constructor makes.
    if (mode == LoadSceneMode::Single || !active_ || (active_->roots_.empty() && active_->Name() == "Untitled"))
        SetActiveScene(scene);
    // Awake and OnEnable for every object now that the whole scene exists. From a snapshot:
    // an Awake may move its object to the kept scene or destroy it.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene->roots_.size());
    for (auto& root : scene->roots_) roots.emplace_back(root.get());
    for (auto& ref : roots) {
        GameObject* root = ref.Get();
        // An earlier root's Awake may have destroyed this one or put it under a parent; neither is
        // to be activated here as a root.
        if (!root || root->Parent()) continue;
        root->GetTransform()->MarkDirty();
        // Asks the object for its scene again, as it may have moved since the snapshot.
        root->UpdateActiveInHierarchy(root->GetScene() && root->GetScene()->IsLoaded());
    }
    if (sceneLoaded) sceneLoaded(scene, mode);
}

namespace {
// Fills file and document and returns true only for an object whose parts have the expected types,
// so callers can index "objects" and "settings" without checking again. Each failure is logged
// here.
bool ReadSceneFile(const std::string& name, std::string& file, Json& document) {
    if (!Resources::IsSafeRelativePath(name)) {
        Log::Error("scene name \"" + name + "\" is not a valid scene path");
        return false;
    }
    // Only .json is tried, so a file of the same name with another extension is not taken for a
    // scene.
    auto path = Resources::Locate("Scenes/" + name, {".json"});
    if (!path) {
        Log::Error("scene \"" + name + "\" not found (Scenes/" + name + ".json)");
        return false;
    }
    file = path->string();
    auto text = ReadTextFile(*path);
    if (!text) {
        Log::Error(file + ": cannot be read");
        return false;
    }
    try {
        document = Json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error(file + ": malformed JSON (" + std::string(e.what()) + ")");
        return false;
    }
    if (!document.is_object()) {
        Log::Error(file + ": root: a scene must be a JSON object");
        return false;
    }
    // Unknown keys are errors, so a slip such as "object" fails the load instead of giving an
    // empty scene.
    for (const auto& [key, value] : document.items()) {
        if (key != "objects" && key != "settings") {
            Log::Error(file + ": root." + key + ": unknown key");
            return false;
        }
    }
    // contains() goes first because operator[] on a mutable JSON object would insert a missing key
    // as null.
    if (document.contains("objects") && !document["objects"].is_array()) {
        Log::Error(file + ": root.objects: expected an array");
        return false;
    }
    if (document.contains("settings") && !document["settings"].is_object()) {
        Log::Error(file + ": root.settings: expected an object");
        return false;
    }
    return true;
}
}  // namespace

// Builds at most budget nodes from load.next on. A bad node logs and returns false; reaching the
// budget or the end returns true, so the caller compares next with the total to see if it is done.
bool SceneManager::BuildNextObjects(PendingLoad& load, int budget) {
    const Json& objects = load.document.contains("objects") ? load.document["objects"] : Json::array();
    while (budget-- > 0 && load.next < objects.size()) {
        try {
            load.built.push_back(TemplateBuilder::Build(objects[load.next], load.file));
        } catch (const TemplateError& e) {
            Log::Error(e.what());
            return false;
        }
        ++load.next;
    }
    return true;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    PendingLoad load;
    load.name = name;
    load.mode = mode;
    if (!ReadSceneFile(name, load.file, load.document)) return nullptr;
    // The budget of 2^30 stands for "all at once". Everything that can be rejected has been by
    // now, so a bad file leaves the current scenes untouched.
    if (!BuildNextObjects(load, 1 << 30)) return nullptr;
    Scene* scene = AddScene(name);
    scene->path_ = "Scenes/" + name;
    if (load.document.contains("settings")) scene->settings_ = load.document["settings"];
    for (auto& o : load.built) {
        // Set before ActivateScene, which asks each root for its scene to decide whether it
        // becomes active.
        o->scene_ = scene;
        scene->roots_.push_back(std::move(o));
    }
    ActivateScene(scene, mode);
    return scene;
}

// Only queues the request. The file is first read in Update(), so a missing scene shows up there
// and not as a null result here.
AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto load = std::make_unique<PendingLoad>();
    load->name = name;
    load->mode = mode;
    load->operation = std::make_shared<AsyncOperation>();
    AsyncOperationPtr op = load->operation;
    loads_.push_back(std::move(load));
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("cannot unload scene \"" + name + "\": it is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    unloads_.push_back(std::make_unique<PendingUnload>(PendingUnload{scene, op}));
    return op;
}

bool SceneManager::UnloadScene(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) return false;
    RemoveScene(scene);
    return true;
}

void SceneManager::Update() {
    // Unloads take one frame each: the scene's objects are destroyed, then it is gone.
    if (!unloads_.empty()) {
        // Moved to a local list, so an unload requested from a callback waits for the next
        // Update() instead of changing the list being walked.
        auto unloads = std::move(unloads_);
        unloads_.clear();
        for (auto& u : unloads) {
            // The same scene may have been requested twice; the later request finds it gone and
            // still completes.
            if (Scene* s = u->scene.Get()) RemoveScene(s);
            u->operation->Complete();
        }
    }
    // One load at a time, in request order.
    if (loads_.empty()) return;
    // Refers to the heap object, not the vector slot, so a callback that queues another load
    // doesn't invalidate it.
    PendingLoad& load = *loads_.front();
    bool finished = false;
    if (load.stage == 0) {
        if (!ReadSceneFile(load.name, load.file, load.document)) {
            load.failed = true;
        } else {
            load.stage = 1;
            load.operation->progress = 0.05f;
        }
    } else if (load.stage == 1) {
        if (!BuildNextObjects(load, objectsPerFrame_)) {
            load.failed = true;
        } else {
            size_t total = load.document.contains("objects") ? load.document["objects"].size() : 0;
            // Building covers 0.05 to 0.9. With 20 objects at 8 per frame, next is 8, 16, 20 and
            // progress 0.39, 0.73, 0.9. A scene without objects goes straight to 0.9.
            load.operation->progress = total ? 0.05f + 0.85f * static_cast<float>(load.next) / static_cast<float>(total) : 0.9f;
            if (load.next >= total) {
                load.operation->progress = 0.9f;
                load.stage = 2;
            }
        }
    } else if (load.stage == 2 && load.operation->allowSceneActivation) {
        // Reached at the earliest one Update() after the last object was built; until
        // allowSceneActivation is true the load stays at 0.9 and holds back those queued behind
        // it.
        Scene* scene = AddScene(load.name);
        scene->path_ = "Scenes/" + load.name;
        if (load.document.contains("settings")) scene->settings_ = load.document["settings"];
        for (auto& o : load.built) {
            o->scene_ = scene;
            scene->roots_.push_back(std::move(o));
        }
        ActivateScene(scene, load.mode);
        finished = true;
    }
    if (load.failed || finished) {
        // The erase frees load, so the operation is copied out first. Completing it after the
        // erase lets its callback queue new loads on a settled list.
        AsyncOperationPtr op = load.operation;
        loads_.erase(loads_.begin());
        // A failed load still completes so waiting routines go on; the scene is absent.
        op->Complete();
    }
}

}  // namespace engine

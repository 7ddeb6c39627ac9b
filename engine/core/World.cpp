/*
 * Takes game objects and their components from creation to removal and calls their hooks along the
 * way. Activation wakes and enables components and queues their Start; RunPendingStarts must run
 * before a frame hook can reach them, since RunHook passes over whatever has not started.
 * Destruction runs the disable and destroy hooks over a whole subtree first and frees memory
 * afterwards. Hooks may create or destroy objects at any point, so loops here go by index, hold
 * Refs and test them again after a call. Frame lists and roots get null holes on removal and are
 * closed up later.
 */
#include "engine/core/World.h"

#include "engine/core/CallbackGuard.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {

World::World() = default;

World::~World() {
    // Whatever is left goes without hooks: the engine ran them in DestroyEverything.
    objects_.clear();
}

GameObject* World::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* go = object.get();
    go->world_ = this;
    // The object's own slot in objects_, which lets Free remove it without a search.
    go->worldIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    if (constructing()) {
        go->pendingActivation_ = true;
        pendingActivation_.emplace_back(go);
    }
    return go;
}

void World::Register(Component* c) {
    // Goes into every frame list at first; RunHook takes it out of those whose hook it turns out
    // to lack.
    for (int h = 0; h < Component::kFrameHooks; ++h) {
        c->hookIndex_[h] = static_cast<int>(hooks_[h].items.size());
        hooks_[h].items.push_back(c);
    }
}

void World::DropFromHooks(Component* c) {
    for (int h = 0; h < Component::kFrameHooks; ++h) {
        if (c->hookIndex_[h] < 0) continue;
        // Nulled rather than erased, so a RunHook pass under way keeps its index and the other
        // components' hookIndex_ stay true.
        hooks_[h].items[static_cast<size_t>(c->hookIndex_[h])] = nullptr;
        c->hookIndex_[h] = -1;
        ++hooks_[h].holes;
    }
}

void World::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    // Creation order: a parent before its children, each object's components in the order added.
    std::vector<Ref<GameObject>> batch;
    // Emptied before any hook runs: an Awake that constructs more objects fills a fresh list,
    // which its own EndConstruction activates.
    batch.swap(pendingActivation_);
    for (auto& ref : batch)
        if (ref) ref->pendingActivation_ = false;
    for (auto& ref : batch)
        if (ref && ref->activeInHierarchy_ && !ref->destroying_) Activate(ref.get());
}

void World::Activate(GameObject* go) {
    Ref<GameObject> self(go);
    for (size_t i = 0; i < go->components_.size() && self; ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        Ref<Component> alive(c);
        if (!c->awoken_) WakeComponent(c);
        // Awake may have destroyed the component or its object, or switched either off, so all of
        // it is tested again. One already enabled gets no second OnEnable.
        if (alive && self && go->activeInHierarchy_ && c->enabled_ && !c->enabledEffective_)
            EnableComponent(c);
    }
}

void World::WakeComponent(Component* c) {
    // Set before the call, so an Activate reached from inside Awake does not wake it twice.
    c->awoken_ = true;
    CallHook(c, "Awake", [c] { c->Awake(); });
}

void World::EnableComponent(Component* c) {
    c->enabledEffective_ = true;
    // startQueued_ keeps a component that is switched off and on before its Start from being
    // queued twice.
    if (!c->started_ && !c->startQueued_ && c->receivesFrameHooks_) {
        c->startQueued_ = true;
        pendingStarts_.emplace_back(c);
    }
    CallHook(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
    c->enabledEffective_ = false;
    ++c->disableCount_;
    CallHook(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::Destroyed(Component* c) {
    CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
}

// Compares addresses only and never reads through the pointer, so it can be asked about an object
// that is already gone.
bool World::Contains(const Object* object) const {
    for (auto& go : objects_) {
        if (go.get() == object) return true;
        for (auto& own : go->components_)
            if (own.get() == object) return true;
    }
    return false;
}

void World::RunPendingStarts() {
    // Starts queued by a Start run in the same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        // Cleared even when Start is skipped below: a component disabled by now leaves the queue,
        // and its next EnableComponent queues it again.
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        CallHook(c, "Start", [c] { c->Start(); });
    }
    pendingStarts_.clear();
}

namespace {
bool Runs(const Component* c) {
    return c && c->started() && c->enabled() && c->gameObject()->activeInHierarchy();
}
}  // namespace

// Components added during a pass are not started yet, so they wait for the next frame.
void World::RunHook(int hook, const char* name, void (Component::*call)()) {
    HookList& list = hooks_[hook];
    // One bit per hook: hook 2 gives 1u << 2 = 4.
    const auto lacks = static_cast<std::uint8_t>(1u << hook);
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        if (!Runs(c)) continue;
        CallHook(c, name, [c, call] { (c->*call)(); });
        // Still in its place (not destroyed by its own hook) and found to have nothing to run.
        if (list.items[i] == c && (c->lacksHooks_ & lacks)) {
            list.items[i] = nullptr;
            c->hookIndex_[hook] = -1;
            ++list.holes;
        }
    }
}

void World::FixedUpdate() {
    RunHook(Component::kFixedUpdateHook, "FixedUpdate", &Component::FixedUpdate);
}

void World::Update() {
    RunHook(Component::kUpdateHook, "Update", &Component::Update);
}

void World::LateUpdate() {
    RunHook(Component::kLateUpdateHook, "LateUpdate", &Component::LateUpdate);
}

void World::OnGUI() {
    RunHook(Component::kOnGuiHook, "OnGUI", &Component::OnGUI);
}

void World::QueueDestroy(Object* object, float dueTime) {
    destroyQueue_.push_back(Doomed{Ref<Object>(object), dueTime});
}

void World::ProcessDestroyQueue(float now) {
    std::vector<Doomed> later;
    // OnDestroy may queue more; those due now go in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        // A copy, because an OnDestroy that queues more may reallocate the queue.
        Doomed d = destroyQueue_[i];
        if (!d.object) continue;
        // An entry due at 5.0 stays at now = 4.9 and goes at now = 5.0.
        if (d.dueTime > now) {
            later.push_back(std::move(d));
            continue;
        }
        DestroyNow(d.object.get());
    }
    destroyQueue_.swap(later);
    CompactHooks();
}

void World::CompactHooks() {
    for (int h = 0; h < Component::kFrameHooks; ++h) {
        HookList& list = hooks_[h];
        // Compacts only with more than 256 holes that also exceed a quarter of the list: 300 holes
        // in 2000 items wait (1200 <= 2000), 300 in 1000 do not.
        if (list.holes <= 256 || list.holes * 4 <= static_cast<int>(list.items.size())) continue;
        std::erase(list.items, nullptr);
        for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->hookIndex_[h] = static_cast<int>(i);
        list.holes = 0;
    }
}

void World::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) return DestroyGameObject(go);
    // Tested ahead of Component, which a Transform also is and which would let it through.
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Debug::LogError(
            "Destroy: a Transform cannot be destroyed on its own; destroy its game object instead", t);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) DestroyComponent(c);
}

void World::RunDestroyHooks(GameObject* go) {
    go->destroying_ = true;
    // Copied as Refs, since a child's hooks may reparent or destroy its siblings. Children finish
    // their hooks before this object's components begin.
    std::vector<Ref<Transform>> kids(go->transform_->children_.begin(), go->transform_->children_.end());
    for (auto& k : kids)
        if (k && !k->gameObject()->destroying_) RunDestroyHooks(k->gameObject());
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->enabledEffective_) DisableComponent(c);
        // A component that never had its Awake gets no OnDestroy either.
        if (c->awoken_) Destroyed(c);
    }
}

void World::DestroyGameObject(GameObject* go) {
    // A hook that destroys the object again ends here, as RunDestroyHooks sets the flag before it
    // calls anything.
    if (go->destroying_) return;
    Ref<GameObject> self(go);
    RunDestroyHooks(go);
    if (!self) return;
    go->transform_->Detach();
    go->transform_->parent_ = nullptr;
    Free(go);
}

void World::Free(GameObject* go) {
    for (Transform* child : go->transform_->children_) {
        child->parent_ = nullptr;
        Free(child->gameObject());
    }
    go->transform_->children_.clear();
    for (auto& c : go->components_) DropFromHooks(c.get());
    // Read only after the children are freed, because freeing one may move this object: with the
    // child in slot 3 and this one last in slot 9, it now sits in slot 3.
    size_t index = static_cast<size_t>(go->worldIndex_);
    if (index + 1 != objects_.size()) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = static_cast<int>(index);
    }
    objects_.pop_back();  // frees the object and its components; their Refs read empty now
}

void World::DestroyComponent(Component* c) {
    if (c->destroyed_) return;
    GameObject* go = c->gameObject_;
    Ref<Component> self(c);
    c->destroyed_ = true;
    if (c->enabledEffective_) DisableComponent(c);
    // OnDisable may have destroyed the whole game object, and this component with it; self is then
    // empty and c must not be touched.
    if (self && c->awoken_) Destroyed(c);
    if (!self) return;
    // The frame lists hold raw pointers, so the component leaves them before the erase below frees
    // it.
    DropFromHooks(c);
    if (c != go->transform()) go->transform()->TreeChanged();
    std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void World::AddRoot(Transform* t) {
    t->rootIndex_ = static_cast<int>(roots_.size());
    roots_.push_back(t);
}

void World::RemoveRoot(Transform* t) {
    // Negative means not in the list; returning keeps rootHoles_ equal to the number of nulls.
    if (t->rootIndex_ < 0) return;
    roots_[static_cast<size_t>(t->rootIndex_)] = nullptr;
    t->rootIndex_ = -1;
    ++rootHoles_;
}

std::vector<Transform*>& World::CompactRoots() const {
    if (rootHoles_ > 0) {
        // Nulls go first, since ReindexRoots dereferences every entry.
        std::erase(roots_, nullptr);
        rootHoles_ = 0;
        ReindexRoots();
    }
    return roots_;
}

void World::ReindexRoots() const {
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = static_cast<int>(i);
}

void World::DestroyScene() {
    // Collected before anything is destroyed: removals punch holes in roots_, and one root's
    // OnDestroy may take another with it, which its Ref then shows.
    std::vector<Ref<GameObject>> doomed;
    for (Transform* r : roots())
        if (!r->gameObject()->keepOnLoad_) doomed.emplace_back(r->gameObject());
    for (auto& d : doomed)
        if (d) DestroyGameObject(d.get());
}

void World::DestroyEverything() {
    std::vector<Ref<GameObject>> doomed;
    for (Transform* r : roots()) doomed.emplace_back(r->gameObject());
    for (auto& d : doomed)
        if (d) DestroyGameObject(d.get());
    // Drops what is still waiting, including delayed destroys and anything the hooks above queued.
    destroyQueue_.clear();
    pendingStarts_.clear();
}

}  // namespace engine

#include "debug/inspector/z_scene_hierarchy.h"

#include "debug/inspector/z_go_inspector.h"
#include "debug/inspector/z_scene_tree_node.h"
#include "scene/scene_manager.h"

std::deque<Engine::Ref<Engine::SceneObject>>& ZSceneHierarchy::Pool() {
    static std::deque<Engine::Ref<Engine::SceneObject>> pool;
    return pool;
}

Engine::Ref<ZSceneTreeNode> ZSceneHierarchy::GetTreeNode() {
    std::deque<Engine::Ref<Engine::SceneObject>>& pool = Pool();
    while (!pool.empty()) {
        const Engine::Ref<Engine::SceneObject> pooled = pool.front();
        pool.pop_front();
        if (const Engine::Ref<ZSceneTreeNode> row =
                pooled ? pooled->GetComponent<ZSceneTreeNode>() : nullptr) {
            row->_isPooled = false;
            pooled->SetActive(true);
            return row;
        }
    }
    const Engine::Ref<ZSceneTreeNode> original = _staticTreeNodeTemplate.Lock();
    if (!original) {
        throw Engine::NullReferenceError("The scene inspector has no row template.");
    }
    const Engine::Ref<ZSceneTreeNode> row =
        Engine::Clone(*original, Engine::Ref<Engine::Transform>(_statictreeContent.Lock()));
    row->sceneObject().SetActive(true);
    return row;
}

void ZSceneHierarchy::ReturnPool(const Engine::Ref<Engine::SceneObject>& row) {
    if (!row) {
        return;
    }
    const Engine::Ref<ZSceneTreeNode> node = row->GetComponent<ZSceneTreeNode>();
    if (node) {
        if (node->_isPooled) {
            return;
        }
        node->_isPooled = true;
        node->_holder = nullptr;
    }
    row->SetActive(false);
    Pool().push_back(row);
}

Engine::Ref<ZGoInspector> ZSceneHierarchy::CreateGoDetail(const Engine::Ref<Engine::SceneObject>& target) {
    const Engine::Ref<ZGoInspector> original = _staticGoDetailTemplate.Lock();
    if (!original) {
        throw Engine::NullReferenceError("The scene inspector has no window template.");
    }
    const Engine::Ref<ZGoInspector> window = Engine::Clone(*original, _staticParent.Lock());
    window->sceneObject().SetActive(true);
    window->SetData(target);
    return window;
}

void ZSceneHierarchy::Close() {
    for (const Engine::Weak<ZSceneTreeNode>& weak : std::exchange(_rootNodes, {})) {
        const Engine::Ref<ZSceneTreeNode> row = weak.Lock();
        if (row && row->_holder.Lock().Get() == this) {
            row->OnReturnPool();
        }
    }
    Engine::Destroy(Engine::Ref<Engine::EngineObject>(&sceneObject()));
}

void ZSceneHierarchy::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    if (const Engine::Ref<Engine::Button> close = btnClose.Lock()) {
        close->OnClick().AddListener(Engine::Action(this, &ZSceneHierarchy::Close));
    }
    sceneObject().SetName(std::string(PanelName));
    Engine::EngineObject::DontDestroyOnLoad(Engine::Ref<Engine::EngineObject>(&sceneObject()));
    _staticTreeNodeTemplate = treeNodeTemplate;
    _statictreeContent = treeContent;
    _staticGoDetailTemplate = goDetailTemplate;
    _staticParent = Engine::Ref<Engine::Transform>(&transform());
    _rootNodes.clear();
    for (const Engine::Ref<Engine::SceneObject>& root : Engine::SceneManager::GetRootObjects()) {
        // The scene's own roots: the objects kept across loads, this panel among them, belong to none.
        if (!root || root->SurvivesLoads() || root->Name() == PanelName) {
            continue;
        }
        const Engine::Ref<ZSceneTreeNode> row = GetTreeNode();
        row->SetData(root, 0);
        row->SetParent(treeContent.Lock(), -1);
        row->_holder = Engine::Ref<Engine::Object>(this);
        _rootNodes.push_back(row);
    }
}

void ZSceneHierarchy::OnTeardown() {
    _staticTreeNodeTemplate = nullptr;
    _statictreeContent = nullptr;
    _staticGoDetailTemplate = nullptr;
    Pool().clear();
    ScriptBehaviour::OnTeardown();
}

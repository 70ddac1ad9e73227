#include "core/utils/collections/transform_extension.h"

#include "canvas/rect_transform.h"
#include "runtime/errors.h"

namespace ZqPlugins {
namespace {

template <class Change>
void ChangeLocalPosition(Engine::Transform& t, Change change) {
    Engine::Vector3 position = t.LocalPosition();
    change(position);
    t.SetLocalPosition(position);
}

} // namespace

void TransformExtension::SetLocalPositionX(Engine::Transform& t, float value) {
    ChangeLocalPosition(t, [&](Engine::Vector3& position) { position.x = value; });
}
void TransformExtension::SetLocalPositionY(Engine::Transform& t, float value) {
    ChangeLocalPosition(t, [&](Engine::Vector3& position) { position.y = value; });
}
void TransformExtension::SetLocalPositionZ(Engine::Transform& t, float value) {
    ChangeLocalPosition(t, [&](Engine::Vector3& position) { position.z = value; });
}

void TransformExtension::SetLocalPositionOffsetX(Engine::Transform& t, float offset) {
    ChangeLocalPosition(t, [&](Engine::Vector3& position) { position.x += offset; });
}
void TransformExtension::SetLocalPositionOffsetY(Engine::Transform& t, float offset) {
    ChangeLocalPosition(t, [&](Engine::Vector3& position) { position.y += offset; });
}
void TransformExtension::SetLocalPositionOffsetZ(Engine::Transform& t, float offset) {
    ChangeLocalPosition(t, [&](Engine::Vector3& position) { position.z += offset; });
}

void TransformExtension::AnchorToCorners(const Engine::Ref<Engine::RectTransform>& transform) {
    if (!transform) {
        throw Engine::ArgumentError("Value cannot be null. (Parameter 'transform')");
    }
    if (!transform->Parent()) {
        return;
    }
    transform->SetLocalScale({1, 1, 1});
    transform->SetLocalPosition({0, 0, 0});
    transform->SetAnchorMin({0, 0});
    transform->SetAnchorMax({1, 1});
    transform->SetOffsetMax({0, 0});
    transform->SetOffsetMin({0, 0});
}

} // namespace ZqPlugins

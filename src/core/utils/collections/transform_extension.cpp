#include "core/utils/collections/transform_extension.h"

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

} // namespace ZqPlugins

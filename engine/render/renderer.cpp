/*
 * Culls, orders and draws a mesh with its materials. For a camera, `Gather` turns down a renderer
 * that is on a hidden layer, has no vertices or is out of view, and otherwise fills in the sort
 * keys; `Draw` issues a draw call per material and pass. Both get their mesh from the virtual
 * `MeshToDraw` and can use `FallbackMaterial`, so subclasses choose what is drawn. Materials stay
 * shared until `GetMaterial` or `Materials` swaps in copies.
 */
#include "render/renderer.h"

#include "render/camera.h"
#include "render/gpu.h"
#include "render/light.h"
#include "render/mesh.h"
#include "render/shader_program.h"
#include "render/sorting_layer.h"
#include "scene/scene_object.h"
#include "scene/time.h"

#include <array>

namespace Engine {
namespace {

/// Whether the box lies wholly outside one side of the view.
bool IsOutside(const Bounds& bounds, const Matrix4& viewProjection) {
    const Vector3 low = bounds.Min();
    const Vector3 high = bounds.Max();
    // Counts the corners beyond each of the six clip planes. The box is rejected only when all
    // eight are beyond the same one; a box around the whole view may have four past the left and
    // four past the right, and is kept. Comparing with w instead of dividing by it also handles
    // corners behind the camera.
    std::array<int, 6> outside{};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point = {corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                               corner & 4 ? high.z : low.z};
        const Vector4 clip = viewProjection * Vector4(point.x, point.y, point.z, 1);
        outside[0] += clip.x < -clip.w;
        outside[1] += clip.x > clip.w;
        outside[2] += clip.y < -clip.w;
        outside[3] += clip.y > clip.w;
        outside[4] += clip.z < -clip.w;
        outside[5] += clip.z > clip.w;
    }
    return std::ranges::any_of(outside, [](int count) { return count == 8; });
}

void SetLighting(ShaderProgram& program) {
    const Light* light = Light::MainLight();
    if (light) {
        // Negated to point from the surface towards the light.
        const Vector3 towards = light->transform().Forward() * -1.0f;
        const Color color = light->GetColor() * light->Intensity();
        program.Set("zq_LightDirection", Vector4(towards.x, towards.y, towards.z, 0));
        program.Set("zq_LightColor", color);
    } else {
        program.Set("zq_LightColor", Color::Black());
    }
    program.Set("zq_AmbientColor", Light::AmbientLight());
    program.Set("zq_Time", Time::Now());
}

} // namespace

Ref<Material> Renderer::SharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
    if (_materials.empty()) {
        _materials.push_back(material);
    } else {
        _materials.front() = material;
    }
    // The new material counts as shared, so the next `GetMaterial` copies it instead of handing
    // out the given one.
    _isOwnCopy.assign(_materials.size(), false);
}

Ref<Material> Renderer::GetMaterial() {
    // `Materials` must run first: it puts the copies into `_materials`, whose front is then this
    // renderer's own.
    return Materials().empty() ? nullptr : _materials.front();
}

std::vector<Ref<Material>> Renderer::Materials() {
    // Keeps the marks of slots already copied; added slots start as shared.
    _isOwnCopy.resize(_materials.size(), false);
    for (std::size_t i = 0; i < _materials.size(); ++i) {
        if (_materials[i] && !_isOwnCopy[i]) {
            auto copy = New<Material>(*_materials[i]);
            copy->SetName(_materials[i]->Name() + " (Instance)");
            _materials[i] = copy;
            _isOwnCopy[i] = true;
        }
    }
    return _materials;
}

std::string Renderer::SortingLayerName() const {
    return SortingLayer::IDToName(_sortingLayerId);
}

void Renderer::SetSortingLayerName(const std::string& name) {
    _sortingLayerId = SortingLayer::NameToID(name);
}

Bounds Renderer::GetBounds() const {
    Mesh* mesh = const_cast<Renderer*>(this)->MeshToDraw();
    if (!mesh) {
        return {transform().Position(), {}};
    }
    const Bounds local = mesh->GetBounds();
    const Matrix4& toWorld = transform().LocalToWorld();
    // Grows from the mesh's own centre, since a box begun at the world origin would always include
    // it. A unit cube turned 45 degrees about Y ends up with a box of about 1.41 by 1 by 1.41.
    Bounds world(toWorld.MultiplyPoint(local.center), {});
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 low = local.Min();
        const Vector3 high = local.Max();
        world.Encapsulate(toWorld.MultiplyPoint(
            {corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z}));
    }
    return world;
}

bool Renderer::Gather(const Camera& camera, DrawOrder& order) {
    // An object on layer 3 needs bit 3 of the mask, value 8.
    if (!(camera.CullingMask() & (1 << sceneObject().Layer()))) {
        return false;
    }
    Mesh* mesh = MeshToDraw();
    if (!mesh || mesh->VertexCount() == 0) {
        return false;
    }
    const Bounds bounds = GetBounds();
    if (IsOutside(bounds, camera.ViewProjection())) {
        return false;
    }
    const Material* material = SharedMaterial() ? SharedMaterial().Get() : FallbackMaterial();
    order.queue = material ? material->RenderQueue() : 2000;
    order.sortingLayerValue = SortingLayer::GetLayerValueFromID(_sortingLayerId);
    order.sortingOrder = _sortingOrder;
    const Vector3 offset = bounds.center - camera.transform().Position();
    // Depth along the view direction, not straight-line distance: an offset of (3, 0, 4) with the
    // camera facing +Z gives 4, not 5.
    order.distance = Vector3::Dot(offset, camera.transform().Forward());
    return true;
}

void Renderer::Draw(const Camera& camera) {
    Mesh* mesh = MeshToDraw();
    if (!mesh || !mesh->Bind()) {
        return;
    }
    _isVisible = true;
    _visibleFrame = Time::FrameCount();
    const Matrix4& toWorld = transform().LocalToWorld();
    const Matrix4 mvp = camera.ViewProjection() * toWorld;
    const auto draw = [&](Material& material) {
        for (int pass = 0; pass < material.PassCount(); ++pass) {
            ShaderProgram* program = material.Apply(pass);
            if (!program) {
                continue;
            }
            // Set for each pass, since passes may use different programs. `PrepareDraw` comes last
            // so that a subclass can override these values.
            program->Set("zq_MatrixMVP", mvp);
            program->Set("zq_ObjectToWorld", toWorld);
            SetLighting(*program);
            PrepareDraw(*program);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->Triangles().size()), GL_UNSIGNED_INT,
                           nullptr);
        }
    };
    bool hasDrawn = false;
    for (const Ref<Material>& material : _materials) {
        if (material) {
            draw(*material);
            // Set even if no pass could be applied: the fallback stands in for absent materials
            // only.
            hasDrawn = true;
        }
    }
    if (!hasDrawn) {
        if (Material* fallback = FallbackMaterial()) {
            draw(*fallback);
        }
    }
    // Unbound so that a later index buffer binding cannot alter this mesh's vertex array.
    glBindVertexArray(0);
}

void Renderer::OnActivate() {
    JoinDrawing();
}

void Renderer::OnDeactivate() {
    LeaveDrawing();
    _isVisible = false;
}

} // namespace Engine

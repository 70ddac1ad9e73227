/*
 * Guards the replacement of an image's quad by its sprite's own triangles. `ModifyMesh` passes the
 * helper to `PolygonMesh::Build` only after its checks on image and sprite; on an early return the
 * helper stays untouched.
 */
#include "ui/effects/ui_polygon_image.h"

#include "canvas/image.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "ui/effects/polygon_mesh.h"

namespace ZqFrame {

namespace {

constexpr int QuadVertices = 4;
constexpr int TwoTriangles = 6;

void LogVertexCount(int count) {
    Log::Info(" PolygonImage  vh.currentVertCount != 4 ,={0} ", {count});
}

} // namespace

void UIPolygonImage::OnFirstFrame() {
    BaseMeshEffect::OnFirstFrame();
    Diagnostic::Log(" PolygonImage On Start", true);
}

void UIPolygonImage::ModifyMesh(Engine::VertexHelper& helper) {
    Log::Info(" PolygonImage  ModifyMesh");
    const Engine::Ref<Engine::Image> image = GetComponent<Engine::Image>();
    if (!image) {
        return;
    }
    if (image->ImageType() != Engine::Image::Type::Simple) {
        Log::Info(" PolygonImage  image type is not simple");
        return;
    }
    const Engine::Ref<Engine::Sprite>& sprite = image->OverrideSprite();
    // Three indices make a triangle, so 6 indices are the two triangles of a plain quad, and a
    // rebuild would gain nothing.
    if (!sprite || sprite->Triangles().size() == TwoTriangles) {
        Log::Info(" PolygonImage  only 2 triangles");
        return;
    }
    // Another count is only logged; the build goes on.
    if (helper.CurrentVertCount() != QuadVertices) {
        LogVertexCount(helper.CurrentVertCount());
    }
    PolygonMesh::Build(*image, *sprite, helper);
}
} // namespace ZqFrame

/*
 * Shifts the first four vertices of an image's mesh, each by its own offset, and flattens them to
 * z 0.
 */
#include "ui/effects/ui_deform_image.h"

#include "core/log/diagnostic.h"
#include "core/log/log.h"

namespace ZqFrame {

namespace {

constexpr int QuadVertices = 4;

} // namespace

void UIDeformImage::OnFirstFrame() {
    BaseMeshEffect::OnFirstFrame();
    Diagnostic::Log(" PolygonImage On Start", true);
}

void UIDeformImage::ModifyMesh(Engine::VertexHelper& helper) {
    const int count = helper.CurrentVertCount();
    // An odd count is logged, but only too few vertices stop the work: of six, the first four
    // move.
    if (count != QuadVertices) {
        Log::Info(" PolygonImage  vh.currentVertCount != 4 ,={0} ", {count});
    }
    if (count < QuadVertices) {
        return;
    }
    // The order has to match the quad's vertices: vertex 1 moves by ltTrans.
    const Engine::Vector2 offsets[QuadVertices] = {lbTrans, ltTrans, rtTrans, rbTrans};
    for (int corner = 0; corner < QuadVertices; ++corner) {
        Engine::UIVertex vertex = helper.GetVertex(corner);
        vertex.position = {vertex.position.x + offsets[corner].x, vertex.position.y + offsets[corner].y, 0};
        helper.SetVertex(corner, vertex);
    }
}

} // namespace ZqFrame

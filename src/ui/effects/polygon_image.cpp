/*
 * Checks that the image still holds a plain quad, then lets PolygonMesh replace it by the sprite's
 * shape. When a check fails, the mesh is left as it came.
 */
#include "ui/effects/polygon_image.h"

#include "canvas/image.h"
#include "runtime/console.h"
#include "ui/effects/polygon_mesh.h"

namespace MorvComm {

void PolygonImage::ModifyMesh(Engine::VertexHelper& helper) {
    const Engine::Ref<Engine::Image> image = GetComponent<Engine::Image>();
    if (!image) {
        return;
    }
    if (image->ImageType() != Engine::Image::Type::Simple) {
        Engine::Console::LogError(" PolygonImage  image type is not simple");
        return;
    }
    // A missing sprite is no error, so this exit is silent, unlike its neighbours.
    const Engine::Ref<Engine::Sprite>& sprite = image->OverrideSprite();
    if (!sprite) {
        return;
    }
    if (helper.CurrentVertCount() != 4) {
        Engine::Console::LogError(" PolygonImage  vh.currentVertCount != 4");
        return;
    }
    ZqFrame::PolygonMesh::Build(*image, *sprite, helper);
}

} // namespace MorvComm

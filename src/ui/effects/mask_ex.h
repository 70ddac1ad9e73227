#pragma once

#include "canvas/mask.h"

/// A stencil mask that also clips the effects below it: it hands its rectangle to the materials of the
/// renderers below that clip, as the vector "_ClipRect".
class ZQ_CLASS MaskEx : public Engine::Mask {
public:
    void SetFxClipRect();

protected:
    void OnFirstFrame() override;
    void OnActivate() override;
    void OnRectTransformDimensionsChange() override;
};

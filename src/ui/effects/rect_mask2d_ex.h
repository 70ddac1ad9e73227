#pragma once

#include "canvas/mask.h"

/// A rectangle mask that also clips the effects below it: it hands its rectangle to the materials of the
/// renderers below that clip, as the vector "_ClipRect".
class ZQ_CLASS RectMask2dEx : public Engine::RectMask2D {
public:
    void SetFxClipRect();

protected:
    void OnFirstFrame() override;
    void OnActivate() override;
    void OnRectTransformDimensionsChange() override;
};

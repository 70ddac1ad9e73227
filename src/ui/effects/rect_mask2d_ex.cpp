/*
 * Refreshes the clip rectangle of the effects below on the first frame, on activation and on
 * resizing, after the base class has handled the same event.
 */
#include "ui/effects/rect_mask2d_ex.h"

#include "ui/effects/fx_clip.h"

void RectMask2dEx::SetFxClipRect() {
    ZqFrame::FxClip::ApplyBelow(*this, ZqFrame::FxClip::MaskRect(*this));
}

void RectMask2dEx::OnFirstFrame() {
    Engine::RectMask2D::OnFirstFrame();
    SetFxClipRect();
}

void RectMask2dEx::OnActivate() {
    Engine::RectMask2D::OnActivate();
    SetFxClipRect();
}

void RectMask2dEx::OnRectTransformDimensionsChange() {
    Engine::RectMask2D::OnRectTransformDimensionsChange();
    SetFxClipRect();
}

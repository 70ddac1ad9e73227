/*
 * Refreshes the clip rectangle of the effects below on the first frame, on activation and on
 * resizing, each time after the base mask's own handling.
 */
#include "ui/effects/mask_ex.h"

#include "ui/effects/fx_clip.h"

void MaskEx::SetFxClipRect() {
    ZqFrame::FxClip::ApplyBelow(*this, ZqFrame::FxClip::MaskRect(*this));
}

void MaskEx::OnFirstFrame() {
    Engine::Mask::OnFirstFrame();
    SetFxClipRect();
}

void MaskEx::OnActivate() {
    Engine::Mask::OnActivate();
    SetFxClipRect();
}

void MaskEx::OnRectTransformDimensionsChange() {
    Engine::Mask::OnRectTransformDimensionsChange();
    SetFxClipRect();
}

/*
 * Declares a layout controller that holds one fit mode for each axis: the two SetLayout overrides
 * apply the modes, while the setters and the activation hooks only ask for a rebuild.
 */
#pragma once

#include "canvas/layout_element.h"
#include "canvas/ui_behaviour.h"

#include <array>

namespace Engine {

/// Sizes its own rectangle to what its components want.
class ZQ_CLASS ContentSizeFitter : public UIBehaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ZQ_PROPERTY FitMode HorizontalFit() const { return _fit[0]; }
    ZQ_PROPERTY void SetHorizontalFit(FitMode mode);
    ZQ_PROPERTY FitMode VerticalFit() const { return _fit[1]; }
    ZQ_PROPERTY void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRectTransformDimensionsChange() override;

private:
    void Fit(int axis);

    // Index 0 is the horizontal axis and 1 the vertical, the same numbers that Fit takes. Both
    // axes are left alone by default.
    ZQ_FIELD std::array<FitMode, 2> _fit = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace Engine

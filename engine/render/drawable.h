#pragma once

#include "math/matrix.h"

#include <vector>

namespace Engine {

class Camera;

/// The order in which a camera draws what it sees.
struct DrawOrder {
    int queue = 2000;
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    /// From the camera, along its view.
    float distance = 0;
    /// Ties keep the order in which the items were gathered.
    int sequence = 0;
};

class Drawable;

/// One thing a camera draws, with its place in the sort.
struct DrawItem {
    Drawable* drawable;
    DrawOrder order;
};

/// Something that cameras draw: renderers, and the canvases that render through a camera. It joins the list
/// while it can be drawn. Not for scripts.
class Drawable {
public:
    virtual ~Drawable();

    /// Whether this camera draws it this time, with the order for the sort.
    virtual bool Gather(const Camera& camera, DrawOrder& order) = 0;
    virtual void Draw(const Camera& camera) = 0;

    static const std::vector<Drawable*>& All();

protected:
    void JoinDrawing();
    void LeaveDrawing();

private:
    int _place = -1;
};

} // namespace Engine

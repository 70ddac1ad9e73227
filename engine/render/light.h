#pragma once

#include "math/color.h"
#include "scene/behaviour.h"

namespace Engine {

enum class ZQ_ENUM LightType { Directional, Point };

/// Light for lit shaders. They use the brightest enabled directional light, along its object's +Z.
class ZQ_CLASS Light : public Behaviour {
public:
    ZQ_PROPERTY LightType Type() const { return _type; }
    ZQ_PROPERTY void SetType(LightType type) { _type = type; }
    ZQ_PROPERTY Color GetColor() const { return _color; }
    ZQ_PROPERTY void SetColor(Color color) { _color = color; }
    ZQ_PROPERTY float Intensity() const { return _intensity; }
    ZQ_PROPERTY void SetIntensity(float intensity) { _intensity = intensity; }

    /// The light that lit shaders get; none when no directional light is on.
    ZQ_NATIVE static Light* MainLight();
    /// The light that every lit surface gets, whatever faces it.
    ZQ_PROPERTY static Color AmbientLight();
    ZQ_PROPERTY static void SetAmbientLight(Color color);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    ZQ_FIELD LightType _type = LightType::Directional;
    ZQ_FIELD Color _color = Color::White();
    ZQ_FIELD float _intensity = 1;
};

} // namespace Engine

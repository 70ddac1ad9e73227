#pragma once

#include "actions/vectors/cc_matrix.h"
#include "runtime/ref.h"

namespace ZqAction {

/// A look-at camera description that a node may carry. It is data only: nothing renders from it.
class ZQ_CLASS CCCamera : public Engine::Object {
public:
    CCCamera() { Restore(); }

    ZQ_PROPERTY bool Dirty() const { return m_bDirty; }
    ZQ_PROPERTY void SetDirty(bool dirty) { m_bDirty = dirty; }

    void Init() { Restore(); }
    /// Eye just in front of the centre, up along y, and the identity matrix.
    void Restore();
    void SetEyeXyz(float x, float y, float z);
    void SetCenterXyz(float x, float y, float z);
    void SetUpXyz(float x, float y, float z);
    void GetEyeXyz(float& x, float& y, float& z) const;
    void GetCenterXyz(float& x, float& y, float& z) const;
    void GetUpXyz(float& x, float& y, float& z) const;
    /// 2^-23.
    static float GetZEye() { return 1.1920929e-7f; }
    /// Recomputes the matrix when the camera has changed.
    void Locate();
    ZQ_PROPERTY const Matrix& LookupMatrix() const { return m_lookupMatrix; }

    /// "<CCCamera | center = ({0},{1},{2})>".
    std::string ToString() const override;

private:
    bool m_bDirty = false;
    float m_fCenterX = 0;
    float m_fCenterY = 0;
    float m_fCenterZ = 0;
    float m_fEyeX = 0;
    float m_fEyeY = 0;
    float m_fEyeZ = 0;
    float m_fUpX = 0;
    float m_fUpY = 0;
    float m_fUpZ = 0;
    Matrix m_lookupMatrix;
};

} // namespace ZqAction

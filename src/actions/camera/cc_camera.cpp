/*
 * Keeps an eye, a centre and an up vector and turns them into a look-at matrix on demand. The
 * three setters only store values and mark the camera dirty; `Locate` computes the matrix and
 * clears the mark. A matrix read between a setter and `Locate` is therefore still the earlier one.
 */
#include "actions/camera/cc_camera.h"

namespace ZqAction {

void CCCamera::Restore() {
    m_fEyeX = m_fEyeY = 0;
    // Not zero, so that eye and centre differ and there is a direction to look in.
    m_fEyeZ = GetZEye();
    m_fCenterX = m_fCenterY = m_fCenterZ = 0;
    m_fUpX = m_fUpZ = 0;
    m_fUpY = 1;
    // Set directly and left unmarked, so `Locate` keeps the identity until the camera is marked
    // dirty.
    m_lookupMatrix = Matrix::Identity();
    m_bDirty = false;
}

void CCCamera::SetEyeXyz(float x, float y, float z) {
    m_fEyeX = x;
    m_fEyeY = y;
    m_fEyeZ = z;
    m_bDirty = true;
}

void CCCamera::SetCenterXyz(float x, float y, float z) {
    m_fCenterX = x;
    m_fCenterY = y;
    m_fCenterZ = z;
    m_bDirty = true;
}

void CCCamera::SetUpXyz(float x, float y, float z) {
    m_fUpX = x;
    m_fUpY = y;
    m_fUpZ = z;
    m_bDirty = true;
}

void CCCamera::GetEyeXyz(float& x, float& y, float& z) const {
    x = m_fEyeX;
    y = m_fEyeY;
    z = m_fEyeZ;
}

void CCCamera::GetCenterXyz(float& x, float& y, float& z) const {
    x = m_fCenterX;
    y = m_fCenterY;
    z = m_fCenterZ;
}

void CCCamera::GetUpXyz(float& x, float& y, float& z) const {
    x = m_fUpX;
    y = m_fUpY;
    z = m_fUpZ;
}

void CCCamera::Locate() {
    if (!m_bDirty) {
        return;
    }
    m_lookupMatrix = Matrix::CreateLookAt({m_fEyeX, m_fEyeY, m_fEyeZ}, {m_fCenterX, m_fCenterY, m_fCenterZ},
                                          {m_fUpX, m_fUpY, m_fUpZ});
    m_bDirty = false;
}

std::string CCCamera::ToString() const {
    return Engine::Format("<CCCamera | center = ({0},{1},{2})>", m_fCenterX, m_fCenterY, m_fCenterZ);
}

} // namespace ZqAction

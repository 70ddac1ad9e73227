#pragma once

#include "canvas/image.h"
#include "math/vector.h"
#include "render/sprite.h"
#include "scene/behaviour.h"

#include <string>
#include <vector>

namespace ZqFrame::Item {

/// Draws a short text, as a rule a number, with one child image per character: character c shows the
/// sprite at c's place in `pattern`. A horizontal layout group on the object lines the images up, and the
/// object takes their size unless `fitSelf`. In cache mode the images are kept and reused.
class ZQ_CLASS ImageText : public Engine::Behaviour {
public:
    /// Sprite i draws character i of `pattern`.
    std::vector<Engine::Ref<Engine::Sprite>> sprites;
    std::vector<Engine::Weak<Engine::Image>> images;
    bool useCacheImage = false;
    std::string pattern;
    std::string value;
    /// Leaves the object's size alone.
    bool fitSelf = false;
    std::vector<Engine::Weak<Engine::SceneObject>> imageGO;
    /// A rebuild is due at the next frame.
    bool bRefresh = false;

    void SetValue(const std::string& v);
    /// None when the character has no sprite.
    Engine::Ref<Engine::Sprite> GetSpriteWithChar(char16_t c) const;
    void UpdateValue();
    void UpdateValueInCacheImage();
    /// Destroys the images of the last plain rebuild.
    void Reset();
    /// Names the object and, when it is a UI element, puts it under this one at its origin.
    void InitObject(const Engine::Ref<Engine::SceneObject>& object, const std::string& name);
    Engine::Ref<Engine::SceneObject> CreateObject(const std::string& name);
    void ResetSize();
    /// The children's widths with the layout's spacing and padding, and the last child's height.
    Engine::Vector2 GetSize() const;
    /// Orders `sprites` by name.
    void sortSprites();

protected:
    void OnFirstFrame() override;
    void Tick() override;
};

} // namespace ZqFrame::Item

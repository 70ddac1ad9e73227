#pragma once

#include "canvas/selectable.h"
#include "canvas/ui_event.h"

#include <string>
#include <vector>

namespace Engine {

class Image;
class Text;
class Toggle;

class ZQ_DATA DropdownEvent final : public UIEvent<int> {
public:
    using UIEvent::_calls;
    using UIEvent::AddListener;
    using UIEvent::Invoke;
    using UIEvent::RemoveAllListeners;
    using UIEvent::RemoveListener;
};

/// One choice of a dropdown.
class ZQ_DATA OptionData : public Object {
public:
    OptionData() = default;
    explicit OptionData(std::string text) : text(std::move(text)) {}
    OptionData(std::string text, Ref<Sprite> image) : text(std::move(text)), image(std::move(image)) {}

    std::string text;
    Ref<Sprite> image;
};

/// Shows the chosen option; a click opens a list made from its template, with one item, made from the
/// template's toggle, for each option. The list, "Dropdown List", is a child of the dropdown with a canvas of
/// its own above everything else; a blocker under it covers the rest of the screen. Choosing an item, or
/// clicking beside the list, closes it.
class ZQ_CLASS Dropdown : public Selectable,
                          public IPointerClickHandler,
                          public ISubmitHandler,
                          public ICancelHandler {
public:
    ZQ_PROPERTY const std::vector<Ref<OptionData>>& Options() const { return _options; }
    ZQ_PROPERTY void SetOptions(std::vector<Ref<OptionData>> options);
    /// Clamped to the options.
    ZQ_PROPERTY int Value() const { return _value; }
    ZQ_PROPERTY void SetValue(int value) { Choose(value, true); }
    void SetValueWithoutNotify(int value) { Choose(value, false); }
    ZQ_PROPERTY Ref<RectTransform> Template() const { return _template.Lock(); }
    ZQ_PROPERTY void SetTemplate(const Ref<RectTransform>& list) { _template = list; }
    ZQ_PROPERTY Ref<Text> CaptionText() const { return _captionText.Lock(); }
    ZQ_PROPERTY void SetCaptionText(const Ref<Text>& text);
    ZQ_PROPERTY Ref<Image> CaptionImage() const { return _captionImage.Lock(); }
    ZQ_PROPERTY void SetCaptionImage(const Ref<Image>& image);
    /// Below the template's toggle: what each item shows.
    ZQ_PROPERTY Ref<Text> ItemText() const { return _itemText.Lock(); }
    ZQ_PROPERTY void SetItemText(const Ref<Text>& text) { _itemText = text; }
    ZQ_PROPERTY Ref<Image> ItemImage() const { return _itemImage.Lock(); }
    ZQ_PROPERTY void SetItemImage(const Ref<Image>& image) { _itemImage = image; }
    ZQ_PROPERTY DropdownEvent& OnValueChanged() { return *_onValueChanged; }
    ZQ_PROPERTY bool IsExpanded() const { return static_cast<bool>(_list); }

    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<Ref<Sprite>>& images);
    void AddOptions(const std::vector<Ref<OptionData>>& options);
    void ClearOptions();
    void RefreshShownValue();
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    /// Makes one item of the open list from the template's item, under the same parent.
    virtual Ref<Toggle> CreateItem(Toggle& itemTemplate);

private:
    void Choose(int value, bool notify);
    Ref<SceneObject> MakeBlocker(Transform& canvas);

    ZQ_FIELD std::vector<Ref<OptionData>> _options;
    ZQ_FIELD int _value = 0;
    ZQ_FIELD Weak<RectTransform> _template;
    ZQ_FIELD Weak<Text> _captionText;
    ZQ_FIELD Weak<Image> _captionImage;
    ZQ_FIELD Weak<Text> _itemText;
    ZQ_FIELD Weak<Image> _itemImage;
    ZQ_FIELD Ref<DropdownEvent> _onValueChanged = New<DropdownEvent>();
    Weak<SceneObject> _list;
    Weak<SceneObject> _blocker;
};

} // namespace Engine

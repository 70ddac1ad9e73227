/*
 * Keeps a chosen index into a list of options, mirrors that option in a caption, and builds a
 * temporary list to choose from. Show clones the template, then clones the toggle inside that copy
 * once per option; a toggle's change goes through SetValue to Choose, and then to Hide. The open
 * list and its blocker are held by weak references, and the list reference also tells whether the
 * dropdown is open. Parts of the template are found again in a clone by their path of names.
 */
#include "canvas/dropdown.h"

#include "canvas/button.h"
#include "canvas/canvas.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "canvas/toggle.h"
#include "runtime/console.h"

namespace Engine {
namespace {

/// The path from `root` down to `descendant`, for finding the copy of a template's part in a clone.
std::string PathBelow(const SceneObject& root, const SceneObject& descendant) {
    std::string path;
    // Climbs from the descendant and puts each name in front: an object "Label" in "Item" in the
    // root gives "Item/Label". The root's own name is left out, so the root itself gives an empty
    // path.
    for (const SceneObject* object = &descendant; object && object != &root;
         object = object->ParentObject()) {
        path = path.empty() ? object->Name() : object->Name() + "/" + path;
    }
    return path;
}

// Finds in the copy the component that matches a part of the original. The result is null when the
// part is unset or gone, or when the copy has no object at that path or no such component on it.
template <class T>
Ref<T> Twin(const Weak<T>& part, const SceneObject& original, SceneObject& copy) {
    const Ref<T> found = part.Lock();
    if (!found) {
        return nullptr;
    }
    const std::string path = PathBelow(original, found->sceneObject());
    const Ref<Transform> place =
        path.empty() ? Ref<Transform>(&copy.transform()) : copy.transform().Find(path);
    return place ? place->template GetComponent<T>() : nullptr;
}

} // namespace

void Dropdown::SetOptions(std::vector<Ref<OptionData>> options) {
    _options = std::move(options);
    RefreshShownValue();
}

void Dropdown::SetCaptionText(const Ref<Text>& text) {
    _captionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(const Ref<Image>& image) {
    _captionImage = image;
    RefreshShownValue();
}

void Dropdown::Choose(int value, bool notify) {
    // The floor of 0 keeps the clamp's range valid for an empty list, where the value becomes 0.
    // With three options, 7 becomes 2 and -1 becomes 0.
    const int highest = std::max(static_cast<int>(_options.size()) - 1, 0);
    value = std::clamp(value, 0, highest);
    if (value == _value) {
        return;
    }
    // The value and the caption change before the event, so listeners already see the new state.
    // Choosing the present value again has returned above without an event.
    _value = value;
    RefreshShownValue();
    if (notify) {
        _onValueChanged->Invoke(_value);
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        _options.push_back(New<OptionData>(text));
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<Ref<Sprite>>& images) {
    for (const Ref<Sprite>& image : images) {
        _options.push_back(New<OptionData>(std::string(), image));
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<Ref<OptionData>>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    // Set directly rather than through Choose, so clearing raises no event.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // An index past the end, as with an empty list, shows an empty caption and no picture.
    const Ref<OptionData> shown =
        _value < static_cast<int>(_options.size()) ? _options[static_cast<std::size_t>(_value)] : nullptr;
    if (const Ref<Text> caption = _captionText.Lock()) {
        caption->SetText(shown ? shown->text : std::string());
    }
    if (const Ref<Image> image = _captionImage.Lock()) {
        image->SetSprite(shown ? shown->image : nullptr);
        image->SetEnabled(shown && shown->image);
    }
}

namespace {

/// Lists and blockers draw above everything else of the canvas, and take raycasts of their own.
constexpr int ListOrder = 30000;

// Reuses a canvas or raycaster that the object already has, so a template that brings its own does
// not get a second one.
void RaiseAbove(SceneObject& object, int order) {
    const Ref<Canvas> canvas = object.GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    object.GetOrAddComponent<GraphicRaycaster>();
}

} // namespace

Ref<SceneObject> Dropdown::MakeBlocker(Transform& canvas) {
    auto blocker = New<SceneObject>("Blocker", canvas);
    auto rect = blocker->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the blocker over the whole canvas it
    // is placed in.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<Button>()->OnClick().AddListener([this] { Hide(); });
    // One below the list, 29999 against 30000, so clicks on the list reach its items and those
    // beside it reach the blocker.
    RaiseAbove(*blocker, ListOrder - 1);
    return blocker;
}

void Dropdown::Show() {
    // The list reference guards against opening a second list over the first.
    if (_list || !IsActive() || !IsInteractable()) {
        return;
    }
    const Ref<RectTransform> list = _template.Lock();
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    if (!list || !canvas) {
        Console::LogError("The dropdown " + sceneObject().Name() + " has no template or no canvas.");
        return;
    }
    const Ref<Toggle> itemToggle = list->GetComponentInChildren<Toggle>(true);
    if (!itemToggle) {
        Console::LogError("The dropdown " + sceneObject().Name() + "'s template has no toggle.");
        return;
    }
    Transform& root = canvas->RootCanvas()->transform();
    // Made only after every check has passed, so a Show that gives up leaves no blocker over the
    // screen.
    _blocker = MakeBlocker(root);
    // The copy stands where the template stands.
    const Ref<SceneObject> copy = Clone(list->sceneObject(), list->transform().Parent(), false);
    copy->SetName("Dropdown List");
    copy->transform().SetParent(&transform(), true);
    copy->SetActive(true);
    RaiseAbove(*copy, ListOrder);
    _list = copy;

    // From here on the code works with the parts inside the copy; the template itself stays
    // unchanged for the next Show.
    const Ref<Toggle> prototype = Twin(Weak<Toggle>(itemToggle), list->sceneObject(), *copy);
    const Ref<Text> prototypeText = Twin(_itemText, list->sceneObject(), *copy);
    const Ref<Image> prototypeImage = Twin(_itemImage, list->sceneObject(), *copy);
    SceneObject& item = prototype->sceneObject();
    // Relative to the item, so the same path works in each clone of it. An empty path, for a part
    // that is not set or not found, skips that part below.
    const std::string textPath = prototypeText ? PathBelow(item, prototypeText->sceneObject()) : "";
    const std::string imagePath = prototypeImage ? PathBelow(item, prototypeImage->sceneObject()) : "";
    const auto& itemRect = dynamic_cast<RectTransform&>(item.transform());
    const float height = itemRect.GetRect().height;
    const Vector2 first = itemRect.AnchoredPosition();
    for (std::size_t i = 0; i < _options.size(); ++i) {
        const Ref<Toggle> made = CreateItem(*prototype);
        SceneObject* entry = &made->sceneObject();
        entry->SetName("Item " + std::to_string(i) + ": " + _options[i]->text);
        entry->SetActive(true);
        auto& rect = dynamic_cast<RectTransform&>(entry->transform());
        // Items are stacked downwards from the prototype's place: with a height of 20 and a first
        // y of -10 they stand at -10, -30 and -50.
        rect.SetAnchoredPosition({first.x, first.y - static_cast<float>(i) * height});
        if (const Ref<Transform> label = textPath.empty() ? nullptr : entry->transform().Find(textPath)) {
            if (const Ref<Text> text = label->GetComponent<Text>()) {
                text->SetText(_options[i]->text);
            }
        }
        if (const Ref<Transform> picture = imagePath.empty() ? nullptr : entry->transform().Find(imagePath)) {
            if (const Ref<Image> image = picture->GetComponent<Image>()) {
                image->SetSprite(_options[i]->image);
            }
        }
        const Ref<Toggle>& toggle = made;
        // Marks the present choice before the listener is added and without notifying, so building
        // the list does not count as choosing.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
        const int index = static_cast<int>(i);
        // The new state is ignored on purpose: a click on the item already chosen turns it off,
        // yet must close the list too. SetValue then finds the same value and raises no event.
        toggle->OnValueChanged().AddListener([this, index](bool) {
            SetValue(index);
            Hide();
        });
    }
    // The prototype served only to be cloned; left active, it would show as an extra item over the
    // first.
    item.SetActive(false);
}

Ref<Toggle> Dropdown::CreateItem(Toggle& itemTemplate) {
    return Clone(itemTemplate, itemTemplate.transform().Parent(), false);
}

void Dropdown::Hide() {
    if (const Ref<SceneObject> list = _list.Lock()) {
        Destroy(list);
    }
    if (const Ref<SceneObject> blocker = _blocker.Lock()) {
        Destroy(blocker);
    }
    // Cleared at once, so IsExpanded answers false and Show can open a new list without depending
    // on when the destroyed objects go away.
    _list = nullptr;
    _blocker = nullptr;
    // Gives the selection back to the dropdown, but not while it is inactive, since OnDeactivate
    // also comes through here.
    if (IsActiveAndEnabled()) {
        Select();
    }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        Show();
    }
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}

void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

void Dropdown::OnActivate() {
    Selectable::OnActivate();
    RefreshShownValue();
}

void Dropdown::OnDeactivate() {
    // The blocker hangs below the root canvas, not below the dropdown, so it would stay and go on
    // taking clicks if it were not removed here.
    Hide();
    Selectable::OnDeactivate();
}

} // namespace Engine

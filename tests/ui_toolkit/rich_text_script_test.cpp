/*
 * Puts two text components and a gallery into Lua globals and lets one script set and read their
 * members by name. Failed asserts inside the script raise Lua errors, while the checks after it
 * look at the same objects from C++. The callback goes the other way: a Lua function is stored in
 * a C++ member and then called from here.
 */
#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "script_interop/script_test.h"
#include "ui/lists/scroll_gallery.h"
#include "ui/text/hyper_text.h"
#include "ui/text/zq_emoji_text.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Item;

/// Scripts reach the rich texts and the gallery by reflection, under the members' own names.
class RichTextScriptTest : public ScriptTest {
protected:
    RichTextScriptTest() : ScriptTest({}) {}
};

TEST_F(RichTextScriptTest, ScriptsSetTextsAndCallbacksByTheMembersOwnNames) {
    const auto canvas = New<SceneObject>("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    const auto object = New<SceneObject>("Texts", canvas->transform());
    object->AddComponent<RectTransform>();
    const Ref<HyperText> link = object->AddComponent<HyperText>();
    const Ref<ZqEmojiText> emoji = New<SceneObject>("Emoji")->AddComponent<ZqEmojiText>();
    const Ref<ScrollGallery> gallery = New<SceneObject>("Gallery")->AddComponent<ScrollGallery>();
    lua->Globals()->Set("link", link);
    lua->Globals()->Set("emoji", emoji);
    lua->Globals()->Set("gallery", gallery);
    // The link text must read back with its markup, not just the visible word. The gallery has
    // been given no images, so it has no next one to go to.
    lua->DoString(R"lua(
        link.text = "<u><a click=1 msg=hello>Go</a></u>"
        assert(link.text == "<u><a click=1 msg=hello>Go</a></u>")
        assert(link.Border == 10 and link.Off == 10)
        heard = nil
        link.NotifyMsg = function(value) heard = value end
        emoji:SetEmojiContent("dice")
        assert(emoji:GetEmojiContent() == "dice")
        gallery:initGallery(2, false)
        assert(gallery.imgNumPerPage == 2 and not gallery:canGoToNextImg())
    )lua");
    // Setting the text from the script was enough for its one link to be found; no frame has been
    // run.
    ASSERT_EQ(link->Links().size(), 1u);
    ASSERT_TRUE(link->NotifyMsg);
    link->NotifyMsg("from the text");
    EXPECT_EQ(lua->GetGlobal("heard").ToString(), "from the text");
}

} // namespace
} // namespace Testing

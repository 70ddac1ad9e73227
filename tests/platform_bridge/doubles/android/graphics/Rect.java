package android.graphics;

/** The rectangle that a view fills with its visible frame. */
public final class Rect {
    public int left;
    public int top;
    public int right;
    public int bottom;

    public int height() {
        return bottom - top;
    }
}

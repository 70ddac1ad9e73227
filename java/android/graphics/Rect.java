package android.graphics;

/** The rectangle, in pixels, that a view fills with the part of its window that can be seen. */
public final class Rect {
    public int left;
    public int top;
    public int right;
    public int bottom;

    public int width() {
        return right - left;
    }

    public int height() {
        return bottom - top;
    }
}

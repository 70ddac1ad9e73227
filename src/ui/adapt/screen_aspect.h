#pragma once

namespace ZqFrame {

/// The screen's aspect ratio as the adapters measure it: its width over its height in pixels, in single
/// precision, at the time of the call; 0 on a screen without height.
float ScreenAspect();

} // namespace ZqFrame

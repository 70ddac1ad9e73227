/*
 * Logs "True" on each tick when the weak reference no longer locks, else "False".
 */
#include "debug/overlay/zone_test.h"

#include "runtime/console.h"

namespace ZqFrame::Extensions::GameDebug {

void ZoneTest::Tick() {
    Engine::Console::Log(std::string("ZoneTest ept is empty: ") + (ept.Lock() ? "False" : "True"));
}

} // namespace ZqFrame::Extensions::GameDebug

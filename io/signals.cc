/*
 * Ties holding interruptions back to a scope: construction starts it, destruction ends it.
 */
#include "io/signals.h"

#include "io/system.h"

namespace dass42 {

interruptions_held::interruptions_held() { os::hold_interruptions(); }

interruptions_held::~interruptions_held() { os::release_interruptions(); }

}  // namespace dass42

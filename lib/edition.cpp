/*
 * Holds the running edition in one global, Dos until set_edition changes it.
 */
#include "lib/edition.h"

namespace lib {

namespace {
Edition g_edition = Edition::Dos;
}

void set_edition(Edition e) { g_edition = e; }
Edition edition() { return g_edition; }

}  // namespace lib

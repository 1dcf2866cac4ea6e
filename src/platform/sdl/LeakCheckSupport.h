#pragma once

// Under AddressSanitizer: Mesa's drivers keep allocations in their globals and are unloaded when
// SDL shuts down, after which the leak checker reports that memory with no names to suppress it
// by. Loading them once more with RTLD_NODELETE keeps it reachable. Does nothing in other builds.
void keepGraphicsDriversLoadedForLeakChecks();

// Linked into every program of the sanitizer build (-DFP_SANITIZE=ON) only, by the top CMakeLists.
//
// Mesa's GL driver keeps a few kilobytes of one-time set-up until the process ends, and the GL
// loader unloads the driver before the leak check runs, so the report cannot even say whose they
// are. Here the driver stays loaded to the end (dlclose does nothing) and the leak check reads the
// suppressions in lsan.supp, which name the driver's own files: a leak of ours is still reported.

#include <dlfcn.h>

extern "C" {

// The program's own definition comes before the C library's for every caller, the GL loader's
// included. Nothing in this build depends on a library going away.
int dlclose(void*) { return 0; }

const char* __lsan_default_options() { return "suppressions=" FP_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

}

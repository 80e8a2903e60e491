// fontconfig keeps its caches until the process ends and frees them only
// on an explicit FcFini, which Qt never calls: not a leak of this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

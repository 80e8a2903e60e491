// fontconfig keeps its caches until the process ends and frees them only
// on an explicit FcFini, which Qt never calls: not a leak of this program.
// QScroller registers its gesture recognizer once per process and keeps it
// to the end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:QScroller::grabGesture\n";
}
